#pragma once

#include <gtest/gtest.h>

#include <any>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "class/payloads.h"
#include "stat/payload.h"
#include "support/fake_character.h"
#include "support/pixel_checksum.h"
#include "support/recording_sound.h"
#include "tools/firearms/firearms_fixture.h"
#include "zarn/audio/cache.h"
#include "zarn/event/bus.h"
#include "zarn/event/pending.h"
#include "zarn/mouse/index.h"

namespace tools::testing {

using Sound = firearms::testing::Sound;

// A fingerprint of what a picture shows; 0 for none.
inline std::uint64_t Pixels(const std::shared_ptr<zarn::render::Modifiable>& m) {
    const auto img = m ? m->GetRGBA() : std::nullopt;
    return img ? zarn::testsupport::PixelChecksum(*img) : 0;
}

// Every payload of the watched events, written as text and kept per event in
// the order the handlers ran. Events dispatch on tasks of their own, so
// tests wait for a count before they look.
class EventLog {
public:
    using Entries = std::map<std::string, std::vector<std::string>>;

    // Records the events triggered for everyone.
    void Watch(const std::vector<std::string>& names) {
        for (const auto& name : names) zarn::event::GlobalBind(Recorder(name), name);
        zarn::event::ApplyPending();
    }
    // Records the events triggered on id.
    void WatchOn(zarn::event::CID id, const std::vector<std::string>& names) {
        for (const auto& name : names) id.Bind(Recorder(name), name);
        zarn::event::ApplyPending();
    }

    // Waits until n payloads have arrived in all since the last Take.
    bool WaitFor(std::size_t n) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(30), [&] { return count_ >= n; });
    }
    // How many payloads arrived since the last Take.
    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return count_;
    }
    // What arrived since the last Take, which starts afresh.
    Entries Take() {
        std::lock_guard lock(mutex_);
        Entries taken = std::move(entries_);
        entries_.clear();
        count_ = 0;
        return taken;
    }
    // Waits for n payloads, then takes them.
    Entries TakeAfter(std::size_t n) {
        EXPECT_TRUE(WaitFor(n)) << "fewer than " << n << " events arrived";
        return Take();
    }

    // "" for none, then bool, int, statistics, noise and ammunition kinds.
    static std::string Text(const std::any& p) {
        if (!p.has_value()) return "";
        if (const auto* b = std::any_cast<bool>(&p)) return *b ? "true" : "false";
        if (const auto* i = std::any_cast<int>(&p)) return std::to_string(*i);
        if (const auto* s = std::any_cast<stat_::Stat>(&p)) return "+" + std::to_string(s->Inc);
        if (const auto* t = std::any_cast<stat_::TimedStat>(&p)) return t->On ? "on" : "off";
        if (const auto* n = std::any_cast<class_::NoisePayload>(&p)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g,%g,%g", (*n)[0], (*n)[1], (*n)[2]);
            return buf;
        }
        return std::string("<") + p.type().name() + ">";
    }

private:
    zarn::event::Bindable Recorder(std::string name) {
        return [this, name](zarn::event::CID, const std::any& p) {
            std::lock_guard lock(mutex_);
            entries_[name].push_back(Text(p));
            ++count_;
            arrived_.notify_all();
            return zarn::event::KeepBinding;
        };
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    Entries entries_;
    std::size_t count_ = 0;
};

// The firearms' setting (the game's pictures, a "game" sound font whose ears
// sit at the origin) with recording stand-ins for the sounds of devices and
// grenades too, and an empty mouse index.
class ToolsTest : public firearms::testing::FirearmsTest {
protected:
    void SetUp() override {
        FirearmsTest::SetUp();
        for (const auto& [name, sound] : sounds) zarn::audio::StoreWav(name, sound);
        zarn::mouse::Clear();
    }
    void TearDown() override {
        zarn::mouse::Clear();
        FirearmsTest::TearDown();
    }

    const Sound& SoundOf(const std::string& name) { return sounds.at(name); }

    std::map<std::string, Sound> sounds = {
        {"Powerup_1.wav", std::make_shared<zarn::testsupport::RecordingSound>()},
        {"Powerdown_1.wav", std::make_shared<zarn::testsupport::RecordingSound>()},
        {"Powerup_2.wav", std::make_shared<zarn::testsupport::RecordingSound>()},
        {"Bounce_1.wav", std::make_shared<zarn::testsupport::RecordingSound>()},
        {"Explosion_1.wav", std::make_shared<zarn::testsupport::RecordingSound>()},
        {"Explosion_2.wav", std::make_shared<zarn::testsupport::RecordingSound>()},
        {"Explosion_3.wav", std::make_shared<zarn::testsupport::RecordingSound>()},
    };
    EventLog log;
};

}  // namespace tools::testing
