#include "characters/world_hold.h"

#include <atomic>

namespace characters {

namespace {
// Written by the pause key's handler, read by every enemy's frame step.
std::atomic<bool> held{false};
}  // namespace

bool WorldHeld() { return held.load(); }

void HoldWorld(bool h) { held.store(h); }

}  // namespace characters
