/*
 * Tests Audio's level setters and its play path against a RecordingSound, which holds volume, pan
 * and frequency and records each play and stop. LevelTest checks that each setter and shift clamps
 * to its range, and that a failed read makes the operation fail. PlayTest checks how a Font's
 * shifts, loop setting and Ears position shape the recorded play. It also checks that the next
 * play starts again from the sound's own levels and that Stop reaches the sound.
 */
#include "zarn/audio/audio.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "support/recording_sound.h"

namespace zarn::audio {
namespace {

using testsupport::RecordingSound;
using Record = RecordingSound::PlayRecord;

// One Audio operation together with the levels the sound should hold after it.
struct LevelCase {
    const char* name;
    std::function<Status(Audio&)> op;
    std::int32_t volume;  // levels after the operation, from -2000, 0, 44100
    std::int32_t pan;
    std::uint32_t frequency;
};

// gtest prints a parameter through this, so each case shows by its name.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelTest : public ::testing::TestWithParam<LevelCase> {};

// Across the cases, volume stays within -10000..0, pan within -10000..10000 and frequency within
// 100..100000.
TEST_P(LevelTest, OperationsClamp) {
    const LevelCase& c = GetParam();
    // Every case starts from volume -2000, pan 0 and 44100 Hz, so a level the operation leaves
    // alone keeps these values.
    auto sound = std::make_shared<RecordingSound>(-2000, 0, 44100);
    Audio a{sound, {}, nullptr, nullptr};
    ASSERT_TRUE(c.op(a));
    EXPECT_EQ(sound->Volume(), c.volume);
    EXPECT_EQ(sound->Pan(), c.pan);
    EXPECT_EQ(sound->Frequency(), c.frequency);
}

// The shifts drop their fractions toward zero (-300.9 becomes -300, -1234.5 becomes -1234). A
// frequency shift below zero, 44100 - 50000, meets the 100 floor.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTest,
    ::testing::Values(LevelCase{"volume_above_0", [](Audio& a) { return a.SetVolume(500); }, 0, 0, 44100},
                      LevelCase{"volume_below_floor", [](Audio& a) { return a.SetVolume(-20000); }, -10000, 0, 44100},
                      LevelCase{"pan_beyond_right", [](Audio& a) { return a.SetPan(20000); }, -2000, 10000, 44100},
                      LevelCase{"pan_beyond_left", [](Audio& a) { return a.SetPan(-10001); }, -2000, -10000, 44100},
                      LevelCase{"frequency_50", [](Audio& a) { return a.SetFrequency(50); }, -2000, 0, 100},
                      LevelCase{"frequency_200000", [](Audio& a) { return a.SetFrequency(200000); }, -2000, 0, 100000},
                      LevelCase{"scale_half", [](Audio& a) { return a.ScaleVolume(0.5); }, -6000, 0, 44100},
                      LevelCase{"scale_one_keeps", [](Audio& a) { return a.ScaleVolume(1); }, -2000, 0, 44100},
                      LevelCase{"scale_zero_silences", [](Audio& a) { return a.ScaleVolume(0); }, -10000, 0, 44100},
                      LevelCase{"shift_volume_truncates", [](Audio& a) { return a.ShiftVolume(-300.9); }, -2300, 0, 44100},
                      LevelCase{"shift_volume_clamps", [](Audio& a) { return a.ShiftVolume(5000); }, 0, 0, 44100},
                      LevelCase{"shift_pan", [](Audio& a) { return a.ShiftPan(-1234.5); }, -2000, -1234, 44100},
                      LevelCase{"shift_frequency_down", [](Audio& a) { return a.ShiftFrequency(-100); }, -2000, 0, 44000},
                      LevelCase{"shift_frequency_below_zero_meets_floor",
                                [](Audio& a) { return a.ShiftFrequency(-50000); }, -2000, 0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// When the sound's reads fail, every shift, the scale and Play fail, and no play is recorded. An
// Audio with no sound cannot play.
TEST(LevelTest, FailedReadIsTheError) {
    auto sound = std::make_shared<RecordingSound>();
    sound->FailReads();
    Audio a{sound, {}, nullptr, nullptr};
    EXPECT_FALSE(a.ShiftVolume(1));
    EXPECT_FALSE(a.ShiftPan(1));
    EXPECT_FALSE(a.ShiftFrequency(1));
    EXPECT_FALSE(a.ScaleVolume(1));
    EXPECT_FALSE(a.Play());
    EXPECT_TRUE(sound->Plays().empty());
    EXPECT_FALSE(Audio{}.Play()) << "no sound at all";
}

// Per the cases, x = 320 gives pan 5000 and x = 1000 caps pan at 10000, so 640 is where pan
// saturates; y = 1500 goes past 1440 and gives volume -10000.
std::shared_ptr<Ears> GameEars() {
    return std::make_shared<Ears>(Ears{physics::NewCell(0), physics::NewCell(0), 640, 1440});
}

struct PlayCase {
    const char* name;
    Font font;
    std::optional<std::pair<double, double>> at;
    Record want;  // the sound starts at volume 0, pan 0, 44100 Hz, not looping
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class PlayTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayTest, PlaysWithTheFontsLevels) {
    const PlayCase& c = GetParam();
    auto sound = std::make_shared<RecordingSound>();
    Audio a{sound, std::make_shared<Font>(c.font), nullptr, nullptr};
    // Without a position, X and Y stay as constructed, and the ears case then uses only the Font's
    // pan shift.
    if (c.at) {
        a.X = physics::NewCell(c.at->first);
        a.Y = physics::NewCell(c.at->second);
    }
    ASSERT_TRUE(a.Play());
    ASSERT_EQ(sound->Plays().size(), 1u);
    EXPECT_EQ(sound->Plays()[0], c.want);
}

// Example from the "shifts" case: frequency 44100 - 4100 = 40000, while volume and pan take the
// Font's -1000 and 2500 directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTest,
    ::testing::Values(
        PlayCase{"plain", Font{}, std::nullopt, {0, 0, 44100, false}},
        PlayCase{"shifts", Font{nullptr, -1000, 2500, -4100, LoopType::Unchanged}, std::nullopt, {-1000, 2500, 40000, false}},
        PlayCase{"force_loop", Font{.ForceLoop = LoopType::Loop}, std::nullopt, {0, 0, 44100, true}},
        PlayCase{"ears_half_right", Font{.Ears = GameEars()}, std::pair{320.0, 0.0}, {-2223, 5000, 44100, false}},
        PlayCase{"ears_beyond_pan_width", Font{.Ears = GameEars()}, std::pair{1000.0, 0.0}, {-6945, 10000, 44100, false}},
        PlayCase{"ears_beyond_silence", Font{.Ears = GameEars()}, std::pair{0.0, 1500.0}, {-10000, 0, 44100, false}},
        PlayCase{"ears_scale_the_shifted_volume",
                 Font{.Ears = std::make_shared<Ears>(Ears{physics::NewCell(0), physics::NewCell(0), 640, 1280}),
                      .Volume = -1000,
                      .Pan = 3000},
                 std::pair{320.0, 0.0},
                 {-3250, 5000, 44100, false}},
        PlayCase{"ears_without_position_use_the_pan_shift", Font{.Ears = GameEars(), .Pan = 3000}, std::nullopt,
                 {0, 3000, 44100, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// A play's levels last while it plays; the next play starts again from the
// sound's own levels, so shifts never add up.
TEST(PlayTest, PlaysDoNotCompound) {
    // The sound's own levels are -500, 100 and 44100. Each play adds the Font's -1000, 200 and
    // 1000, giving -1500, 300 and 45100.
    auto sound = std::make_shared<RecordingSound>(-500, 100, 44100);
    Audio a{sound, std::make_shared<Font>(Font{nullptr, -1000, 200, 1000, LoopType::NoLoop}), nullptr, nullptr};
    // Looping is turned on first to show that NoLoop turns it off for the play.
    sound->SetLooping(true);
    ASSERT_TRUE(a.Play());
    // The shifted volume stays on the sound after Play returns.
    EXPECT_EQ(sound->Volume(), -1500) << "still applied after the start";
    ASSERT_TRUE(a.Play());
    Record want{-1500, 300, 45100, false};
    EXPECT_EQ(sound->Plays(), (std::vector<Record>{want, want}));

    Audio plain{sound, std::make_shared<Font>(), nullptr, nullptr};
    ASSERT_TRUE(plain.Play());
    // The plain Font plays at the sound's original levels, and looping stays off as the earlier
    // NoLoop play left it.
    EXPECT_EQ(sound->Plays().back(), (Record{-500, 100, 44100, false})) << "looping stays as forced";
}

// The level scene stops its song through the sound it keeps.
TEST(PlayTest, StopStopsTheSound) {
    auto sound = std::make_shared<RecordingSound>();
    Audio song{sound, std::make_shared<Font>(Font{.ForceLoop = LoopType::Loop}), nullptr, nullptr};
    ASSERT_TRUE(song.Play());
    EXPECT_EQ(sound->Stops(), 0);
    // Stop reaches the sound once, and fails when there is no sound.
    ASSERT_TRUE(song.Stop());
    EXPECT_EQ(sound->Stops(), 1);
    EXPECT_FALSE(Audio{}.Stop()) << "no sound at all";
}

}  // namespace
}  // namespace zarn::audio
