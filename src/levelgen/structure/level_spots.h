#pragma once

#include <map>
#include <vector>

#include "structure/level_exit.h"
#include "structure/point.h"
#include "structure/room.h"
#include "zarn/rng/rng.h"

// The spots rooms offer for encoders, health pickups and items, turned into
// what the level places on them.
namespace structure {

// Spot kinds of a room's DoodadPoints.
inline constexpr int EncoderSpot = 0;
inline constexpr int HealthSpot = 2;
inline constexpr int RequiredItemSpot = 3;
inline constexpr int OptionalItemSpot = 4;

// The doodad kind of the health pickup, and of the first encoder (keycard 1).
inline constexpr int HealthPickupDoodad = 6;
inline constexpr int FirstEncoderDoodad = 8;

// The encoders to place, by doodad index: two for each locked room's
// keycard, and for the exit's max(2, rooms / 4), in index order.
std::vector<int> encoderList(const EncodersNeeded& needed, int roomCount);

// What the spots give: rectangles to fill with doodads, in order, and the
// item spots.
struct SpotUse {
    std::vector<DoodadRectangle> roomOverlays;
    std::vector<Point> neededGoodyPoints;
    std::vector<Point> wantedGoodyPoints;
};

// Spots by kind, in kind order: an encoder spot takes the last encoder of
// the list (a random one when the list is used up), a health spot a health
// pickup; item spots are handed back. Each encoder still in the list then
// gets the whole width x height level to stand anywhere in.
SpotUse useSpots(const std::map<int, std::vector<Point>>& pointsOfInterest, std::vector<int> encoders, int width,
                 int height, zarn::rng::Source& source);

// With no required item spot but optional ones, the first optional spot
// becomes required, so that a level always holds at least one item.
void requireAnItem(SpotUse& use);

// Reorders the optional item spots: spot i changes places with a spot drawn
// from the first count - i.
void shuffleSpots(std::vector<Point>& spots, zarn::rng::Source& source);

}  // namespace structure
