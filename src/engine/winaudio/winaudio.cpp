/*
 * Holds the process-wide output: one mixer, the device that plays it, and a mutex guarding the
 * device pointer. InitWinAudio opens SDL through OpenOutput, which falls back to a silent device,
 * and it does this only once. LoadWav reads a WAV file and hands its samples to writeBuffer on the
 * same mixer.
 */
#include "winaudio/winaudio.h"

#include <mutex>

#include "winaudio/sdl_device.h"
#include "winaudio/silent_device.h"
#include "winaudio/wav.h"
#include "zarn/dlog/dlog.h"

namespace winaudio {
namespace {

// Never destroyed: the device's thread may still mix while the process ends.
struct Output {
    Mixer mixer;
    std::mutex mutex;
    std::unique_ptr<Device> device;
};

Output& TheOutput() {
    // C++ initialises a function-local static once, even when several threads make the first call
    // together.
    static auto* output = new Output;
    return *output;
}

zarn::Result<std::unique_ptr<Device>> OpenSdl(Mixer& mixer) {
    auto device = SdlDevice::Open(mixer);
    if (!device) return std::unexpected(device.error());
    // Converting to the Device base type lets OpenSdl serve as a DeviceOpener.
    return std::unique_ptr<Device>(std::move(*device));
}

}  // namespace

Mixer& DefaultMixer() { return TheOutput().mixer; }

zarn::Result<std::unique_ptr<Device>> InitializeDirectSound() {
    return OpenSdl(DefaultMixer());
}

std::unique_ptr<Device> OpenOutput(Mixer& mixer, const DeviceOpener& open) {
    auto device = open(mixer);
    if (device) {
        zarn::dlog::Info("sound output:", (*device)->Name());
        return std::move(*device);
    }
    zarn::dlog::Warn(device.error(), "- playing silently");
    // The silent device paces itself by OutputRate, so the rate is set back to the buffers' own
    // 44100 whatever the failed opener left.
    mixer.SetOutputRate(kBufferRate);
    return std::make_unique<SilentDevice>(mixer);
}

zarn::Status InitWinAudio() {
    Output& out = TheOutput();
    std::lock_guard lock(out.mutex);
    // Later calls find the device set and return without opening a second one.
    if (!out.device) {
        out.device = OpenOutput(out.mixer, OpenSdl);
    }
    return {};
}

const Device* CurrentDevice() {
    Output& out = TheOutput();
    std::lock_guard lock(out.mutex);
    // The pointer stays usable after unlocking, because this file sets the device only while it is
    // null.
    return out.device.get();
}

std::shared_ptr<SecondaryBuffer> writeBuffer(Mixer& mixer, zarn::Bytes samples, std::size_t size) {
    if (size == 0) size = samples.size();
    // Cutting never reallocates, and padding zeroes only the new tail.
    samples.resize(size, std::uint8_t{0});
    return mixer.CreateBuffer(std::move(samples));
}

zarn::Result<std::shared_ptr<DSbuffer>> LoadWav(const std::string& path) {
    auto wav = readWavFile(path);
    if (!wav) return std::unexpected(wav.error());
    // Because size equals the data's length, writeBuffer neither pads nor cuts. It is read here,
    // before the move empties data.
    const std::size_t size = wav->data.size();
    return std::make_shared<DSbuffer>(writeBuffer(DefaultMixer(), std::move(wav->data), size));
}

}  // namespace winaudio
