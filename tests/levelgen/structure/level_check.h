#pragma once

#include <string>
#include <vector>

#include "structure/generate_level.h"

// Playability checks of a generated level, shared by the level tests.
namespace structure::testing {

// The identifiers of every layer, 0 where no tile or no picture, then the
// path weights: one text that two equal levels share exactly.
std::string LevelText(const GeneratedLevel& made);

// The first problem found, or empty. Rooms overlap; a cell of the start
// room, a patrol node, a pickup, a door, an encoder or the level end
// outside the walkable component of the player's start; no encoder of the
// exit's keycard reachable without that keycard; a room's wall opened
// beside its floor; an encoder on a locked room's wall; a locked room the
// player, starting with playerKeycard, never gets into holding one keycard
// at a time.
std::vector<std::string> PlayabilityProblems(const GeneratedLevel& made, int playerKeycard = 0);

}  // namespace structure::testing
