#pragma once

// The game's HUD kit in one include: draw functions, boxes, text boxes,
// elements and their slides.
#include "ui/box.h"
#include "ui/def_r.h"
#include "ui/draw.h"
#include "ui/element.h"
#include "ui/slide.h"
#include "ui/text_box.h"
