#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "winaudio/device.h"
#include "winaudio/mixer.h"

namespace winaudio {

// Stands in when no sound device opens: a thread mixes, at the mixer's rate
// and by the steady clock, the frames that would have been heard, and throws
// them away. So buffers end, loop and report positions as they would with
// speakers. The mixer must outlive the device.
class SilentDevice final : public Device {
public:
    explicit SilentDevice(Mixer& mixer, std::chrono::milliseconds period = std::chrono::milliseconds(10));
    ~SilentDevice() override;

    std::string Name() const override { return "silent"; }
    bool Silent() const override { return true; }

private:
    void Run(Mixer& mixer, std::chrono::milliseconds period);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace winaudio
