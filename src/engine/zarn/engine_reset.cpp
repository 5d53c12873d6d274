#include "zarn/engine_reset.h"

#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/mouse/index.h"
#include "zarn/render/drawstack.h"

namespace zarn {

void resetEngine() {
    // First, so that whatever wakes up during the rest already sees the
    // scene as ended.
    EndSceneEpoch();
    dlog::Verb("Resetting Engine");
    event::ResetBus();
    dlog::Verb("Event Bus Reset");
    collision::Clear();
    mouse::Clear();
    event::ResetEntities();
    render::ResetDrawStack();
    render::PreDraw();
    dlog::Verb("Engine Reset");
}

}  // namespace zarn
