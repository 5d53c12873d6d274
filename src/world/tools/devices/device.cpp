/*
 * Switches devices on and off: each direction plays its optional sound, logs a failed play under
 * the device's name, then runs its action if one is set. NoDevice hands out one shared empty
 * device.
 */
#include "tools/devices/device.h"

#include "zarn/dlog/dlog.h"

namespace tools::devices {

namespace {

void PlayIfAny(const std::optional<zarn::audio::Audio>& sound, const std::string& device) {
    if (!sound) return;
    // Plays a local copy and leaves the stored sound as it is.
    zarn::audio::Audio play = *sound;
    if (const auto status = play.Play(); !status) zarn::dlog::Error(device, "sound:", status.error().Message());
}

}  // namespace

void Device::Activate() {
    PlayIfAny(activateSound, Name);
    if (activate) activate(*this);
}

void Device::Deactivate() {
    PlayIfAny(deactivateSound, Name);
    if (deactivate) deactivate(*this);
}

void Device::SetDisplayPos(double x, double y) {
    if (r) r->SetPos(x + offset.X(), y + offset.Y());
}

const Device& NoDevice() {
    static const Device empty;
    return empty;
}

}  // namespace tools::devices
