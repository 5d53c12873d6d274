#pragma once

#include <cstdint>

// Logic frames by hand: each Step does what the engine's logic task does
// once a tick, without a clock, so tests decide exactly how many frames run.
//
//   FrameStepper frames;
//   frames.Step(3);   // three "EnterFrame" dispatches, each run to its end
namespace zarn::testsupport {

class FrameStepper {
public:
    // Applies the binding requests made so far, triggers "EnterFrame" with
    // the frame number (an int, 0 first) on the current bus and waits until
    // every handler has returned and the bus is quiet again (AwaitIdle):
    // the events the handlers triggered have run too. n times. Call it from
    // the test's own thread, never from a handler.
    void Step(int n = 1);

    // Frames stepped so far.
    int Frames() const { return frame_; }

private:
    int frame_ = 0;
};

}  // namespace zarn::testsupport
