#pragma once

#include <map>

#include "structure/room.h"
#include "structure/room_block.h"
#include "zarn/rng/rng.h"

// Rooms asked for by room type. Types: 1 entrance, 2 exit, 4 a utility room,
// 5 warehouse or centreless room, 6 T or L room, 7 water font, 8 and 9 the
// random normal and large rooms, 11 to 32 one builder each (singleRoomMap),
// 33 to 35 a large, normal or small room drawn by weight, 37 to 40 chunks of
// several rooms; any other type is a large, normal or small room by one draw.
//
//   structure::RoomBlock exit = structure::GetRoomOfType(2, climate, source);
//   if (block.isEmpty()) ...   // only for a chunk type above 40
namespace structure {

// Room type to weight, for the weighted picks.
extern const std::map<int, double> largeRoomPercents;
extern const std::map<int, double> normalRoomPercents;
extern const std::map<int, double> smallRoomPercents;
extern const std::map<int, double> utilitiesPercents;

using RoomBuilder = Room (*)(zarn::rng::Source&);
// The builders of types 8, 9 and 11 to 32.
extern const std::map<int, RoomBuilder> singleRoomMap;

// A block for a room type in a climate (0, 1, or 2 for the boss levels,
// which have no exit room and build random normal rooms for most types).
// Requests never fail; a chunk type above 40 logs an error and gives an
// empty block.
RoomBlock GetRoomOfType(int rType, int climate, zarn::rng::Source& source);
// The chunk of types 37 to 40; other types above 36 log an error and give
// an empty block, and types up to 36 are GetRoomOfType's.
RoomBlock GetLevelChunks(int rType, int climate, zarn::rng::Source& source);

// The room of singleRoomMap; a type it lacks logs an error and gives an
// empty room (no cells).
Room getSpecificRoom(int rType, zarn::rng::Source& source);

// A room of the type drawn from the respective weight table.
RoomBlock getLargeRoom(int climate, zarn::rng::Source& source);
RoomBlock getNormalRoom(int climate, zarn::rng::Source& source);
RoomBlock getSmallRoom(int climate, zarn::rng::Source& source);

}  // namespace structure
