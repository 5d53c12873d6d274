/*
 * Handles "PlayerDead" by logging a warning and marking the current player dead at once, keeping
 * its binding.
 */
#include "scenes/death_panel_slot.h"

#include "scenes/run_world.h"
#include "zarn/dlog/dlog.h"

namespace scenes {

int onPlayerDead(zarn::event::CID, const std::any&) {
    zarn::dlog::Warn("No death panel yet: the run ends at once");
    if (auto player = CurrentPlayer()) player->Dead.store(true);
    return zarn::event::KeepBinding;
}

}  // namespace scenes
