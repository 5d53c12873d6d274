#include "tile/tile_types.h"

#include <memory>

#include "tile/basic_tile.h"
#include "tile/collision_tile.h"
#include "tile/door_tile.h"
#include "tile/ids.h"
#include "tile/rotator_tile.h"

namespace tile {

const std::map<int, TileType>& TileTypes() {
    static const std::map<int, TileType> types = {
        {Blocked, {std::make_shared<BasicTile>(), 100000}},
        {TallDoor, {std::make_shared<DoorTile>(), 5}},
        {SideDoor, {std::make_shared<DoorTile>(), 5}},
        {SideDoorMirrored, {std::make_shared<DoorTile>(), 5}},
        {Water, {std::make_shared<WaterTile>(), 10}},
        {Oil, {std::make_shared<OilTile>(), 50}},
        {Sorvik, {std::make_shared<SorvikTile>(), 100}},
        {Fire, {std::make_shared<FireTile>(), 100}},
        // Templates write sinks into their floor; without an entry here the
        // cell would only show the sink's picture and never swallow a stream.
        {Sink, {std::make_shared<SinkTile>(), 0}},
        {Rotator, {std::make_shared<RotatorTile>(), 0}},
    };
    return types;
}

}  // namespace tile
