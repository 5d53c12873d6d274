#pragma once

// The particle package in one include.
#include "zarn/render/particle/base_particle.h"
#include "zarn/render/particle/blocks.h"
#include "zarn/render/particle/collision.h"
#include "zarn/render/particle/color.h"
#include "zarn/render/particle/generator.h"
#include "zarn/render/particle/gradient.h"
#include "zarn/render/particle/kind_options.h"
#include "zarn/render/particle/lookup.h"
#include "zarn/render/particle/options.h"
#include "zarn/render/particle/source.h"
#include "zarn/render/particle/sprite.h"
