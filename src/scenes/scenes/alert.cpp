/*
 * Runs the level's alert as a three-phase state machine: Calm, then Alerted, then Cautious, then
 * Calm again. Start binds one shared Alert to "Alert" and "EnterFrame". OnAlert resets the alert
 * countdown, and on a start from calm it also shows the counter and switches the song. Tick moves
 * the running countdown down by one each frame and advances the phase when it reaches zero,
 * triggering "Caution" and then "AlertOff". The mutex guards the phase, the over flag and the
 * counter element, while the countdowns and the cautious flag are shared atomics that
 * CounterFigure reads at draw time without the lock.
 */
#include "scenes/alert.h"

#include <string>
#include <utility>

#include "class/world_hold.h"
#include "class/registries.h"
#include "stat/trigger.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/physics/vector.h"
#include "zarn/render/text.h"

namespace scenes {

namespace {

// Below this the level is calm; the calm value sits well under it.
constexpr int CalmBelow = -4;
// Calm is the alert countdown's resting value. A running alert or caution keeps it at 0 or above,
// so OnAlert's test against CalmBelow tells a fresh start from a rewind.
constexpr int Calm = -10;
// Tick decrements while the count is above 0 and switches on the frame that finds 0. So 499 gives
// 500 unheld frames of alert, and 999 gives 1000 frames of caution.
constexpr int AlertFrames = 499;
constexpr int CautionFrames = 999;
constexpr double CounterX = 300;
constexpr double CounterY = 50;

// The running counter's figure: the alert's countdown, and the caution's
// once it has begun. One text reads both, so that the caution's start
// changes what the counter reads and never what is drawn: two texts
// swapped leave a moment with none, which a frame painted then shows.
class CounterFigure final : public zarn::render::Stringer {
public:
    CounterFigure(std::shared_ptr<const std::atomic<int>> alert, std::shared_ptr<const std::atomic<int>> caution,
                  std::shared_ptr<const std::atomic<bool>> cautious)
        : alert_(std::move(alert)), caution_(std::move(caution)), cautious_(std::move(cautious)) {}

    // Loads the flag first and then the chosen countdown, so each draw shows one whole figure.
    std::string String() const override { return std::to_string((cautious_->load() ? caution_ : alert_)->load()); }

private:
    const std::shared_ptr<const std::atomic<int>> alert_;
    const std::shared_ptr<const std::atomic<int>> caution_;
    const std::shared_ptr<const std::atomic<bool>> cautious_;
};

}  // namespace

// The alert countdown starts at Calm so that the level's first alert counts as a start.
Alert::Alert(SongSwitch switchSong)
    : switchSong_(std::move(switchSong)),
      alertCountdown_(std::make_shared<std::atomic<int>>(Calm)),
      cautionCountdown_(std::make_shared<std::atomic<int>>(0)),
      cautious_(std::make_shared<std::atomic<bool>>(false)) {}

std::shared_ptr<Alert> Alert::Start(SongSwitch switchSong) {
    auto alert = std::make_shared<Alert>(std::move(switchSong));
    // Each handler holds the Alert by shared_ptr, which keeps it alive as long as the handler
    // stays bound; the "Alert" binding is never dropped.
    zarn::event::GlobalBind(
        [alert](zarn::event::CID, const std::any&) {
            alert->OnAlert();
            return zarn::event::KeepBinding;
        },
        "Alert");
    zarn::event::GlobalBind(
        [alert](zarn::event::CID, const std::any&) {
            // Once End has run, Tick returns false and the frame handler unbinds itself.
            return alert->Tick() ? zarn::event::KeepBinding : zarn::event::UnbindHandler;
        },
        "EnterFrame");
    return alert;
}

void Alert::ShowCounter() {
    const auto font = class_::Font("game");
    if (!font) zarn::dlog::Error("The alert's counter has no font and shows nothing");
    // The text holds the figure object rather than a string, so the number changes on screen
    // without the text being rebuilt.
    auto text = std::make_shared<zarn::render::Text>(
        zarn::physics::NewVector(CounterX, CounterY), 0,
        std::make_shared<CounterFigure>(alertCountdown_, cautionCountdown_, cautious_), font);
    counter_ = ui::NewUI({}, CounterX, CounterY, std::move(text), 0);
}

void Alert::HideCounter() {
    if (counter_) counter_->SetRenderable(nullptr);
    counter_.reset();
}

void Alert::OnAlert() {
    std::lock_guard lock(mutex_);
    if (over_) return;
    // The figure first: the counter shows it from the first frame it is in.
    const bool starts = alertCountdown_->exchange(AlertFrames) < CalmBelow;
    if (!starts) return;
    phase_ = Phase::Alerted;
    stat_::Inc("AlertTriggered");
    ShowCounter();
    if (switchSong_) switchSong_(AlertSong);
}

bool Alert::Tick() {
    std::lock_guard lock(mutex_);
    if (over_) return false;
    // While the world is held, no countdown moves, but the handler stays bound.
    if (class_::WorldHeld()) return true;
    switch (phase_) {
        case Phase::Calm: break;
        case Phase::Alerted:
            if (alertCountdown_->load() > 0) {
                alertCountdown_->fetch_sub(1);
                break;
            }
            zarn::event::Trigger("Caution");
            // The caution count is stored before the flag flips, so the first frame that reads the
            // caution figure already sees 999.
            cautionCountdown_->store(CautionFrames);
            cautious_->store(true);
            phase_ = Phase::Cautious;
            break;
        case Phase::Cautious:
            if (cautionCountdown_->load() > 0) {
                cautionCountdown_->fetch_sub(1);
                break;
            }
            // The counter goes first and the count returns to Calm after "AlertOff", so the next
            // alert finds a calm value and starts afresh.
            HideCounter();
            cautious_->store(false);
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
    // Only sets the flag: OnAlert ignores any later alert, and the frame handler unbinds on its
    // next Tick.
    over_ = true;
}

Alert::Phase Alert::Now() const {
    std::lock_guard lock(mutex_);
    return phase_;
}

}  // namespace scenes
