/*
 * Holds the hub's level choice and the menu's next scene, each behind its own mutex; the getters
 * return copies.
 */
#include "scenes/run_state.h"

#include <mutex>
#include <utility>

namespace scenes {

namespace {

std::mutex menuNextMutex;
std::string menuNextScene = "levelSelect";

std::mutex choiceMutex;
std::optional<LevelChoice> choice;
// Written with choice under choiceMutex, but ClearLevelChoice leaves it, so LevelType still gives
// the last type.
int lastLevelType = 0;

}  // namespace

void SetLevelChoice(const LevelChoice& c) {
    std::lock_guard lock(choiceMutex);
    choice = c;
    lastLevelType = c.levelType;
}

std::optional<LevelChoice> ChosenLevel() {
    std::lock_guard lock(choiceMutex);
    return choice;
}

void ClearLevelChoice() {
    std::lock_guard lock(choiceMutex);
    choice.reset();
}

int LevelType() {
    std::lock_guard lock(choiceMutex);
    return lastLevelType;
}

// A choice of size 5, type 2 and 8 enemies hands over {5, 6000, 2, 8}.
LevelHandOver HandOverOf(const LevelChoice& c) { return {c.size, HubLevelTime, c.levelType, c.enemyCount}; }

void SetMenuNextScene(std::string name) {
    std::lock_guard lock(menuNextMutex);
    menuNextScene = std::move(name);
}

std::string MenuNextScene() {
    std::lock_guard lock(menuNextMutex);
    return menuNextScene;
}

}  // namespace scenes
