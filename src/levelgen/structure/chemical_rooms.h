#pragma once

#include "structure/room.h"
#include "zarn/rng/rng.h"

// Rooms with chemical emitters whose streams run across the floor.
namespace structure {

// The distillery: an I shape, 34 x 18, with distillers, a water and a sorvik
// stream.
Room getDistillRoom(zarn::rng::Source& source);
// A 9 x 9 room with an oil stream and crates.
Room getOiledTroughRoom(zarn::rng::Source& source);
// A 20 x 13 trapezoid with a water stream.
Room getWaterFontRoom(zarn::rng::Source& source);
// The smelter: 20 x 16 behind a wall with a sink column; fire, oil and water.
Room getSmelterRoom(zarn::rng::Source& source);
// A 16 x 11 trapezoid with two oil streams.
Room getOilFlowRoom(zarn::rng::Source& source);

}  // namespace structure
