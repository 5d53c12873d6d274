#include "class/world_hold.h"

#include <atomic>

namespace class_ {

namespace {
// Written by the pause key's handler, read by every frame step.
std::atomic<bool> held{false};
}  // namespace

bool WorldHeld() { return held.load(); }

void HoldWorld(bool h) { held.store(h); }

}  // namespace class_
