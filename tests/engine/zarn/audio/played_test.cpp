/*
 * Checks the play observer: it gets the cache name of each play that starts, an empty name for a
 * sound never stored, nothing for a play that fails, and nothing once reset with an empty
 * function.
 */
#include "zarn/audio/played.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/recording_sound.h"
#include "zarn/audio/audio.h"
#include "zarn/audio/cache.h"

namespace zarn::audio {
namespace {

// Names are gathered under a mutex so that adding and reading can happen on different threads.
class Heard {
public:
    void Add(const std::string& name) {
        std::lock_guard lock(mutex_);
        names_.push_back(name);
    }
    std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
};

TEST(PlayObserver, HearsEveryStartedPlayByItsCachedNameUntilRemoved) {
    auto cached = std::make_shared<testsupport::RecordingSound>();
    StoreWav("played_test_shot.wav", cached);
    auto loose = std::make_shared<testsupport::RecordingSound>();
    Heard heard;
    SetPlayObserver([&heard](const std::string& name) { heard.Add(name); });

    ASSERT_TRUE(Audio{cached}.Play());
    ASSERT_TRUE(Audio{loose}.Play());
    // A sound that cannot start is not reported.
    cached->FailReads();
    EXPECT_FALSE(Audio{cached}.Play());
    SetPlayObserver({});
    ASSERT_TRUE(Audio{loose}.Play());

    EXPECT_EQ(heard.Names(), (std::vector<std::string>{"played_test_shot.wav", ""}));
}

}  // namespace
}  // namespace zarn::audio
