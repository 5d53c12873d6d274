#include "zarn/lifecycle.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "zarn/dlog/dlog.h"
#include "zarn/draw_loop.h"
#include "zarn/event/pending.h"
#include "zarn/input_loop.h"
#include "zarn/state.h"
#include "zarn/timing/dynamic_ticker.h"
#include "zarn/timing/timing.h"
#include "zarn/window.h"

namespace zarn {
namespace {

// Named so a debugger or profile shows which engine task a thread is.
std::thread NamedThread(const char* name, std::function<void()> body) {
    std::thread t(std::move(body));
    pthread_setname_np(t.native_handle(), name);
    return t;
}

std::chrono::nanoseconds DrawPeriod() {
    // The configuration keeps rates within 1..1000; a rate never copied
    // from it (the engine not started through Init) still gets a period.
    const int rate = std::max(1, DrawFrameRate.load());
    return std::chrono::nanoseconds(static_cast<std::int64_t>(timing::nanoPerSecond) / rate);
}

}  // namespace

void Lifecycle::operator()(platform::Driver& screen) {
    {
        std::lock_guard lock(initControl_);
        if (lifecycleInit_) {
            dlog::Error("Started lifecycle twice, aborting second call");
            return;
        }
        lifecycleInit_ = true;
    }

    dlog::Info("Init Lifecycle");
    SetScreenControl(&screen);

    dlog::Info("Creating window buffer");
    auto buffer = screen.NewBuffer({ScreenWidth.load(), ScreenHeight.load()});
    if (!buffer) {
        dlog::Error(buffer.error());
        return;
    }
    SetWinBuffer(*buffer);

    dlog::Info("Creating window controller");
    changeWindow(ScreenWidth.load(), ScreenHeight.load());

    dlog::Info("Getting event bus");
    SetEB(event::ThisBus());

    // Held times are read from the press instants (keys.h), so there is no
    // key-hold task to start.
    auto ticker = timing::NewDynamicTicker();
    dlog::Info("Starting draw loop");
    std::thread draw = NamedThread("zarn-draw", [this, ticker] {
        drawLoop(draw_, ticker->C(), [&] { ticker->SetTick(DrawPeriod()); });
    });
    dlog::Info("Starting input loop");
    std::thread input = NamedThread("zarn-input", [this, window = WindowControl()] { inputLoop(*window, quit_); });
    dlog::Info("Starting event handler");
    NamedThread("zarn-events", event::ResolvePending).detach();

    quit_.Recv();
    // The window is gone. Stopping the ticker closes its channel, which ends
    // the draw task wherever it waits; the input task has ended already.
    ticker->Stop();
    draw.join();
    input.join();
}

void lifecycleLoop(platform::Driver& screen) {
    static Lifecycle lifecycle(drawCh, quitCh);
    lifecycle(screen);
}

}  // namespace zarn
