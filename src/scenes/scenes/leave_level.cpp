#include "scenes/leave_level.h"

#include <iostream>
#include <memory>
#include <string>

#include "scenes/run_state.h"
#include "scenes/run_world.h"
#include "scenes/stored_kit.h"
#include "tools/devices/device.h"
#include "tools/firearms/icons.h"
#include "zarn/dlog/dlog.h"
#include "zarn/transition.h"

namespace scenes {

namespace {

constexpr float LevelFadeRate = 0.0125f;
constexpr int LevelFadeFrames = 500;

// The rules every level end shares, after the outcome's own.
void CloseLevel(characters::Player& player) {
    tools::devices::IR_IN_USE.store(false);
    SaveKit(player);
    StopMusic();
    zonesCleared.fetch_add(1);
}

// The reward: a copy of one of the upgrades, which only the upgrade code
// uses. Drawn even for other codes, so every completion draws alike.
void Reward(characters::Player& player, zarn::rng::Source& random) {
    const auto& upgrades = tools::firearms::Upgrades();
    const auto i = static_cast<std::size_t>(random.Intn(static_cast<int>(upgrades.size())));
    std::any payload;
    if (upgrades[i]) payload = std::make_shared<tools::firearms::Upgrade>(upgrades[i]->Copy());
    const int bonus = ChosenLevel().value_or(LevelChoice{}).bonus;
    if (!player.AddBonus(bonus, payload)) zarn::dlog::Info("The level's reward", bonus, "found no room");
}

}  // namespace

zarn::NextScene LeaveLevel(characters::Player& player, zarn::rng::Source& random) {
    std::cout << "Ending Scene!\n" << std::flush;
    zarn::dlog::Info("Ending Scene Test");
    if (!player.LevelComplete.load()) return EndRunOnDeath(player);

    Reward(player, random);
    const std::string next = zonesCleared.load() < totalZones ? "levelSelect" : "gameComplete";
    CloseLevel(player);
    return {next, zarn::SceneResult{{}, zarn::TransitionFade(LevelFadeRate, LevelFadeFrames)}};
}

zarn::NextScene EndRunOnDeath(characters::Player& player) {
    firstZone.store(true);
    zonesCleared.store(0);
    CloseLevel(player);
    return {"gameComplete", zarn::SceneResult{{}, zarn::TransitionFade(LevelFadeRate, LevelFadeFrames)}};
}

}  // namespace scenes
