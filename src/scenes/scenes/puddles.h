#pragma once

#include <any>
#include <memory>
#include <mutex>

#include "class/payloads.h"
#include "structure/level.h"

// Stains on the level's floor. "TilePlace" lays water (26), oil (27), fire
// (28) or the sorvik chemical (29) on a floor cell, or clears a transient
// stain (0). A cell whose doodad layer holds anything lasting, a puddle
// laid here included, takes nothing more. The events come on dispatch
// tasks of their own, so one lock covers the level's cells: two stains for
// one cell at once make one tile.
namespace scenes {

inline constexpr int PuddleClear = 0;
inline constexpr int PuddleWater = 26;
inline constexpr int PuddleOil = 27;
inline constexpr int PuddleFire = 28;
inline constexpr int PuddleSorvik = 29;

class Puddles {
public:
    explicit Puddles(std::shared_ptr<structure::Level> level);

    // Kind, then x and y in world pixels.
    void Place(const class_::TilePlacePayload& place);
    // Binds "TilePlace" for everyone to Place; the level start calls it.
    static void Bind(std::shared_ptr<Puddles> puddles);

private:
    std::mutex mutex_;
    std::shared_ptr<structure::Level> level_;
};

}  // namespace scenes
