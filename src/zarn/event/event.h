#pragma once

// The event bus and entity table in one include.
#include "zarn/event/binding_set.h"
#include "zarn/event/bus.h"
#include "zarn/event/cid.h"
#include "zarn/event/entity.h"
#include "zarn/event/options.h"
#include "zarn/event/payload.h"
#include "zarn/event/pending.h"
