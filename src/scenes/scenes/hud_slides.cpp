#include "scenes/hud_slides.h"

#include <chrono>
#include <utility>

#include "zarn/epoch.h"
#include "zarn/go.h"
#include "zarn/timing/timer.h"

namespace scenes {

namespace {

constexpr auto PanelShown = std::chrono::seconds(4);

// A channel closed once the duration has passed in this scene; the timer
// drops it when the scene ends first.
std::shared_ptr<zarn::Chan<bool>> timeout(std::chrono::steady_clock::duration d, zarn::Epoch epoch) {
    auto ch = std::make_shared<zarn::Chan<bool>>();
    zarn::timing::Schedule(d, [ch] { ch->Close(); }, epoch);
    return ch;
}

}  // namespace

std::shared_ptr<HudSlides> HudSlides::Make(std::shared_ptr<Hud> hud) {
    if (!hud) return nullptr;
    auto slides = std::shared_ptr<HudSlides>(new HudSlides());
    slides->panels_ = hud->Panels();
    slides->hud_ = std::move(hud);
    for (auto& c : slides->cancel_) c = std::make_shared<zarn::Chan<bool>>();
    slides->release_ = std::make_shared<zarn::Chan<bool>>();
    return slides;
}

void HudSlides::ItemUpdate(int code) {
    std::size_t i = 0;
    while (i < PanelPlaces.size() && PanelPlaces[i].code != code) ++i;
    if (i == PanelPlaces.size()) return;
    {
        std::lock_guard lock(mutex_);
        panels_[i]->Slide(PanelPlaces[i].onX);
        std::exchange(cancel_[i], std::make_shared<zarn::Chan<bool>>())->Close();
        if (!heldInView_) {
            ++generation_[i];
            std::array<std::shared_ptr<ui::UI>, 4> one{};
            one[i] = panels_[i];
            startWait({cancel_[i], timeout(PanelShown, zarn::SceneEpoch()), release_}, one);
        }
    }
    hud_->InventoryUpdate(false);
}

void HudSlides::SlideInUI() {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i]->Slide(PanelPlaces[i].onX);
        // The hold covers every panel: one updated just before must not
        // leave in the middle of it.
        std::exchange(cancel_[i], std::make_shared<zarn::Chan<bool>>())->Close();
        ++generation_[i];
    }
    // Nothing but the release or the scene end ends a hold.
    startWait({std::make_shared<zarn::Chan<bool>>(), std::make_shared<zarn::Chan<bool>>(), release_}, panels_);
    heldInView_ = true;
}

void HudSlides::SlideAwayUI() {
    std::lock_guard lock(mutex_);
    std::exchange(release_, std::make_shared<zarn::Chan<bool>>())->Close();
    heldInView_ = false;
}

// Called holding mutex_.
void HudSlides::startWait(std::array<std::shared_ptr<zarn::Chan<bool>>, 3> leave,
                          std::array<std::shared_ptr<ui::UI>, 4> panels) {
    ++waiting_;
    // Taken here, not on the task: a scene end before the task begins still
    // ends it.
    auto sceneEnd = zarn::ClearDelayCh();
    zarn::go([self = shared_from_this(), sceneEnd = std::move(sceneEnd), leave = std::move(leave),
              panels = std::move(panels), generation = generation_] {
        // The scene end first: a panel of an ended scene is never moved.
        const auto woke = zarn::Select(zarn::RecvCase(*sceneEnd), zarn::RecvCase(*leave[0]),
                                       zarn::RecvCase(*leave[1]), zarn::RecvCase(*leave[2]));
        std::lock_guard lock(self->mutex_);
        if (woke.index >= 2) {
            for (std::size_t i = 0; i < panels.size(); ++i) {
                // A panel brought in again since this wait began is the
                // newer request's to send away.
                if (panels[i] && self->generation_[i] == generation[i]) panels[i]->Slide(PanelPlaces[i].offX);
            }
        }
        --self->waiting_;
        self->ended_.notify_all();
    });
}

bool HudSlides::HeldInView() const {
    std::lock_guard lock(mutex_);
    return heldInView_;
}

int HudSlides::Waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

void HudSlides::AwaitWaiting(int n) const {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return waiting_ <= n; });
}

}  // namespace scenes
