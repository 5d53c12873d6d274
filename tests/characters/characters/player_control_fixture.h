#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "characters/player_control.h"
#include "characters/player_fixture.h"
#include "zarn/event/bus.h"
#include "zarn/keys.h"

namespace characters::testing {

// A player steered frame by frame: keys go into the engine's key store as
// the input task puts them there, and each Frame is one logic frame of the
// player's step, returning once its foot handlers and what they raised have
// run. Every key pressed is released at the end.
class PlayerControlTest : public PlayerTest {
protected:
    void TearDown() override {
        for (const auto& key : pressed_) zarn::setUp(key);
        PlayerTest::TearDown();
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
