#pragma once

// The collision package in one include.
#include "zarn/collision/attach.h"
#include "zarn/collision/index.h"
#include "zarn/collision/label.h"
#include "zarn/collision/phase.h"
#include "zarn/collision/ray.h"
#include "zarn/collision/reactive.h"
#include "zarn/collision/rect.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
