/*
 * Runs the mixer without hardware. The constructor starts a thread in Run that wakes every period
 * and mixes, into a scratch block that is never played, the frames owed since it started. The
 * destructor sets stop_ under the mutex, wakes the thread and joins it.
 */
#include "winaudio/silent_device.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace winaudio {
namespace {

constexpr std::int64_t kMaxBlockFrames = 1024;

}  // namespace

SilentDevice::SilentDevice(Mixer& mixer, std::chrono::milliseconds period)
    : thread_([this, &mixer, period] { Run(mixer, period); }) {}

SilentDevice::~SilentDevice() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SilentDevice::Run(Mixer& mixer, std::chrono::milliseconds period) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::int64_t mixed = 0;
    std::vector<std::int16_t> block(kMaxBlockFrames * 2);
    std::unique_lock lock(mutex_);
    // The predicate makes wait_for return true only once stop_ is set; a plain timeout returns
    // false and mixes.
    while (!wake_.wait_for(lock, period, [this] { return stop_; })) {
        // Mixing happens unlocked, so the destructor can set stop_ without waiting for Mix.
        lock.unlock();
        // Frames owed since the start, so rounding never accumulates.
        auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
        // At 44100 Hz, 25 ms gives 1102 frames (1102.5 truncated); a backlog after a stall is
        // mixed in blocks of at most 1024.
        std::int64_t due = static_cast<std::int64_t>(static_cast<long double>(elapsed) * mixer.OutputRate() / 1e9L);
        while (mixed < due) {
            std::int64_t n = std::min(due - mixed, kMaxBlockFrames);
            mixer.Mix(std::span<std::int16_t>(block.data(), static_cast<std::size_t>(n) * 2));
            mixed += n;
        }
        lock.lock();
    }
}

}  // namespace winaudio
