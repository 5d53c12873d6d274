#pragma once

// The event bus and entity table in one include. Entities are held by a
// std::shared_ptr before they register; registering one that is not is
// fatal (entity.h).
#include "zarn/event/binding_set.h"
#include "zarn/event/bus.h"
#include "zarn/event/cid.h"
#include "zarn/event/entity.h"
#include "zarn/event/options.h"
#include "zarn/event/payload.h"
#include "zarn/event/pending.h"
