/*
 * Opens SDL's default output device and has the mixer fill each block that SDL's callback asks
 * for. Open brings up the audio subsystem and requests 16-bit system-order stereo at 44100 Hz in
 * 1024-frame blocks. It then passes the rate SDL reports to the mixer, and only after that
 * unpauses the device, so the first callback already mixes at that rate. The destructor closes the
 * device before releasing the subsystem.
 */
#include "winaudio/sdl_device.h"

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>

#include "printutil/printable.h"

namespace winaudio {
namespace {

constexpr int kBlockFrames = 1024;

void MixCallback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(user);
    // len counts bytes and each sample is two, so 4096 bytes for a 1024-frame stereo block become
    // 2048 samples, which Mix reads as 1024 frames.
    mixer->Mix(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream),
                                       static_cast<std::size_t>(len) / sizeof(std::int16_t)));
}

// SDL's reason may quote SDL_AUDIODRIVER as the environment gave it.
zarn::Error NoDevice(const char* reason) {
    return zarn::Error("No default device available to play audio off of: " + printutil::Printable(reason));
}

}  // namespace

zarn::Result<std::unique_ptr<SdlDevice>> SdlDevice::Open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::unexpected(NoDevice(SDL_GetError()));
    SDL_AudioSpec want{};
    want.freq = kBufferRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = MixCallback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No format changes allowed: SDL converts, so the callback always gets
    // the mixer's own format.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        // SDL's message for the failed open is captured before the subsystem that
        // SDL_InitSubSystem took is released again.
        zarn::Error err = NoDevice(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::unexpected(err);
    }
    mixer.SetOutputRate(have.freq);
    const char* driver = SDL_GetCurrentAudioDriver();
    // A null driver name becomes "unknown", so Name never concatenates a null string.
    std::unique_ptr<SdlDevice> device(new SdlDevice(id, driver ? driver : "unknown"));
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlDevice::~SdlDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlDevice::Name() const { return "SDL audio (" + driver_ + ")"; }

}  // namespace winaudio
