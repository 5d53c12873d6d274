#pragma once

// Every image modification the engine offers, for code that uses several.
#include "zarn/render/color_mods.h"
#include "zarn/render/resample_mods.h"
#include "zarn/render/shape_mods.h"
