#include "scenes/alert.h"

#include <utility>

#include "class/world_hold.h"
#include "class/registries.h"
#include "stat/trigger.h"
#include "zarn/event/bus.h"

namespace scenes {

namespace {

// Below this the level is calm; the calm value sits well under it.
constexpr int CalmBelow = -4;
constexpr int Calm = -10;
constexpr int AlertFrames = 499;
constexpr int CautionFrames = 999;
constexpr double CounterX = 300;
constexpr double CounterY = 50;

}  // namespace

Alert::Alert(SongSwitch switchSong)
    : switchSong_(std::move(switchSong)),
      alertCountdown_(std::make_shared<std::atomic<int>>(Calm)),
      cautionCountdown_(std::make_shared<std::atomic<int>>(0)) {}

std::shared_ptr<Alert> Alert::Start(SongSwitch switchSong) {
    auto alert = std::make_shared<Alert>(std::move(switchSong));
    zarn::event::GlobalBind(
        [alert](zarn::event::CID, const std::any&) {
            alert->OnAlert();
            return zarn::event::KeepBinding;
        },
        "Alert");
    zarn::event::GlobalBind(
        [alert](zarn::event::CID, const std::any&) {
            return alert->Tick() ? zarn::event::KeepBinding : zarn::event::UnbindHandler;
        },
        "EnterFrame");
    return alert;
}

void Alert::ShowCounter(std::shared_ptr<const std::atomic<int>> value) {
    if (counter_) counter_->SetRenderable(nullptr);
    counter_ = ui::NewIntText(class_::Font("game"), std::move(value), CounterX, CounterY, 0);
}

void Alert::OnAlert() {
    std::lock_guard lock(mutex_);
    if (over_) return;
    if (alertCountdown_->load() < CalmBelow) {
        phase_ = Phase::Alerted;
        stat_::Inc("AlertTriggered");
        ShowCounter(alertCountdown_);
        if (switchSong_) switchSong_(AlertSong);
    }
    alertCountdown_->store(AlertFrames);
}

bool Alert::Tick() {
    std::lock_guard lock(mutex_);
    if (over_) return false;
    if (class_::WorldHeld()) return true;
    switch (phase_) {
        case Phase::Calm: break;
        case Phase::Alerted:
            if (alertCountdown_->load() > 0) {
                alertCountdown_->fetch_sub(1);
                break;
            }
            zarn::event::Trigger("Caution");
            cautionCountdown_->store(CautionFrames);
            ShowCounter(cautionCountdown_);
            phase_ = Phase::Cautious;
            break;
        case Phase::Cautious:
            if (cautionCountdown_->load() > 0) {
                cautionCountdown_->fetch_sub(1);
                break;
            }
            if (counter_) counter_->SetRenderable(nullptr);
            counter_.reset();
            zarn::event::Trigger("AlertOff");
            alertCountdown_->store(Calm);
            phase_ = Phase::Calm;
            if (switchSong_) switchSong_(LevelSong);
            break;
    }
    return true;
}

void Alert::End() {
    std::lock_guard lock(mutex_);
    over_ = true;
}

Alert::Phase Alert::Now() const {
    std::lock_guard lock(mutex_);
    return phase_;
}

}  // namespace scenes
