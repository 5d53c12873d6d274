#pragma once

// The entity kinds in one include. Each is made by a maker that returns a
// std::shared_ptr, the only form the entity table can keep (doodad.h).
#include "zarn/entities/doodad.h"
#include "zarn/entities/moving.h"
#include "zarn/entities/point.h"
#include "zarn/entities/reactive.h"
#include "zarn/entities/solid.h"
