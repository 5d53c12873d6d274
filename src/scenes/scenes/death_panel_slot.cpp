#include "scenes/death_panel_slot.h"

#include <atomic>
#include <memory>
#include <utility>

#include "scenes/run_world.h"
#include "zarn/dlog/dlog.h"

namespace scenes {

namespace {

std::atomic<std::shared_ptr<const zarn::event::Bindable>> panel;

}  // namespace

void SetDeathPanel(zarn::event::Bindable p) {
    panel.store(std::make_shared<const zarn::event::Bindable>(std::move(p)));
}

int onPlayerDead(zarn::event::CID id, const std::any& payload) {
    if (const auto show = panel.load(); show && *show) return (*show)(id, payload);
    zarn::dlog::Warn("No death panel is installed: the run ends at once");
    if (auto player = CurrentPlayer()) player->Dead.store(true);
    return zarn::event::KeepBinding;
}

}  // namespace scenes
