/*
 * Keeps one table of colour and start and stop event names per status, indexed by the status's
 * enum value, and builds the tints from those colours on first use; every accessor reads from
 * these two function-local tables.
 */
#include "characters/status.h"

#include <cstddef>

#include "zarn/render/color_mods.h"

namespace characters {

namespace {

struct Look {
    zarn::render::Color color;
    std::string start;
    std::string stop;
};

const Look& LookOf(Status s) {
    // Rows follow the enum order Wet, OnFire, Oiled, Sorviked, Stunned, Slept; a reordered enum
    // would pair statuses with the wrong row.
    static const std::array<Look, 6> looks{{
        {{0, 0, 255, 200}, "WetStart", "WetStop"},
        {{255, 0, 0, 200}, "FireStart", "FireStop"},
        {{100, 100, 100, 200}, "OilStart", "OilStop"},
        {{0, 255, 255, 200}, "SorvikStart", "SorvikStop"},
        {{255, 255, 0, 200}, "StunStart", "StunStop"},
        {{255, 0, 255, 200}, "SleepStart", "SleepStop"},
    }};
    return looks[static_cast<std::size_t>(s)];
}

}  // namespace

zarn::render::Color StatusColor(Status s) { return LookOf(s).color; }

const zarn::render::Modification& StatusTint(Status s) {
    // Filled once, on the first call, by walking AllStatuses, so every slot holds the blend of its
    // own status's colour.
    static const std::array<zarn::render::Modification, 6> tints = [] {
        std::array<zarn::render::Modification, 6> made;
        for (const Status each : AllStatuses) {
            made[static_cast<std::size_t>(each)] = zarn::render::ApplyColor(StatusColor(each));
        }
        return made;
    }();
    return tints[static_cast<std::size_t>(s)];
}

// Shortcuts for StatusTint with a fixed status.
const zarn::render::Modification& ModWet() { return StatusTint(Status::Wet); }
const zarn::render::Modification& ModOnFire() { return StatusTint(Status::OnFire); }
const zarn::render::Modification& ModOiled() { return StatusTint(Status::Oiled); }
const zarn::render::Modification& ModSorviked() { return StatusTint(Status::Sorviked); }
const zarn::render::Modification& ModStunned() { return StatusTint(Status::Stunned); }
const zarn::render::Modification& ModSlept() { return StatusTint(Status::Slept); }

const std::string& StartEvent(Status s) { return LookOf(s).start; }
const std::string& StopEvent(Status s) { return LookOf(s).stop; }

}  // namespace characters
