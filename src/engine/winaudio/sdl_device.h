#pragma once

#include <memory>
#include <string>
#include <utility>

#include "winaudio/device.h"
#include "winaudio/mixer.h"
#include "zarn/zarnerr/zarnerr.h"

namespace winaudio {

// The default SDL2 audio device, 16-bit stereo at 44100 Hz (SDL converts to
// whatever the hardware wants); its callback mixes the next block. The mixer
// must outlive the device.
class SdlDevice final : public Device {
public:
    // Error "No default device available to play audio off of" with SDL's
    // reason when the audio subsystem or the device cannot be opened.
    static zarn::Result<std::unique_ptr<SdlDevice>> Open(Mixer& mixer);
    ~SdlDevice() override;

    std::string Name() const override;
    bool Silent() const override { return false; }

private:
    SdlDevice(unsigned id, std::string driver) : id_(id), driver_(std::move(driver)) {}

    unsigned id_;
    std::string driver_;
};

}  // namespace winaudio
