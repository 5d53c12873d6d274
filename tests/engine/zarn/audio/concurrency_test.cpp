/*
 * Plays three cached buffers from sixteen tasks at once, through an eared font, a shifting font, a
 * dropping channel and a waiting channel. Meanwhile a silent device mixes and another thread moves
 * the listener and swaps in new ears. Once every task has counted down and both channels are
 * closed, a plain play of each sound must find its buffer at volume 0, pan 0, 44100 Hz and no
 * flags. That fails if a font's shifts were left on a buffer or stacked by overlapping plays.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "winaudio/dsbuffer.h"
#include "winaudio/silent_device.h"
#include "zarn/audio/cache.h"
#include "zarn/audio/font.h"
#include "zarn/go.h"

namespace zarn::audio {
namespace {

// Many tasks play the same sounds through fonts and channels while the
// device mixes and the listener moves. Run under TSan; afterwards each
// sound's own levels must be intact: concurrent plays take turns and never
// compound their shifts.
TEST(AudioConcurrencyTest, PlaysFromManyTasks) {
    winaudio::Mixer mixer;
    std::vector<std::string> names;
    std::vector<std::shared_ptr<winaudio::DSbuffer>> sounds;
    for (int i = 0; i < 3; ++i) {
        // Each buffer holds 441 frames filled with the byte i, so the three sounds differ.
        auto sound = std::make_shared<winaudio::DSbuffer>(
            mixer.CreateBuffer(std::vector<std::uint8_t>(441 * winaudio::kBytesPerFrame, static_cast<std::uint8_t>(i))));
        names.push_back("conc_" + std::to_string(i) + ".wav");
        StoreWav(names.back(), sound);
        sounds.push_back(sound);
    }
    winaudio::SilentDevice device(mixer, std::chrono::milliseconds(1));

    physics::Vector listener = physics::NewVector(0, 0);
    // The ears hold the listener's own cells, so the mover's SetPos shifts where this font hears
    // from without new ears.
    auto eared = std::make_shared<Font>(
        Font{.Ears = std::make_shared<Ears>(Ears{listener.XCell(), listener.YCell(), 640, 1440}), .Volume = -300});
    auto shifted =
        std::make_shared<Font>(Font{.Volume = -1200, .Pan = 4000, .Frequency = -2000, .ForceLoop = LoopType::NoLoop});
    auto [dropping, e1] = GetWavChannel(intrange::NewConstant(0), names);
    auto [waiting, e2] = GetActiveWavChannel(defFont, intrange::NewLinear(0, 1), names);
    ASSERT_TRUE(e1);
    ASSERT_TRUE(e2);

    std::atomic<bool> moving{true};
    std::thread mover([&] {
        for (int i = 0; moving; ++i) {
            listener.SetPos(i % 900, (i * 7) % 300);
            // A scene giving the font new ears while its sounds play.
            if (i % 64 == 0) {
                eared->Ears = std::make_shared<Ears>(Ears{listener.XCell(), listener.YCell(), 320.0 + i % 640, 1440});
            }
        }
    });

    constexpr int kTasks = 16;
    constexpr int kRounds = 40;
    std::latch done(kTasks);
    for (int t = 0; t < kTasks; ++t) {
        go([&, t] {
            for (int r = 0; r < kRounds; ++r) {
                const std::string& name = names[static_cast<std::size_t>((t + r) % 3)];
                // The action turns with t + r, so each round spreads all five kinds across the
                // tasks; for t = 3 and r = 4 it is case 2, a dropping send of signal 1.
                switch ((t + r) % 5) {
                    case 0: EXPECT_TRUE(PlayWav(eared, name)); break;
                    case 1: EXPECT_TRUE(PlayWav(shifted, name)); break;
                    // Its result goes unchecked, since a dropping channel may refuse the signal.
                    case 2: dropping.Send(Signal((t + r) % 3)); break;
                    case 3: EXPECT_TRUE(waiting.Send(PosSignal((t + r) % 3, r * 10.0, t * 10.0))); break;
                    case 4: EXPECT_TRUE(sounds[static_cast<std::size_t>(r % 3)]->Pause()); break;
                }
            }
            done.count_down();
        });
    }
    done.wait();
    moving = false;
    mover.join();
    dropping.Close();
    waiting.Close();

    for (std::size_t i = 0; i < sounds.size(); ++i) {
        ASSERT_TRUE(PlayWav(names[i]));
        EXPECT_EQ(sounds[i]->GetVolume(), 0);
        EXPECT_EQ(sounds[i]->GetPan(), 0);
        EXPECT_EQ(sounds[i]->GetFrequency(), 44100u);
        EXPECT_EQ(sounds[i]->Flags(), 0u);
    }
}

}  // namespace
}  // namespace zarn::audio
