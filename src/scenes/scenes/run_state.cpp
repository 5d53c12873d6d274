#include "scenes/run_state.h"

#include <mutex>
#include <utility>

namespace scenes {

namespace {

std::mutex menuNextMutex;
std::string menuNextScene = "levelSelect";

}  // namespace

void SetMenuNextScene(std::string name) {
    std::lock_guard lock(menuNextMutex);
    menuNextScene = std::move(name);
}

std::string MenuNextScene() {
    std::lock_guard lock(menuNextMutex);
    return menuNextScene;
}

}  // namespace scenes
