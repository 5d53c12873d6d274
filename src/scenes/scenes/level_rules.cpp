/*
 * Installs the level-wide rules in a fixed order and stops the ones that keep running. Start frees
 * the world first, so a pause carried over cannot hold the new level, then binds the global
 * handlers and starts the alert, timer and sweep; End stops those three and frees the world again.
 */
#include "scenes/level_rules.h"

#include <utility>

#include "scenes/death_modal.h"
#include "scenes/level_noise.h"
#include "scenes/pause.h"
#include "scenes/puddles.h"
#include "zarn/dlog/dlog.h"

namespace scenes {

LevelRules LevelRules::Start(LevelRulesSetup setup) {
    ReleaseWorld();
    // A missing list is replaced here, so the noise detector and the sweep share one.
    if (!setup.enemies) setup.enemies = std::make_shared<LevelEnemies>();
    BindNoiseDetector(setup.enemies);
    Puddles::Bind(std::make_shared<Puddles>(setup.level));
    BindPause();
    BindDeathModal(setup.player);
    LevelRules rules;
    rules.alert = Alert::Start(std::move(setup.switchSong));
    rules.timer = LevelTimer::Start(setup.levelFrames, std::move(setup.levelTimeText));
    rules.sweep = Sweep::Start(std::move(setup.placeGuard), setup.enemies);
    if (setup.climate == TerminalClimate) {
        if (setup.random) {
            rules.terminals = Terminals::Start(setup.player, *setup.random);
        } else {
            zarn::dlog::Error("a terminal level without the scene's generator has no terminals to use");
        }
    }
    return rules;
}

void LevelRules::End() {
    if (alert) alert->End();
    if (timer) timer->End();
    if (sweep) sweep->End();
    ReleaseWorld();
}

}  // namespace scenes
