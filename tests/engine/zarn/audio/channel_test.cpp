#include "zarn/audio/channel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "support/log_capture.h"
#include "support/recording_sound.h"
#include "support/virtual_clock.h"
#include "zarn/audio/audio.h"
#include "zarn/audio/cache.h"
#include "zarn/audio/font.h"
#include "zarn/rng/rng.h"
#include "zarn/timing/timer.h"

namespace zarn::audio {
namespace {

using namespace std::chrono_literals;
using testsupport::RecordingSound;

// A delay whose Poll is the player's pause: it holds the player there until
// the test opens it, so "inside the pause" needs no clock.
class GateDelay final : public intrange::Range {
public:
    intrange::RangePtr Mult(int) const override { return nullptr; }
    using Range::Poll;
    int Poll(rng::Source&) const override {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return opened_ >= entered_; });
        return 0;
    }
    // Waits until the player has entered its n-th pause.
    bool WaitEntered(int n) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 20s, [&] { return entered_ >= n; });
    }
    void OpenOnce() const {
        std::lock_guard lock(mutex_);
        ++opened_;
        changed_.notify_all();
    }
    void OpenForever() const {
        std::lock_guard lock(mutex_);
        opened_ = 1 << 30;
        changed_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable int entered_ = 0;
    mutable int opened_ = 0;
};

// A delay of no pause that draws from whatever it is polled with, as a
// random pause would, and counts the polls made with the shared source.
class DrawingDelay final : public intrange::Range {
public:
    intrange::RangePtr Mult(int) const override { return nullptr; }
    using Range::Poll;
    int Poll(rng::Source& source) const override {
        source.Float64();
        std::lock_guard lock(mutex_);
        fromShared_ += &source == &rng::Shared();
        ++polls_;
        changed_.notify_all();
        return 0;
    }
    bool WaitPolls(int n) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 20s, [&] { return polls_ >= n; });
    }
    int FromShared() const {
        std::lock_guard lock(mutex_);
        return fromShared_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable int polls_ = 0;
    mutable int fromShared_ = 0;
};

// Sends until the channel takes the signal; the player becomes ready a
// moment after its pause, and this is how a sender finds that moment.
bool SendWhenReady(const WavChannel& ch, const ChannelSignal& s) {
    auto limit = std::chrono::steady_clock::now() + 20s;
    while (!ch.Send(s)) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::yield();
    }
    return true;
}

struct ChannelFixture : ::testing::Test {
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    std::shared_ptr<GateDelay> gate = std::make_shared<GateDelay>();

    WavChannel Make(bool dropping, std::shared_ptr<const Font> font = nullptr) {
        return StartWavChannel({Audio{sound, std::move(font), nullptr, nullptr}}, gate, dropping);
    }
    void TearDown() override { gate->OpenForever(); }
};

using DroppingChannelTest = ChannelFixture;

TEST_F(DroppingChannelTest, ReadyPlaysAndInsideThePauseDrops) {
    WavChannel ch = Make(true);
    EXPECT_TRUE(ch.Dropping());
    EXPECT_TRUE(ch.Send(Signal(0))) << "a new channel is ready";
    ASSERT_TRUE(gate->WaitEntered(1));
    EXPECT_FALSE(ch.Send(Signal(0))) << "inside the pause";
    EXPECT_FALSE(ch.Send(Signal(0)));
    gate->OpenOnce();
    EXPECT_TRUE(SendWhenReady(ch, Signal(0)));
    ASSERT_TRUE(sound->WaitForPlays(2));
    ASSERT_TRUE(gate->WaitEntered(2));
    EXPECT_EQ(sound->Plays().size(), 2u) << "the dropped signals never played";
}

TEST_F(DroppingChannelTest, EveryTakenSignalPlays) {
    WavChannel ch = Make(true);
    gate->OpenForever();
    for (int i = 1; i <= 20; ++i) {
        ASSERT_TRUE(SendWhenReady(ch, Signal(0)));
        ASSERT_TRUE(sound->WaitForPlays(static_cast<std::size_t>(i)));
    }
}

using WaitingChannelTest = ChannelFixture;

TEST_F(WaitingChannelTest, SenderWaitsOutThePause) {
    WavChannel ch = Make(false);
    EXPECT_FALSE(ch.Dropping());
    ASSERT_TRUE(ch.Send(Signal(0)));
    ASSERT_TRUE(gate->WaitEntered(1));
    std::atomic<bool> opened{false};
    std::atomic<bool> openedWhenTaken{false};
    std::thread second([&] {
        bool taken = ch.Send(Signal(0));
        openedWhenTaken = taken && opened.load();
    });
    opened = true;
    gate->OpenOnce();
    second.join();
    EXPECT_TRUE(openedWhenTaken) << "taken only after the pause";
    ASSERT_TRUE(sound->WaitForPlays(2));
}

