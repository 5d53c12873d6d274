#pragma once

#include <any>
#include <array>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "characters/character.h"
#include "characters/human.h"
#include "characters/player_inventory_screen.h"
#include "characters/player_rappel.h"
#include "characters/player_sounds.h"
#include "characters/player_tool_pickup.h"
#include "tools/devices/device.h"
#include "tools/firearms/ammo_counters.h"
#include "tools/firearms/firearm.h"
#include "tools/grenades/grenade.h"
#include "zarn/event/binding_set.h"
#include "zarn/render/compound.h"
#include "zarn/rng/rng.h"
#include "zarn/zarnerr/zarnerr.h"

// The operative the user steers: the walking body and its statuses, the kit
// it carries, the darkness around it and its sounds. One per scene with a
// player; the scene loads the stored kit into it and places it.
//
//   auto player = NewPlayer(zarn::SceneRandom());
//   (*player)->SetPosition(x, y);
//   (*player)->AddBonus(32, {});   // 50 normal rounds
//
// The frame step, key and hit handlers, pickups and the inventory screen
// all touch the record from tasks of their own: flags, counters and indices
// are atomics, and the kit's slots sit behind one small lock that is never
// held while an event is raised or a weapon fires.
namespace characters {

// Ammunition slots: slot = kind - 19.
inline constexpr int AmmoSlotCount = 11;
inline constexpr int AmmoUnlimited = -1;
// The slot of a kind, -1 for a kind that has none.
int AmmoSlot(class_::Label kind);

// A shot's or a stab's angle along a facing: "RT" 0, "DN" 90, "LT" 180,
// "UP" 270, anything else 0 degrees.
double FacingAngle(const std::string& dir);

// HUD panels that "ItemUpdate" slides in.
inline constexpr int ItemUpdateDevice = 7;
inline constexpr int ItemUpdateWeapon = 11;

// The counters are shared with the HUD, which shows them live.
using AmmoCounters = std::array<std::atomic<int>, AmmoSlotCount>;

class Player : public Character, public Human {
public:
    // Position and picture to (x, y); the camera follows.
    void SetPosition(double x, double y);
    void SetSightRenderable(const std::string& name);

    // The player's statuses are mended by its own frame step; its death is
    // the dying sequence that a negative health starts.
    void Die() override {}
    // The player lives on at 0 health: the hit that takes it below 0 kills
    // (true, once). A landed blow raises "PlayerHurt"; every blow the living
    // player takes, landed or not, is heard.
    bool Hurt(int damage) override;
    // "PlayerHurt" with the health afterwards, also when nothing changed;
    // nothing once the player is dead or dying.
    void Heal(int amount) override;
    // A ration: 10 more health, past the maximum; as Heal otherwise.
    void EatRation();
    // Bind and sleep hits bring their status and cost 1 health; every
    // other kind its amount.
    int ApplyResistance(const class_::HitPayload& hit) override;

    // A shot of the weapon in hand at angle degrees (see player_fire.cpp).
    void FireGun(double angle);
    // Faces where MoveDir heads: the larger axis decides, and a step under
    // 0.001 leaves the facing as it is.
    void FaceMoveDir();
    // The knife along the facing; nothing while the shot cooldown runs.
    void Stab();
    // Shows an action pose; one that moves holds the player until it ends.
    void SetActionPose(const std::string& pose);
    // Walking or shooting gives away a fake death: the player's label comes
    // back and a fake "dying" gives way at once.
    void EndHiding();
    // The selected grenade thrown at the world point (tx, ty).
    void ThrowGrenade(double tx, double ty);

    // First free place wins: the hand, the second slot, the inventory.
    bool AddFirearm(tools::firearms::Firearm f);
    bool AddDevice(tools::devices::Device d);
    // A reward or pickup of this bonus code; false when there was no room
    // or the weapon had the upgrade already.
    bool AddBonus(int code, const std::any& payload);

    // The resting or moving pose for the player's state; an action pose
    // that may not be interrupted stays unless forced.
    void UpdateAnimation(bool force);
    // The animation compound (the status record's), made by NewPlayer.
    std::shared_ptr<zarn::render::Compound> Animation() { return GetEffected().Animation(); }

    // For the HUD: the keycard, the selected grenade's and the weapon in
    // hand's icons. An empty slot gives the transparent 1 x 1 sprite.
    std::shared_ptr<zarn::render::Modifiable> GetKeycardRenderable() const;
    std::shared_ptr<zarn::render::Modifiable> GetGrenadeIcon() const;
    std::shared_ptr<zarn::render::Modifiable> GetFirearmIcon() const;

    // The kit. Reads return copies; the scenes load the stored kit through
    // the setters.
    tools::firearms::Firearm GetFirearm(int slot) const;
    void SetFirearm(int slot, tools::firearms::Firearm f);
    tools::devices::Device GetDevice(int slot) const;
    void SetDevice(int slot, tools::devices::Device d);
    // Changes the device in the slot in one step against every other change
    // made through here: the battery drain, the Q key and the inventory's
    // swaps never lose each other's work. fn may play sounds and raise
    // events; it must not call back into the kit's device setters.
    void UpdateDevice(int slot, const std::function<void(tools::devices::Device&)>& fn);
    // As UpdateDevice, over both device slots in one step: the inventory's
    // swaps and drops move a device from one slot to the other.
    void UpdateDevices(const std::function<void(std::array<tools::devices::Device, 2>&)>& fn);
    // Changes both firearm slots in one step; fn runs holding the kit's
    // lock, so it only rearranges the values.
    void UpdateFirearms(const std::function<void(std::array<tools::firearms::Firearm, 2>&)>& fn);
    tools::grenades::Grenade GetGrenade(int slot) const;
    void SetGrenade(int slot, tools::grenades::Grenade g);
    ToolPickup GetPickup(int slot) const;
    void SetPickup(int slot, ToolPickup p);
    // Empties the slot (the empty device), answering what it held.
    ToolPickup TakePickup(int slot);
    tools::firearms::Firearm GetKnife() const;

