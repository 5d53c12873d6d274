#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "characters/player_control.h"
#include "characters/player_fixture.h"
#include "zarn/event/bus.h"
#include "zarn/keys.h"
#include "zarn/state.h"

namespace characters::testing {

// A player steered frame by frame: keys go into the engine's key store as
// the input task puts them there, and each Frame is one logic frame of the
// player's step, returning once its foot handlers and what they raised have
// run. Every key pressed is released at the end.
class PlayerControlTest : public PlayerTest {
protected:
    void TearDown() override {
        for (const auto& key : pressed_) zarn::setUp(key);
        zarn::SetCurrentScene("");
        PlayerTest::TearDown();
    }

    // A player in mode "Normal" at (64, 64) on a scene of the name.
    std::shared_ptr<Player> Playing(const std::string& scene = "gameLevel") {
        zarn::SetCurrentScene(scene);
        auto p = MakePlayer();
        if (!p) return nullptr;
        p->EnterMode("Normal");
        p->SetPos(64, 64);
        zarn::event::AwaitApplied();
        return p;
    }

    // An event for everyone, run to its end with what it raised.
    static void Raise(const std::string& name, std::any payload = {}) {
        zarn::event::Trigger(name, std::move(payload));
        zarn::event::AwaitIdle();
    }

    void Press(const std::string& key, zarn::KeyClock::time_point at = zarn::timing::Now()) {
        zarn::setDown(key, at);
        pressed_.push_back(key);
    }
    void Release(const std::string& key) { zarn::setUp(key); }

    void Frame(const std::shared_ptr<Player>& p, int count = 1) {
        for (int i = 0; i < count; ++i) PlayerEnter(p->CID, 0);
        zarn::event::AwaitIdle();
    }

private:
    std::vector<std::string> pressed_;
};

}  // namespace characters::testing
