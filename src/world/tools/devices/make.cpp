/*
 * Builds the six devices from one trait record. Make fills a Device with full charge, a 32 by 32
 * colour-box icon, the sounds looked up by name and the on action, plus a no-op off action that
 * the goggle makers then replace. The actions come from three small factories: goggle switches
 * that set Active, raise the event with a flag and feed the wear statistic; bare announcements;
 * and announcements that also count a statistic. The IR goggles write their own on and off actions
 * so that they can also set IR_IN_USE.
 */
#include "tools/devices/make.h"

#include <optional>
#include <string>
#include <utility>

#include "class/registries.h"
#include "stat/trigger.h"
#include "zarn/audio/cache.h"
#include "zarn/event/bus.h"
#include "zarn/render/boxes.h"

namespace tools::devices {

namespace {

// With FullCharge 10000 this gives each one-shot device five uses.
constexpr int kOneShotUsage = 2000;

// The cached sound of that name through the game's sound font; none when it
// is not loaded yet.
std::optional<zarn::audio::Audio> Sound(const char* name) {
    // A null name, used where the traits have no sound, gives none without a lookup.
    if (!name) return std::nullopt;
    auto data = zarn::audio::GetSounds({name});
    // None both when the lookup fails and when its first entry is empty.
    if (!data || !data->front()) return std::nullopt;
    return zarn::audio::Audio{.Data = data->front(), .F = class_::SoundFont("game")};
}

struct DeviceTraits {
    const char* name;
    zarn::render::Color icon;
    const char* desc;
    bool battery;
    const char* onSound;
    const char* offSound;
    DeviceAction activate;
};

Device Make(DeviceTraits s) {
    Device d;
    d.Name = s.name;
    d.Icon = zarn::render::NewColorBox(32, 32, s.icon);
    d.Ammo = FullCharge;
    d.Desc = s.desc;
    d.activate = std::move(s.activate);
    // A no-op keeps the action callable; the goggle makers overwrite it.
    d.deactivate = [](Device&) {};
    d.HasBattery = s.battery;
    // Battery devices have no fixed cost per use, so their Usage is 0; each one-shot use takes
    // kOneShotUsage.
    d.Usage = s.battery ? 0 : kOneShotUsage;
    d.activateSound = Sound(s.onSound);
    d.deactivateSound = Sound(s.offSound);
    return d;
}

// A pair of goggles raises its event with true when switched on and false
// when switched off, and times how long goggles are worn.
DeviceAction SwitchGoggles(std::string event, bool on) {
    return [event = std::move(event), on](Device& d) {
        d.Active = on;
        zarn::event::Trigger(event, on);
        // Both goggle kinds feed the same GogglesOn statistic; the IR goggles do it through
        // TriggerOn and TriggerOff.
        stat_::TriggerTimed("GogglesOn", on);
    };
}

// A one-shot device only announces its use.
DeviceAction Announce(std::string event) {
    return [event = std::move(event)](Device&) { zarn::event::Trigger(event); };
}

DeviceAction AnnounceAndCount(std::string event, std::string statistic) {
    return [event = std::move(event), statistic = std::move(statistic)](Device&) {
        zarn::event::Trigger(event);
        stat_::Inc(statistic);
    };
}

}  // namespace

Device NewNVGoggles() {
    Device d = Make({"NV Goggles", {0, 255, 50, 255}, "Night-Vision Goggles. Extends how far you can see.", true,
                     "Powerup_1.wav", "Powerdown_1.wav", SwitchGoggles("NVGoggles", true)});
    // Make takes only the on action, so the off switch is set afterwards.
    d.deactivate = SwitchGoggles("NVGoggles", false);
    return d;
}

Device NewIRGoggles() {
    Device d = Make({"IR Goggles", {255, 50, 0, 255}, "Infra-red Goggles that make distant heat sources visible.",
                     true, "Powerup_1.wav", "Powerdown_1.wav", [](Device& g) {
                         g.Active = true;
                         zarn::event::Trigger("IRGoggles", true);
                         // The flag is set together with the on event, and the off action clears
                         // it before raising the off event.
                         IR_IN_USE = true;
                         stat_::TriggerOn("GogglesOn");
                     }});
    d.deactivate = [](Device& g) {
        IR_IN_USE = false;
        g.Active = false;
        zarn::event::Trigger("IRGoggles", false);
        stat_::TriggerOff("GogglesOn");
    };
    return d;
}

Device NewPortableCover() {
    return Make({"Portable Cover", {40, 50, 60, 255}, "A fast-deploying shield that can absorb incoming fire.", false,
                 "Bounce_1.wav", nullptr, Announce("CoverPlaced")});
}

// Rations have neither sound, so using them plays nothing; it only raises RationUsed and counts
// "Ration".
Device NewRations() {
    return Make({"Rations", {200, 255, 255, 255}, "Use for a health boost. (Used automatically before death)", false,
                 nullptr, nullptr, AnnounceAndCount("RationUsed", "Ration")});
}

Device NewFakeDeathPill() {
    return Make({"FDP", {255, 50, 50, 255},
                 "A pill hidden in your teeth that induces a state mistakable for death.", false, nullptr, nullptr,
                 AnnounceAndCount("FDPUsed", "DeathFaked")});
}

Device NewHologramProjector() {
    return Make({"Hologram Projector", {255, 50, 255, 255},
                 "A device that, when placed, puts up a holographic distraction.", false, "Powerup_2.wav", nullptr,
                 Announce("ProjectorPlaced")});
}

}  // namespace tools::devices