// Sounds play while a level is made: their pauses must not move the shared
// source. Starting the channel takes one word of it, once.
TEST_F(WaitingChannelTest, PausesDrawFromTheChannelsOwnGenerator) {
    rng::Seed(77);
    auto delay = std::make_shared<DrawingDelay>();
    WavChannel ch = StartWavChannel({Audio{sound, nullptr, nullptr, nullptr}}, delay, false);
    rng::Generator shared(77);
    shared.Uint64();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(ch.Send(Signal(0)));
    ASSERT_TRUE(delay->WaitPolls(5));
    EXPECT_EQ(delay->FromShared(), 0);
    EXPECT_EQ(rng::Float64(), shared.Float64());
}

TEST_F(WaitingChannelTest, CloseReleasesWaitingSenders) {
    WavChannel ch = Make(false);
    ASSERT_TRUE(ch.Send(Signal(0)));
    ASSERT_TRUE(gate->WaitEntered(1));
    std::atomic<int> results{0};
    std::thread a([&] { results += ch.Send(Signal(0)) ? 100 : 1; });
    std::thread b([&] { results += ch.Send(Signal(0)) ? 100 : 1; });
    ch.Close();
    a.join();
    b.join();
    EXPECT_EQ(results.load(), 2) << "neither was taken";
    EXPECT_FALSE(ch.Send(Signal(0)));
}

TEST_F(WaitingChannelTest, PositionSticksForLaterPlainSignals) {
    auto font = std::make_shared<Font>(
        Font{.Ears = std::make_shared<Ears>(Ears{physics::NewCell(0), physics::NewCell(0), 640, 1440})});
    WavChannel ch = Make(false, font);
    gate->OpenForever();
    ASSERT_TRUE(ch.Send(Signal(0)));
    ASSERT_TRUE(ch.Send(PosSignal(0, 320, 0)));
    ASSERT_TRUE(ch.Send(Signal(0)));
    ASSERT_TRUE(sound->WaitForPlays(3));
    auto plays = sound->Plays();
    EXPECT_EQ(plays[0].pan, 0) << "no position yet";
    EXPECT_EQ(plays[1].pan, 5000);
    EXPECT_EQ(plays[2].pan, 5000);
    EXPECT_EQ(plays[2].volume, -2223);
}

TEST_F(WaitingChannelTest, IndexOutOfRangeIsLoggedAndSkipped) {
    testsupport::LogCapture log(dlog::LogLevel::Error);
    WavChannel ch = Make(false);
    gate->OpenForever();
    ASSERT_TRUE(ch.Send(Signal(3)));
    ASSERT_TRUE(ch.Send(Signal(-1)));
    ASSERT_TRUE(ch.Send(Signal(0)));
    ASSERT_TRUE(sound->WaitForPlays(1));
    EXPECT_EQ(sound->Plays().size(), 1u);
    EXPECT_TRUE(log.Contains("out of range"));
}

// The pause after each sound is a call of the timer, so on a manual clock it
// ends exactly when the clock passes it.
class ChannelPauseTest : public ::testing::Test {
protected:
    static constexpr auto kPause = 100ms;

    // A channel that has just taken a first signal and is in the pause
    // after its sound.
    WavChannel Pausing(bool dropping) {
        WavChannel ch = StartWavChannel({Audio{sound, nullptr, nullptr, nullptr}},
                                        intrange::NewConstant(static_cast<int>(kPause.count())), dropping);
        const std::uint64_t made = timing::DelayedCallsMade();
        EXPECT_TRUE(ch.Send(Signal(0)));
        timing::WaitDelayedCallsMade(made + 1);
        return ch;
    }

    testsupport::VirtualClock clock;
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
};

TEST_F(ChannelPauseTest, ADroppingChannelTakesSignalsAgainOnceThePauseIsOver) {
    WavChannel ch = Pausing(true);
    EXPECT_FALSE(ch.Send(Signal(0)));
    clock.Advance(kPause - 1ns);
    EXPECT_FALSE(ch.Send(Signal(0))) << "a nanosecond before the pause ends";
    clock.Advance(1ns);
    EXPECT_TRUE(ch.Send(Signal(0)));
    ASSERT_TRUE(sound->WaitForPlays(2));
}

TEST_F(ChannelPauseTest, AWaitingSenderIsTakenOnceThePauseIsOver) {
    WavChannel ch = Pausing(false);
    auto second = std::async(std::launch::async, [&ch] { return ch.Send(Signal(0)); });
    clock.Advance(kPause - 1ns);
    EXPECT_EQ(second.wait_for(0s), std::future_status::timeout) << "taken inside the pause";
    clock.Advance(1ns);
    EXPECT_TRUE(second.get());
    ASSERT_TRUE(sound->WaitForPlays(2));
}

