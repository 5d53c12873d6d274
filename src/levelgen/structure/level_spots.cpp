/*
 * Decides what goes on the spots rooms offer. encoderList flattens the EncodersNeeded map into
 * doodad indices in ascending index order. useSpots hands those out from the back over the encoder
 * spots and spreads any leftovers over the whole level. requireAnItem and shuffleSpots then adjust
 * the item spots useSpots returned.
 */
#include "structure/level_spots.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "zarn/dlog/dlog.h"

namespace structure {

namespace {

// Covers the single cell at p, with end coordinates one past it.
DoodadRectangle OneCell(const Point& p, int doodad, bool upperWall) {
    return DoodadRectangle{{p.X, p.Y, p.X + 1, p.Y + 1}, 1, doodad, upperWall};
}

}  // namespace

std::vector<int> encoderList(const EncodersNeeded& needed, int roomCount) {
    std::vector<int> list;
    for (const auto& [index, use] : needed) {
        if (use == EncoderForRoom) {
            // A locked room's keycard gets two copies, whatever the room count.
            list.insert(list.end(), 2, index);
        } else if (use == EncoderForExit) {
            // Example: 12 rooms give max(2, 3) = 3 encoders for the exit's keycard, and 7 rooms
            // still give 2.
            const int exitEncoderCount = std::max(2, roomCount / 4);
            zarn::dlog::Info(exitEncoderCount, "Encoder lists populated");
            list.insert(list.end(), static_cast<std::size_t>(exitEncoderCount), index);
        }
    }
    return list;
}

SpotUse useSpots(const std::map<int, std::vector<Point>>& pointsOfInterest, std::vector<int> encoders, int width,
                 int height, zarn::rng::Source& source) {
    SpotUse use;
    for (const auto& [kind, points] : pointsOfInterest) {
        for (const Point& p : points) {
            switch (kind) {
                case EncoderSpot: {
                    // The random index is drawn before the list is checked, so every encoder spot
                    // uses one draw even when the list supplies the encoder.
                    int encoder = FirstEncoderDoodad + static_cast<int>(source.Intn(4));
                    if (!encoders.empty()) {
                        // Taken from the back of an ascending list, so the highest index goes to
                        // the first spot.
                        encoder = encoders.back();
                        encoders.pop_back();
                    }
                    use.roomOverlays.push_back(OneCell(p, encoder, true));
                    break;
                }
                case HealthSpot:
                    use.roomOverlays.push_back(OneCell(p, HealthPickupDoodad, false));
                    break;
                case RequiredItemSpot:
                    use.neededGoodyPoints.push_back(p);
                    break;
                case OptionalItemSpot:
                    use.wantedGoodyPoints.push_back(p);
                    break;
                default:
                    break;
            }
        }
    }
    // Encoders no spot took get a rectangle over the whole level, so they can stand anywhere in
    // it.
    for (int encoder : encoders) use.roomOverlays.push_back(DoodadRectangle{{0, 0, width, height}, 1, encoder, true});
    return use;
}

void requireAnItem(SpotUse& use) {
    // Nothing changes if a required spot already exists or there are no optional spots.
    if (!use.neededGoodyPoints.empty() || use.wantedGoodyPoints.empty()) return;
    zarn::dlog::Info("No needed goodies.");
    use.neededGoodyPoints.push_back(use.wantedGoodyPoints.front());
    use.wantedGoodyPoints.erase(use.wantedGoodyPoints.begin());
}

void shuffleSpots(std::vector<Point>& spots, zarn::rng::Source& source) {
    const auto count = static_cast<std::int64_t>(spots.size());
    for (std::int64_t i = 0; i < count; ++i) {
        // Example with three spots: i 0 swaps with one of spots 0 to 2, i 1 with 0 or 1, and i 2
        // with 0. An empty list makes no draws.
        std::swap(spots[static_cast<std::size_t>(i)], spots[static_cast<std::size_t>(source.Intn(count - i))]);
    }
}

}  // namespace structure
