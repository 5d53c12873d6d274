#include "frame_stepper.h"

#include "zarn/event/bus.h"
#include "zarn/event/pending.h"

namespace zarn::testsupport {

void FrameStepper::Step(int n) {
    for (int i = 0; i < n; ++i) {
        // Bindings made since the last frame (a source started, stopped or
        // finished) take effect now, as the bus worker would apply them
        // between two frames; this also works without the worker running.
        event::ApplyPending();
        event::ThisBus()->TriggerBack("EnterFrame", frame_++).wait();
        // What the frame's handlers triggered lands before the next frame.
        event::AwaitIdle();
    }
}

}  // namespace zarn::testsupport
