/*
 * Adds weapons, devices and rewards to the player's kit and announces what changed. AddBonus first
 * tries the codes that make a new tool or apply an upgrade, then the tables for grenades, healing
 * and ammunition. AddFirearm and AddDevice fill the two hand slots before the inventory, and they
 * raise events only for a tool that lands in a hand slot. The slot arrays change under kitMutex_,
 * while the ammunition counters are atomics added to without it.
 */
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "characters/player.h"
#include "stat/trigger.h"
#include "tools/devices/make.h"
#include "tools/firearms/make.h"
#include "tools/firearms/upgrade.h"
#include "zarn/event/bus.h"
#include "zarn/event/payload.h"

// Taking things in: weapons, devices, and every reward a pickup or a
// finished level hands out by its bonus code.
namespace characters {
namespace {

// What a payload is, for the line that announces a bonus.
std::string PayloadText(const std::any& payload) {
    if (!payload.has_value()) return "<none>";
    if (const auto* f = std::any_cast<tools::firearms::Firearm>(&payload)) return "firearm " + f->Name;
    if (const auto* d = std::any_cast<tools::devices::Device>(&payload)) return "device " + d->Name;
    if (std::any_cast<std::shared_ptr<tools::firearms::Upgrade>>(&payload)) return "upgrade";
    return payload.type().name();
}

// Grenade slots of the starter kit by code: smoke, incendiary, EMP, flash.
std::optional<int> GrenadeSlot(int code) {
    switch (code) {
        case 12: return 3;
        case 13: return 2;
        case 14: return 0;
        case 15: return 1;
        default: return std::nullopt;
    }
}

std::optional<int> HealAmount(int code) {
    // Codes 18 and 19 heal alike, by 20.
    switch (code) {
        case 18:
        case 19: return 20;
        case 20: return 50;
        case 21: return 100;
        default: return std::nullopt;
    }
}

struct AmmoGift {
    int slot;
    int amount;
};

// Codes 23 to 27 give 200 rounds and codes 29 to 33 give 50, each to a single ammunition slot; 28
// is not listed.
std::optional<AmmoGift> AmmoGiftFor(int code) {
    switch (code) {
        case 23: return AmmoGift{1, 200};
        case 24: return AmmoGift{7, 200};
        case 25: return AmmoGift{9, 200};
        case 26: return AmmoGift{10, 200};
        case 27: return AmmoGift{8, 200};
        case 29: return AmmoGift{4, 50};
        case 30: return AmmoGift{2, 50};
        case 31: return AmmoGift{3, 50};
        case 32: return AmmoGift{5, 50};
        case 33: return AmmoGift{6, 50};
        default: return std::nullopt;
    }
}

// Every ammunition reward reports this much gained, whatever it added: the
// statistic counts rewards taken, weighted alike.
constexpr int kAmmoGainedReport = 200;
// Code 34 adds this to every ammunition slot but the first.
constexpr int kMixedAmmo = 5;
constexpr int kGrenadeGift = 2;

}  // namespace

// Takes the first empty inventory slot and returns false when none is empty; its callers here hold
// kitMutex_.
bool Player::placeInInventory(ToolPickup item) {
    for (auto& slot : pickups_) {
        if (slot.IsNil()) {
            slot = std::move(item);
            return true;
        }
    }
    return false;
}

bool Player::AddFirearm(tools::firearms::Firearm f) {
    // Only a firearm that lands in the first hand slot is announced as the weapon in use.
    bool inHand = false;
    {
        std::lock_guard lock(kitMutex_);
        if (firearms_[0].IsNil()) {
            firearms_[0] = std::move(f);
            inHand = true;
        } else if (firearms_[1].IsNil()) {
            firearms_[1] = std::move(f);
        } else if (!placeInInventory(std::move(f))) {
            // Returning inside the locked block skips the pickup statistic when nothing took the
            // firearm.
            return false;
        }
    }
    stat_::Inc("FirearmPickedUp");
    if (inHand) zarn::event::Trigger("ItemUpdate", ItemUpdateWeapon);
    return true;
}

bool Player::AddDevice(tools::devices::Device d) {
    std::optional<int> slot;
    // Read before d is moved into a slot, because the battery event is sent after the lock is
    // released.
    int charge = d.Ammo;
    {
        std::lock_guard lock(kitMutex_);
        if (devices_[0].IsNil()) {
            devices_[0] = std::move(d);
            slot = 0;
        } else if (devices_[1].IsNil()) {
            devices_[1] = std::move(d);
            slot = 1;
        } else if (!placeInInventory(std::move(d))) {
            return false;
        }
    }
    // A device that went to the inventory raises no event.
    if (slot == 0) {
        zarn::event::Trigger("ItemUpdate", ItemUpdateDevice);
        zarn::event::Trigger("DeviceBatteryChange", charge);
    } else if (slot == 1) {
        zarn::event::Trigger("SubDeviceBatteryChange", charge);
    }
    return true;
}

bool Player::AddBonus(int code, const std::any& payload) {
    {
        // The line is built whole, written with one call, then flushed.
        std::ostringstream line;
        line << "Entering AddBonus " << code << ' ' << PayloadText(payload) << '\n';
        std::cout << line.str() << std::flush;
    }
    namespace dev = tools::devices;
    namespace fa = tools::firearms;
    switch (code) {
        case 1: return AddDevice(dev::NewFakeDeathPill());
        case 2: return AddDevice(dev::NewHologramProjector());
        case 3: return AddDevice(dev::NewIRGoggles());
        case 4: return AddDevice(dev::NewNVGoggles());
        case 5: return AddDevice(dev::NewPortableCover());
        case 6: return AddDevice(dev::NewRations());
        // Each new firearm is made with the player's random source.
        case 8: return AddFirearm(fa::NewPistol(*random_));
        case 9: return AddFirearm(fa::NewRifle(*random_));
        case 10: return AddFirearm(fa::NewSpray(*random_));
        case 17: {
            const auto* upgrade = zarn::event::Payload<std::shared_ptr<fa::Upgrade>>(payload);
            // A missing or null upgrade is refused, so the pickup stays where it is.
            if (!upgrade || !*upgrade) return false;
            std::lock_guard lock(kitMutex_);
            // Upgrades go only to the firearm in the first hand slot.
            return firearms_[0].AddUpgrade(**upgrade);
        }
        default: break;
    }

    // Codes that match none of the branches below are still reported as taken.
    bool taken = true;
    if (code == 11) {
        // A tool of another kind, or none, is no tool to take.
        if (const auto* f = std::any_cast<fa::Firearm>(&payload)) taken = AddFirearm(*f);
        else if (const auto* d = std::any_cast<dev::Device>(&payload)) taken = AddDevice(*d);
    } else if (const auto slot = GrenadeSlot(code)) {
        std::lock_guard lock(kitMutex_);
        // Each grenade reward adds two uses to a slot from 0 to 3, as GrenadeSlot gives it.
        grenades_[static_cast<std::size_t>(*slot)].AddUses(kGrenadeGift);
    } else if (const auto amount = HealAmount(code)) {
        Heal(*amount);
    } else if (const auto gift = AmmoGiftFor(code)) {
        (*ammos_)[static_cast<std::size_t>(gift->slot)].fetch_add(gift->amount);
    } else if (code == 34) {
        // Slot 0 is skipped; with kMixedAmmo at 5, every other slot gains 5.
        for (std::size_t s = 1; s < AmmoSlotCount; ++s) (*ammos_)[s].fetch_add(kMixedAmmo);
    }
    // Codes 23 to 27 and every code above 28, 34 included, report 200 gained; the healing and
    // grenade codes report nothing.
    if ((code >= 23 && code <= 27) || code > 28) stat_::Trigger("AmmoGained", kAmmoGainedReport);
    return taken;
}

}  // namespace characters
