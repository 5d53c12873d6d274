#pragma once

#include <mutex>

#include "platform/driver.h"
#include "zarn/chan.h"

// The callback the window driver runs once its system is up. It makes the
// window buffer (ScreenWidth x ScreenHeight) and the window, points eb at the
// current bus, starts the draw task, the input task and the event bus worker,
// and returns when the window has reached its dead stage, after the draw and
// input tasks have ended.
//
//   platform::SdlDriver driver;
//   driver.Main(zarn::lifecycleLoop);   // returns when the window closes
namespace zarn {

class Lifecycle {
public:
    // draw: the scene loop's signals to the draw task; quit: the input
    // task's word that the window is gone.
    Lifecycle(Chan<bool>& draw, Chan<bool>& quit) : draw_(draw), quit_(quit) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Runs once. A second call logs "Started lifecycle twice, aborting
    // second call" at ERROR and returns. A buffer that cannot be made is
    // logged and returned from; a window that cannot be made ends the
    // process.
    void operator()(platform::Driver& screen);

private:
    Chan<bool>& draw_;
    Chan<bool>& quit_;
    std::mutex initControl_;
    bool lifecycleInit_ = false;
};

// The engine's lifecycle, over drawCh and quitCh.
void lifecycleLoop(platform::Driver& screen);

}  // namespace zarn
