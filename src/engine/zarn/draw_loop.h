#pragma once

#include <chrono>
#include <functional>

#include "zarn/chan.h"

// The draw task: turns the draw stack into published frames, one per draw
// tick, in the mode the scene loop's signals put it in. Each signal moves it
// one step around drawing -> parked -> loading -> drawing:
//
//   drawing  every tick: apply a waiting SetScreen, clear the buffer to
//            opaque black, commit and draw the draw stack at ViewPos, publish
//   parked   draws nothing (a transition may own the buffer); SetScreen
//            requests wait
//   loading  every tick: clear, draw LoadingR at its own position, publish,
//            apply a waiting SetScreen; a signal is noticed after the tick
namespace zarn {

using DrawClock = std::chrono::steady_clock;

// Runs the task: waits for the first signal, makes a texture of the window
// buffer's size (an error ends the process), publishes a black frame, calls
// startTicks (which must make ticks arrive) and enters drawing mode. The
// engine passes drawCh and its draw ticker; tests pass channels of their
// own and tick by hand. A closed channel ends the task, wherever it waits.
void drawLoop(Chan<bool>& signals, Chan<DrawClock::time_point>& ticks, const std::function<void()>& startTicks);

}  // namespace zarn
