/*
 * Tests the output devices that pull audio from a Mixer: a SilentDevice that advances buffers on a
 * timer, the fallback to silence when OpenOutput's factory fails, and the real SDL device running
 * on SDL's dummy driver. WaitUntilStopped polls a buffer until it stops playing, and Frames builds
 * sample data of a given length.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "support/log_capture.h"
#include "support/wav_bytes.h"
#include "winaudio/silent_device.h"
#include "winaudio/winaudio.h"

namespace winaudio {
namespace {

using namespace std::chrono_literals;

// Waits (polling, with a generous safety limit) until the buffer stops.
bool WaitUntilStopped(const SecondaryBuffer& buffer) {
    // The 20-second limit turns a buffer that never stops into a failed test instead of a hung
    // one.
    auto limit = std::chrono::steady_clock::now() + 20s;
    while (buffer.Playing()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Only the length matters: n frames of kBytesPerFrame bytes, all set to 1.
zarn::Bytes Frames(std::size_t n) { return zarn::Bytes(n * kBytesPerFrame, 1); }

TEST(SilentDeviceTest, BuffersAdvanceByTheClock) {
    Mixer mixer;
    auto shortSound = mixer.CreateBuffer(Frames(441));  // 10 ms
    auto looped = mixer.CreateBuffer(Frames(4410));
    // The device advances buffers every millisecond without producing any sound.
    SilentDevice device(mixer, 1ms);
    EXPECT_TRUE(device.Silent());
    looped->Play(true);
    shortSound->Play(false);
    EXPECT_TRUE(WaitUntilStopped(*shortSound));
    // A one-shot buffer rewinds to position 0 when it ends.
    EXPECT_EQ(shortSound->GetCurrentPosition(), 0u);
    EXPECT_TRUE(looped->Playing());
    looped->Stop();
}

TEST(OpenOutputTest, NoDeviceFallsBackToSilenceWithAWarning) {
    zarn::testsupport::LogCapture log;
    // 48000 is asked for, but the silent fallback must reset the output rate to kBufferRate.
    Mixer mixer(48000);
    // The factory always fails; OpenOutput must log the error's text and still return a device.
    auto device = OpenOutput(mixer, [](Mixer&) -> zarn::Result<std::unique_ptr<Device>> {
        return std::unexpected(zarn::Error("No default device available to play audio off of: none here"));
    });
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->Silent());
    EXPECT_EQ(mixer.OutputRate(), kBufferRate);
    EXPECT_TRUE(log.Contains("none here")) << log.Text();

    auto sound = mixer.CreateBuffer(Frames(441));
    sound->Play(false);
    // The silent device keeps advancing buffers, so the sound still reaches its end.
    EXPECT_TRUE(WaitUntilStopped(*sound));
}

// The real path: SDL's dummy driver runs the device thread and calls our
// mixing callback, so a loaded sound plays to its end.
TEST(SdlDeviceTest, DummyDriverPlaysThroughTheCallback) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(InitWinAudio());
    // A second call must return true as well, without starting anything new.
    ASSERT_TRUE(InitWinAudio()) << "a second start does nothing";
    const Device* device = CurrentDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->Silent()) << device->Name();

    // Size 0 keeps the samples at their own length: 2205 frames, which is 50 ms at 44100 Hz.
    DSbuffer sound(writeBuffer(DefaultMixer(), Frames(2205), 0));
    ASSERT_TRUE(sound.Play());
    EXPECT_TRUE(WaitUntilStopped(*sound.Buffer()));
}

}  // namespace
}  // namespace winaudio
