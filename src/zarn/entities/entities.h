#pragma once

// The entity kinds in one include.
#include "zarn/entities/doodad.h"
#include "zarn/entities/moving.h"
#include "zarn/entities/point.h"
#include "zarn/entities/reactive.h"
#include "zarn/entities/solid.h"
