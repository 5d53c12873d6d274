/*
 * Tests Mixer and the DSbuffer sound interface by mixing a few frames into a vector and comparing
 * the result. Ramp data encodes each frame's index in its value, so the output shows which source
 * frames were read, skipped, interpolated or looped. The level cases pin how volume and pan reduce
 * each side. Positions are byte offsets at four bytes per stereo frame, so frame 2 is position 8.
 */
#include "winaudio/mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/wav_bytes.h"
#include "winaudio/dsbuffer.h"

namespace winaudio {
namespace {

using zarn::testsupport::StereoFrames;
using Frame = std::pair<std::int16_t, std::int16_t>;

// Every frame of a ramp is (100 * i, -100 * i), so a frame's index can be
// read back from what the mixer produced.
std::vector<std::uint8_t> Ramp(int frames) {
    std::vector<Frame> f;
    // Frame i is (100 * i, -100 * i); int16 holds this up to i = 327, and these tests use at most
    // 8 frames.
    for (int i = 0; i < frames; ++i) f.emplace_back(static_cast<std::int16_t>(100 * i), static_cast<std::int16_t>(-100 * i));
    return StereoFrames(f);
}

std::vector<Frame> MixFrames(Mixer& mixer, int frames) {
    // Filled with 7 first, so an output sample that Mix leaves unwritten shows up as 7 instead of
    // passing for silence.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 7);
    mixer.Mix(out);
    std::vector<Frame> result;
    // Samples are interleaved left, right.
    for (int i = 0; i < frames; ++i) result.emplace_back(out[2 * i], out[2 * i + 1]);
    return result;
}

std::vector<Frame> RampFrames(std::vector<int> indices) {
    std::vector<Frame> f;
    for (int i : indices) f.emplace_back(static_cast<std::int16_t>(100 * i), static_cast<std::int16_t>(-100 * i));
    return f;
}

// Volume and pan are in hundredths of a decibel: -2000 is -20 dB, a factor of 0.1, so 1000 becomes
// 100, and -600 gives 1000 * 10^-0.3, about 501.
struct LevelCase {
    const char* name;
    std::int32_t volume;
    std::int32_t pan;
    Frame want;  // for a constant input frame of (1000, 1000)
};

// Gives each case its name in gtest's failure messages.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class MixerLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MixerLevelTest, VolumeAndPanAttenuateEachSide) {
    const LevelCase& c = GetParam();
    Mixer mixer;
    // The buffer holds two frames, but only one is mixed, so it is still playing when the frame is
    // read.
    auto buffer = mixer.CreateBuffer(StereoFrames({{1000, 1000}, {1000, 1000}}));
    ASSERT_TRUE(buffer->SetVolume(c.volume));
    ASSERT_TRUE(buffer->SetPan(c.pan));
    buffer->Play(false);
    EXPECT_EQ(MixFrames(mixer, 1).front(), c.want);
}

// Positive pan cuts only the left side and negative pan only the right. In the last case, volume
// and pan add up on the right: 1000 * 0.1 * 0.1 = 10.
INSTANTIATE_TEST_SUITE_P(Cases, MixerLevelTest,
                         ::testing::Values(LevelCase{"full", 0, 0, {1000, 1000}},
                                           LevelCase{"minus_20_db", -2000, 0, {100, 100}},
                                           LevelCase{"minus_6_db", -600, 0, {501, 501}},
                                           LevelCase{"silent", -10000, 0, {0, 0}},
                                           LevelCase{"full_right", 0, 10000, {0, 1000}},
                                           LevelCase{"full_left", 0, -10000, {1000, 0}},
                                           LevelCase{"right_20_db", 0, 2000, {100, 1000}},
                                           LevelCase{"left_20_db_at_minus_20", -2000, -2000, {100, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Accepted ranges are volume -10000 to 0, pan -10000 to 10000, and frequency 100 to 100000 or 0.
// Position 16 equals the 16-byte length of Ramp(4) and so lies past the last frame. Refused calls
// leave every value unchanged.
TEST(MixerTest, OutOfRangeLevelsAreRefusedAndChangeNothing) {
    Mixer mixer;
    auto buffer = mixer.CreateBuffer(Ramp(4));
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    EXPECT_FALSE(buffer->SetPan(10001));
    EXPECT_FALSE(buffer->SetFrequency(99));
    EXPECT_FALSE(buffer->SetFrequency(100001));
    EXPECT_FALSE(buffer->SetCurrentPosition(16));
    EXPECT_EQ(buffer->GetVolume(), 0);
    EXPECT_EQ(buffer->GetPan(), 0);
    EXPECT_EQ(buffer->GetFrequency(), 44100u);
    ASSERT_TRUE(buffer->SetFrequency(22050));
    ASSERT_TRUE(buffer->SetFrequency(0));
    EXPECT_EQ(buffer->GetFrequency(), 44100u) << "0 restores the buffer's own rate";
}

// 88200 is twice the 44100 buffer rate, so each output frame steps two source frames. After frame
// 6 the data runs out, the fifth frame is silent and the buffer stops.
TEST(MixerTest, DoubleFrequencySkipsEveryOtherFrame) {
    Mixer mixer;
    auto buffer = mixer.CreateBuffer(Ramp(8));
    ASSERT_TRUE(buffer->SetFrequency(88200));
    buffer->Play(false);
    auto want = RampFrames({0, 2, 4, 6});
    want.push_back({0, 0});
    EXPECT_EQ(MixFrames(mixer, 5), want);
    EXPECT_FALSE(buffer->Playing());
}

// At 22050 each output frame steps half a source frame, and linear interpolation gives (50, -50)
// midway between frames 0 and 1. The step past frame 2 has no next frame, so frame 2 repeats
// before the buffer stops.
TEST(MixerTest, HalfFrequencyInterpolatesBetweenFrames) {
    Mixer mixer;
    auto buffer = mixer.CreateBuffer(Ramp(3));
    ASSERT_TRUE(buffer->SetFrequency(22050));
    buffer->Play(false);
    EXPECT_EQ(MixFrames(mixer, 6),
              (std::vector<Frame>{{0, 0}, {50, -50}, {100, -100}, {150, -150}, {200, -200}, {200, -200}}));
    EXPECT_FALSE(buffer->Playing());
}

// Seven frames over a three-frame loop end one frame into the third pass, which is byte position
// 4.
TEST(MixerTest, LoopingWrapsAndKeepsPlaying) {
    Mixer mixer;
    auto buffer = mixer.CreateBuffer(Ramp(3));
    buffer->Play(true);
    EXPECT_EQ(MixFrames(mixer, 7), RampFrames({0, 1, 2, 0, 1, 2, 0}));
    EXPECT_TRUE(buffer->Playing());
    EXPECT_EQ(buffer->GetCurrentPosition(), 4u) << "one frame into the third pass";
}

// After two frames the position is byte 8 (frame 2). The next mix plays frame 2, then silence, and
// the stop rewinds the position to 0.
TEST(MixerTest, EndWithoutLoopStopsAndRewinds) {
    Mixer mixer;
    auto buffer = mixer.CreateBuffer(Ramp(3));
    buffer->Play(false);
    EXPECT_EQ(MixFrames(mixer, 2), RampFrames({0, 1}));
    EXPECT_EQ(buffer->GetCurrentPosition(), 8u);
    EXPECT_EQ(MixFrames(mixer, 3), (std::vector<Frame>{RampFrames({2}).at(0), {0, 0}, {0, 0}}));
    EXPECT_FALSE(buffer->Playing());
    EXPECT_EQ(buffer->GetCurrentPosition(), 0u);
}

// Sums are clipped to int16: 30000 + 30000 + 5 = 60005 becomes 32767, and -30000 - 30000 + 6 =
// -59994 becomes -32768.
TEST(MixerTest, VoicesAddAndClip) {
    Mixer mixer;
    auto a = mixer.CreateBuffer(StereoFrames({{30000, -30000}}));
    auto b = mixer.CreateBuffer(StereoFrames({{30000, -30000}}));
    auto c = mixer.CreateBuffer(StereoFrames({{5, 6}}));
    a->Play(false);
    b->Play(false);
    c->Play(false);
    EXPECT_EQ(mixer.PlayingCount(), 3);
    EXPECT_EQ(MixFrames(mixer, 1).front(), (Frame{32767, -32768}));
    // Only c is restarted; a and b have already ended after their single frame.
    c->Play(false);
    EXPECT_EQ(MixFrames(mixer, 1).front(), (Frame{5, 6})) << "only the voice still playing";
}

// A 3-byte buffer is shorter than one 4-byte frame, so it plays nothing and stops even when set to
// loop, while Size still reports all 3 bytes.
TEST(MixerTest, EmptyAndPartialFrameBuffersPlayNothing) {
    Mixer mixer;
    auto empty = mixer.CreateBuffer(zarn::Bytes{});
    auto partial = mixer.CreateBuffer({1, 2, 3});
    empty->Play(false);
    partial->Play(true);
    EXPECT_EQ(MixFrames(mixer, 2), (std::vector<Frame>{{0, 0}, {0, 0}}));
    EXPECT_FALSE(empty->Playing());
    EXPECT_FALSE(partial->Playing());
    EXPECT_EQ(partial->Size(), 3u);
}

// An output rate twice the buffer's rate halves the step, just as halving the frequency does, so
// frame 1 repeats at the end.
TEST(MixerTest, OutputRateScalesTheStep) {
    Mixer mixer(88200);
    auto buffer = mixer.CreateBuffer(Ramp(2));
    buffer->Play(false);
    EXPECT_EQ(MixFrames(mixer, 4), (std::vector<Frame>{{0, 0}, {50, -50}, {100, -100}, {100, -100}}));
}

// The sound interface over a mixer buffer: play restarts, pause keeps the
// cursor, stop rewinds, looping applies from the next start.
TEST(DSbufferTest, TransportControls) {
    // DSbuffer takes the mixer's buffer and drives it through play, pause, resume and stop.
    Mixer mixer;
    DSbuffer sound(mixer.CreateBuffer(Ramp(6)));
    ASSERT_TRUE(sound.Play());
    EXPECT_EQ(MixFrames(mixer, 2), RampFrames({0, 1}));
    ASSERT_TRUE(sound.Play());
    EXPECT_EQ(MixFrames(mixer, 2), RampFrames({0, 1})) << "play while playing restarts";
    ASSERT_TRUE(sound.Pause());
    // A paused buffer adds silence and keeps its cursor at frame 2.
    EXPECT_EQ(MixFrames(mixer, 1), (std::vector<Frame>{{0, 0}}));
    ASSERT_TRUE(sound.Resume());
    EXPECT_EQ(MixFrames(mixer, 2), RampFrames({2, 3})) << "resume continues";
    ASSERT_TRUE(sound.Stop());
    ASSERT_TRUE(sound.Resume());
    EXPECT_EQ(MixFrames(mixer, 1), RampFrames({0})) << "stop then resume starts over";

    // Looping changes Flags at once, but the run already playing goes to its end and stops; only
    // the next Play loops.
    sound.SetLooping(true);
    EXPECT_EQ(sound.Flags(), DSBPLAY_LOOPING);
    auto once = RampFrames({1, 2, 3, 4, 5});
    once.push_back({0, 0});
    EXPECT_EQ(MixFrames(mixer, 6), once) << "looping waits for the next start";
    EXPECT_FALSE(sound.Buffer()->Playing());
    ASSERT_TRUE(sound.Play());
    EXPECT_EQ(MixFrames(mixer, 8), RampFrames({0, 1, 2, 3, 4, 5, 0, 1}));
    ASSERT_TRUE(sound.Pause());
    EXPECT_FALSE(sound.Buffer()->Playing());
}

// DSbuffer's level setters and getters go straight through to the buffer, which refuses
// out-of-range values.
TEST(DSbufferTest, LevelsReachTheBuffer) {
    Mixer mixer;
    DSbuffer sound(mixer.CreateBuffer(Ramp(2)));
    ASSERT_TRUE(sound.SetVolume(-2000));
    ASSERT_TRUE(sound.SetPan(-10000));
    ASSERT_TRUE(sound.SetFrequency(22050));
    EXPECT_EQ(sound.GetVolume(), -2000);
    EXPECT_EQ(sound.GetPan(), -10000);
    EXPECT_EQ(sound.GetFrequency(), 22050u);
    EXPECT_FALSE(sound.SetVolume(100));
}

}  // namespace
}  // namespace winaudio
