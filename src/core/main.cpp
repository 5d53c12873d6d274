// Until the game's own entry lands, the program is a small engine demo: it
// starts the logger, paces a loop with the dynamic ticker, hands work to
// short tasks and reports the frame rate it reached.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <latch>

#include "zarn/dlog/dlog.h"
#include "zarn/go.h"
#include "zarn/timing/dynamic_ticker.h"
#include "zarn/timing/timing.h"

namespace {

constexpr int kFrameRate = 60;
constexpr int kFrames = 120;

void RunDemo() {
    using namespace zarn;
    dlog::CreateLogFile();
    dlog::SetDebugLevel(static_cast<int>(dlog::LogLevel::Info));
    dlog::Info("zarn demo starting:", kFrames, "frames at", kFrameRate, "fps");

    auto ticker = timing::NewDynamicTicker();
    ticker->SetTick(std::chrono::nanoseconds(static_cast<long>(timing::nanoPerSecond / kFrameRate)));
    std::atomic<int> handled{0};
    auto previous = timing::Clock::now();
    double rateSum = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        auto tick = ticker->C().Recv();
        if (!tick) break;
        rateSum += timing::FPS(previous, *tick);
        previous = *tick;
        // Each frame's work runs on short tasks, as the engine's handlers do.
        std::latch done(4);
        for (int i = 0; i < 4; ++i) {
            go([&] {
                handled.fetch_add(1, std::memory_order_relaxed);
                done.count_down();
            });
        }
        done.wait();
        if ((frame + 1) % kFrameRate == 0) {
            dlog::Info("frame", frame + 1, "average fps", rateSum / (frame + 1));
        }
    }
    ticker->Stop();
    dlog::Info("zarn demo done:", handled.load(), "tasks handled");
}

}  // namespace

int main() {
    RunDemo();
    zarn::dlog::Flush();
    std::_Exit(0);
}