// The hub and every level give the game's font new ears; a channel made
// before (the player's guns) must hear through the new ones.
TEST(ChannelMakingTest, ChannelMadeBeforeTheEarsChangeUsesTheNewEars) {
    auto sound = std::make_shared<RecordingSound>();
    StoreWav("chan_ears.wav", sound);
    FontManager fonts{{"game", std::make_shared<Font>(Font{.Ears = std::make_shared<Ears>(Ears{
                                                              physics::NewCell(0), physics::NewCell(0), 640, 1440})})}};
    auto [ch, err] = GetActiveWavChannel(fonts["game"], intrange::NewConstant(0), {"chan_ears.wav"});
    ASSERT_TRUE(err);

    fonts["game"]->Ears = std::make_shared<Ears>(Ears{physics::NewCell(1000), physics::NewCell(0), 640, 1440});
    ASSERT_TRUE(ch.Send(PosSignal(0, 680, 0)));
    ASSERT_TRUE(sound->WaitForPlays(1));
    // 320 pixels left of the new listener; the old ones would give -4723 and 10000.
    EXPECT_EQ(sound->Plays()[0], (RecordingSound::PlayRecord{-2223, -5000, 44100, false}));
}

TEST(ChannelMakingTest, UncachedSoundGivesAChannelThatNeverBlocks) {
    testsupport::LogCapture log(dlog::LogLevel::Error);
    StoreWav("chan_known.wav", std::make_shared<RecordingSound>());
    auto delay = intrange::NewConstant(0);
    for (bool dropping : {true, false}) {
        auto [ch, err] = dropping ? GetWavChannel(defFont, delay, {"chan_known.wav", "chan_unknown.wav"})
                                  : GetActiveWavChannel(defFont, delay, {"chan_unknown.wav"});
        ASSERT_FALSE(err);
        EXPECT_EQ(err.error(), zarnerr::NotLoadedError());
        EXPECT_FALSE(ch.Send(Signal(0))) << "returns at once, dropped";
    }
    EXPECT_FALSE(WavChannel().Send(Signal(0)));
}

// A sound the game lacks is logged at the level every run shows; a program
// that plays nothing says that it expects no sound, and then nothing is
// missing. Either way the caller gets NotLoadedError.
TEST(ChannelMakingTest, AMissingSoundIsLoggedWhereSoundsAreExpected) {
    struct Case {
        const char* name;
        std::function<Error()> make;
        const char* line;
    };
    const auto delay = intrange::NewConstant(0);
    const Case cases[] = {
        {"dropping channel", [&] { return GetWavChannel(defFont, delay, {"chan_missing.wav"}).err.error(); },
         "Channel not made: File not loaded [chan_missing.wav]"},
        {"waiting channel", [&] { return GetActiveWavChannel(defFont, delay, {"chan_missing.wav"}).err.error(); },
         "Channel not made: File not loaded [chan_missing.wav]"},
        {"one play", [] { return PlayWav("chan_missing.wav").error(); }, "File not loaded chan_missing.wav"},
    };
    for (const bool expected : {true, false}) {
        SetSoundsExpected(expected);
        for (const Case& c : cases) {
            testsupport::LogCapture log(dlog::LogLevel::Error);
            EXPECT_EQ(c.make(), zarnerr::NotLoadedError()) << c.name;
            EXPECT_EQ(log.Contains(c.line), expected) << c.name << ", sounds expected: " << expected << "\n" << log.Text();
        }
    }
    SetSoundsExpected(true);
}

TEST(ChannelMakingTest, ChannelsOverCachedSoundsPlayThroughTheirFont) {
    auto sound = std::make_shared<RecordingSound>();
    StoreWav("chan_font.wav", sound);
    auto loud = std::make_shared<Font>(Font{.Volume = -100, .Frequency = 100});
    auto [ch, err] = GetActiveWavChannel(loud, intrange::NewConstant(0), {"chan_font.wav"});
    ASSERT_TRUE(err);
    ASSERT_TRUE(ch.Send(Signal(0)));
    ASSERT_TRUE(sound->WaitForPlays(1));
    EXPECT_EQ(sound->Plays()[0], (RecordingSound::PlayRecord{-100, 0, 44200, false}));

    auto [dropping, err2] = GetWavChannel(intrange::NewConstant(0), {"chan_font.wav"});
    ASSERT_TRUE(err2);
    EXPECT_TRUE(dropping.Dropping());
}

}  // namespace
}  // namespace zarn::audio
