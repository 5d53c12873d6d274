#pragma once

#include <array>
#include <string>

#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

// The six statuses an actor's status record switches, with what shows and
// announces each: a tint of the actor's animation and an event, without
// payload, on the actor's identifier when it starts and when it stops.
namespace characters {

// In the order the frame step decides them.
enum class Status { Wet, OnFire, Oiled, Sorviked, Stunned, Slept };

inline constexpr std::array<Status, 6> AllStatuses{Status::Wet,      Status::OnFire,  Status::Oiled,
                                                   Status::Sorviked, Status::Stunned, Status::Slept};

// The colour a status tints its actor with: red, green, blue, alpha.
zarn::render::Color StatusColor(Status s);

// The tints, each made once from its colour with the engine's colour blend.
const zarn::render::Modification& ModWet();
const zarn::render::Modification& ModOnFire();
const zarn::render::Modification& ModOiled();
const zarn::render::Modification& ModSorviked();
const zarn::render::Modification& ModStunned();
const zarn::render::Modification& ModSlept();
const zarn::render::Modification& StatusTint(Status s);

// "WetStart", "FireStart", "OilStart", "SorvikStart", "StunStart",
// "SleepStart", and the "...Stop" events.
const std::string& StartEvent(Status s);
const std::string& StopEvent(Status s);

}  // namespace characters