    // The count of a slot, and the whole row as the inventory draws it.
    int Ammo(int slot) const;
    void SetAmmo(int slot, int count);
    tools::firearms::AmmoSlots AmmoSnapshot() const;
    const std::shared_ptr<AmmoCounters>& Ammos() const { return ammos_; }

    // The selected grenade slot; a value outside 0..3 is refused.
    int CurGrenade() const { return curGrenade_.load(); }
    bool SetCurGrenade(int slot);

    std::shared_ptr<zarn::render::Compound> Sight() const { return sight_; }
    const PlayerSounds& Sounds() const { return sounds_; }
    const std::shared_ptr<const zarn::event::BindingSet>& Modes() const { return modes_; }
    // Switches the player's handlers to a mode of Modes() ("Normal",
    // "InventoryOn", "Pause"); once dying, the player stays in "Dying"
    // whatever is asked. Every switch goes through here, so two switches
    // from different tasks land in the order they were made.
    void EnterMode(const std::string& mode);
    // The mode last entered; empty before the first (the rappel).
    std::string Mode() const;
    // "Pause" on true, back to the mode the pause began in on false; the
    // animation holds while paused. While dying only the animation holds.
    void SetPaused(bool paused);
    // Enters "Dying" for good; true for the one call that did.
    bool StartDying();
    bool Dying() const;
    // The inventory screen over this player's kit (player_inventory.h).
    InventoryScreen& Inventory() { return inventory_; }
    // The rope and helicopter of the player's rappel; none before it starts.
    RappelProps Rappel() const;
    void SetRappel(RappelProps props);

    // Set by the level exit and the death modal; they never go back.
    std::atomic<bool> LevelComplete{false};
    std::atomic<bool> Dead{false};

    std::atomic<bool> stopMovingX{false};
    std::atomic<bool> stopMovingY{false};
    std::atomic<bool> moving{false};
    std::atomic<bool> canMove{true};
    std::atomic<bool> aimMode{false};
    std::atomic<bool> crawling{false};
    std::atomic<bool> pickupThisFrame{false};
    // From a fake-death pill's use until its "dead" pose.
    std::atomic<bool> fakeDying{false};
    // Set by the first end of "dying" that shows the "dead" pose.
    std::atomic<bool> deadPosed{false};
    std::atomic<double> overlapX{0};
    std::atomic<double> overlapY{0};
    // Logic frames until the next shot.
    std::atomic<int> shootCooldown{0};
    // 0 none, 1 green, 2 blue, 3 yellow, 4 purple.
    std::atomic<int> Keycard{0};
    // 0 before the rappel, 100 down to 1 while descending, -1 landed.
    std::atomic<int> rappelStep{0};
    // Sleep and stun as the frame step last logged them (bit 0 slept, bit 1
    // stunned), so the log gets a line per change, not one per frame.
    std::atomic<int> statusLogged{0};
    // Serialises collecting pickups: one per logic frame.
    std::mutex pickupLock;

private:
    friend zarn::Result<std::shared_ptr<Player>> NewPlayer(std::shared_ptr<zarn::rng::Source> random);

    // Where AddFirearm and AddDevice put an item; called holding kitMutex_.
    bool placeInInventory(ToolPickup item);

    // Draws for the weapons that bonus codes hand out.
    std::shared_ptr<zarn::rng::Source> random_;
    // The player's own generator for the jitter of its shots, derived from
    // random_ when the player is made.
    std::shared_ptr<zarn::rng::LockedGenerator> aim_;
    std::shared_ptr<const zarn::event::BindingSet> modes_;
    std::shared_ptr<zarn::render::Compound> sight_;
    mutable std::mutex rappelMutex_;
    RappelProps rappel_;
    PlayerSounds sounds_;
    std::shared_ptr<AmmoCounters> ammos_ = std::make_shared<AmmoCounters>();
    std::atomic<int> curGrenade_{0};

    // Serialises mode switches; guards mode_ and pausedFrom_. dying_ is set
    // under it too, and read without it.
    mutable std::mutex modeMutex_;
    std::string mode_;
    std::string pausedFrom_;
    std::atomic<bool> dying_{false};

    // Held across the read, change and write of UpdateDevice; kitMutex_
    // stays free for readers meanwhile.
    std::mutex deviceUseMutex_;
    mutable std::mutex kitMutex_;
    std::array<tools::grenades::Grenade, 4> grenades_;
    std::array<tools::firearms::Firearm, 2> firearms_;
    tools::firearms::Firearm knife_;
    std::array<tools::devices::Device, 2> devices_;
    std::array<ToolPickup, 5> pickups_;

    InventoryScreen inventory_;
};

// A new player at (0, 16), hanging in the "rappeling" pose with no controls
// until its rappel lands, with 100 health, the knife, the sight overlay
// sized to the configured screen and its sound channels. Weapons it is
// handed later draw from random (the scene's generator). Missing player
// sheets are an error.
zarn::Result<std::shared_ptr<Player>> NewPlayer(std::shared_ptr<zarn::rng::Source> random);

}  // namespace characters
