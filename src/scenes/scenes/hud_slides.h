#pragma once

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "scenes/hud.h"
#include "ui/element.h"
#include "zarn/chan.h"

// When the HUD's four item panels are in view. During a level they wait out
// of view; an item change brings its panel in for 4 s, holding the
// inventory key brings all four in until it is let go, and a level opens
// with all four shown for 5 s. The moving itself is the kit's slide.
//
//   auto slides = HudSlides::Make(hud);
//   slides->ItemUpdate(characters::ItemUpdateWeapon);   // in, out 4 s later
//   slides->SlideInUI();                                  // all held in view
//   slides->SlideAwayUI();                                // all out now
//
// Each wait is a short task on a Select of its timeout, its cancellation
// and the scene end, so a scene that ends leaves no task behind and no
// panel moved by one. A task is told to stop by closing a channel it holds,
// never by a send: a close is not lost when it comes before the task has
// begun to wait.
namespace scenes {

// HUD panel codes, the payload of "ItemUpdate" (the device and weapon codes
// are the player's own, characters/player.h).
inline constexpr int ItemUpdateKeycard = 35;
inline constexpr int ItemUpdateGrenade = 16;

// Where each panel stands in view and out of it; y never changes.
struct PanelPlace {
    int code;
    double onX;
    double offX;
};
// Keycard, device, weapon, grenade: Hud::Panels' order.
inline constexpr std::array<PanelPlace, 4> PanelPlaces{{{ItemUpdateKeycard, 20, -65},
                                                        {characters::ItemUpdateDevice, 20, -65},
                                                        {characters::ItemUpdateWeapon, 591, 676},
                                                        {ItemUpdateGrenade, 591, 676}}};

class HudSlides : public std::enable_shared_from_this<HudSlides> {
public:
    // Slides for hud's panels; nothing without a HUD.
    static std::shared_ptr<HudSlides> Make(std::shared_ptr<Hud> hud);

    // "ItemUpdate": the panel of the code in, and out 4 s later unless it
    // is held in view then; an earlier wait of the same panel ends. The
    // counters and icons show the new kit. Another code is ignored.
    void ItemUpdate(int code);
    // "InventoryHeld": all four panels in, held until SlideAwayUI; the
    // panels' own waits end.
    void SlideInUI();
    // "InventoryReleased": every panel held or waiting to leave goes now.
    void SlideAwayUI();

    // Whether the panels are held in view (the HUD's own flag, not the
    // player's record of the inventory key).
    bool HeldInView() const;
    // Hide and hold tasks started and not yet ended.
    int Waiting() const;
    // Blocks until at most n such tasks are left.
    void AwaitWaiting(int n) const;

private:
    HudSlides() = default;
    // A task that waits on the scene end and the channels: its cancel, its
    // timeout and the release. On either of the last two it slides the
    // panels it names (the others are none) out of view.
    void startWait(std::array<std::shared_ptr<zarn::Chan<bool>>, 3> leave,
                   std::array<std::shared_ptr<ui::UI>, 4> panels);

    std::shared_ptr<Hud> hud_;
    std::array<std::shared_ptr<ui::UI>, 4> panels_;

    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    // Closed to end the waiting hide task of each panel.
    std::array<std::shared_ptr<zarn::Chan<bool>>, 4> cancel_;
    // Closed by SlideAwayUI; every task started before then holds it.
    std::shared_ptr<zarn::Chan<bool>> release_;
    // Counts the requests that brought each panel in; a wait slides out
    // only panels that no later request has brought in, so a wait that
    // woke just as an update came cannot send the updated panel away.
    std::array<unsigned, 4> generation_{};
    bool heldInView_ = false;
    int waiting_ = 0;
};

}  // namespace scenes
