#pragma once

#include <ostream>

#include "structure/generate_level.h"

namespace leveldump {

// The level as JSON: cells, collision labels, path weights, start, rooms,
// patrol nodes, pickups, doors, encoders, every collision box and the
// level-end boxes. A hub has no weights, rooms or pickups.
void WriteJSON(std::ostream& out, const structure::GeneratedLevel& made);

}  // namespace leveldump
