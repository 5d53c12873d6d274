#pragma once

#include <ostream>

#include "structure/generate_level.h"

namespace leveldump {

// The level as JSON: the keycard it was asked with, the encoders of each
// keycard it planned, cells, collision labels, path weights, start, rooms,
// patrol nodes, planned enemies (kind, first cell, route), pickups, doors, encoders, every collision box (with its
// owner: "wall", "crate", "entity" or "none") and the level-end boxes. A
// hub has no weights, rooms or pickups, and its walls are not told apart.
void WriteJSON(std::ostream& out, const structure::GeneratedLevel& made);

}  // namespace leveldump
