/*
 * Turns room type numbers into built rooms and blocks. GetRoomOfType is the single dispatcher. It
 * sends types 11 to 32 through singleRoomMap via getSpecificRoom, types above 36 to
 * GetLevelChunks, and 33 to 35 to the weight tables. The remaining types go through a boss-climate
 * check and then a switch. The weight tables also name types outside 11 to 32 (8, 9 and chunk 38),
 * so a weighted pick re-enters GetRoomOfType or a chunk builder. GetRoomOfType and GetLevelChunks
 * hand off only across disjoint type ranges, so the two never loop.
 */
#include "structure/catalogue.h"

#include "structure/chemical_rooms.h"
#include "structure/chunk_blocks.h"
#include "structure/keyed_rooms.h"
#include "structure/level_rooms.h"
#include "structure/shaped_rooms.h"
#include "structure/storage_rooms.h"
#include "zarn/alg/choose.h"
#include "zarn/dlog/dlog.h"

namespace structure {

// Key 9 reaches case 9 of GetRoomOfType and builds getRandLargeRoom, or a random normal room in
// the boss climate.
const std::map<int, double> largeRoomPercents = {{20, 0.75}, {23, 0.5}, {14, 0.5}, {27, 0.25}, {9, 0.4}};
// Key 38 is a chunk, so a normal-room pick can yield the two-room trough goody through
// GetLevelChunks; key 11 at 0.001 makes the placement room rare.
const std::map<int, double> normalRoomPercents = {{11, 0.001}, {22, 0.7}, {21, 0.6}, {38, 0.6},
                                                  {12, 1.0},   {13, 1.0}, {8, 1.0}};
const std::map<int, double> smallRoomPercents = {{19, 1.0}, {17, 0.3}, {15, 0.3}};
// Both keys lie in 11 to 32, so the case 4 recursion in GetRoomOfType ends at its first range
// check.
const std::map<int, double> utilitiesPercents = {{19, 1.0}, {11, 0.001}};

// Holds 8, 9 and every type from 11 to 32, so the range check in GetRoomOfType never reaches the
// error branch of getSpecificRoom.
const std::map<int, RoomBuilder> singleRoomMap = {
    {8, getRandNormalRoom},    {9, getRandLargeRoom},    {11, getPlacementRoom},   {12, getTRoom},
    {13, getLRoom},            {14, getOpenRoom},        {15, getGoodyRoom},       {16, getGoodyClosetRoom},
    {17, getEncoderRoom},      {18, getEncoderSquare},   {19, getSupplyCloset},    {20, getWarehouse},
    {21, getWindingRoom},      {22, getParallelRoom},    {23, getDistillRoom},     {24, getOiledTroughRoom},
    {25, getProvingFloor},     {26, getWaterFontRoom},   {27, getSmelterRoom},     {28, getOilFlowRoom},
    {29, getEntranceRoom},     {30, getBossScreenRoom},  {31, getExitRoom},        {32, getTerminalRoom},
};

namespace {

// Type 6: mostly L rooms, now and then a T room.
const std::map<int, double> cornerRoomPercents = {{12, 0.05}, {13, 0.95}};

// The climate of the boss levels.
constexpr int bossClimate = 2;

}  // namespace

Room getSpecificRoom(int rType, zarn::rng::Source& source) {
    const auto builder = singleRoomMap.find(rType);
    if (builder == singleRoomMap.end()) {
        zarn::dlog::Error("Room type not found ", rType);
        return {};
    }
    return builder->second(source);
}

RoomBlock getLargeRoom(int climate, zarn::rng::Source& source) {
    return GetRoomOfType(zarn::alg::CumWeightedFromMap(largeRoomPercents, source), climate, source);
}

RoomBlock getNormalRoom(int climate, zarn::rng::Source& source) {
    return GetRoomOfType(zarn::alg::CumWeightedFromMap(normalRoomPercents, source), climate, source);
}

RoomBlock getSmallRoom(int climate, zarn::rng::Source& source) {
    return GetRoomOfType(zarn::alg::CumWeightedFromMap(smallRoomPercents, source), climate, source);
}

RoomBlock GetRoomOfType(int rType, int climate, zarn::rng::Source& source) {
    // Drawn on every call, even when the chosen branch ignores it, so each call takes one value
    // from source before any builder runs; moving this draw changes every level built from the
    // same source state.
    const double r = source.Float64();
    if (rType >= 11 && rType <= 32) return blockOf(getSpecificRoom(rType, source));
    // Type 36 is not above 36 and is not 33 to 35, so it falls through to the final draw.
    if (rType > 36) return GetLevelChunks(rType, climate, source);
    if (rType == 33) return getLargeRoom(climate, source);
    if (rType == 34) return getNormalRoom(climate, source);
    if (rType == 35) return getSmallRoom(climate, source);
    // Checked only after the ranged types, so boss levels still honour requests for 11 to 40;
    // types 8 and 9 here give a random normal room.
    if (climate == bossClimate) {
        if (rType == 1) return blockOf(getBossScreenRoom(source));
        // After logging, falls to the random normal room below instead of returning an empty
        // block.
        if (rType == 2) zarn::dlog::Error("Boss level does not have an exit this should not have happened");
        return blockOf(getRandNormalRoom(source));
    }
    switch (rType) {
        case 1:
            return blockOf(getEntranceRoom(source));
        case 2:
            return blockOf(getExitRoom(source));
        case 4:
            // Recurses with type 19 or 11, which draws a second r inside.
            return GetRoomOfType(zarn::alg::CumWeightedFromMap(utilitiesPercents, source), climate, source);
        case 5:
            // Shares r with the final draw: r = 0.15 gives a warehouse, r = 0.6 a centreless room.
            return blockOf(r < 0.2 ? getWarehouse(source) : getCenterless(source));
        case 6:
            return blockOf(getSpecificRoom(zarn::alg::CumWeightedFromMap(cornerRoomPercents, source), source));
        case 7:
            return blockOf(getSpecificRoom(26, source));
        case 8:
        case 9:
            // The weight tables name these types: they build their random
            // rooms here as in the boss levels, rather than drawing again.
            return blockOf(getSpecificRoom(rType, source));
        default:
            break;
    }
    // Types 0, 3, 10, 36 and negatives land here: r below 0.3 gives large, below 0.8 normal,
    // otherwise small, so r = 0.5 gives a normal room.
    if (r < 0.3) return getLargeRoom(climate, source);
    if (r < 0.8) return getNormalRoom(climate, source);
    return getSmallRoom(climate, source);
}

RoomBlock GetLevelChunks(int rType, int climate, zarn::rng::Source& source) {
    switch (rType) {
        case 37:
            return getGoodyBlock(climate, source);
        case 38:
            return getTroughGoody(climate, source);
        case 39:
            return getStorageBlock(climate, source);
        case 40:
            return encodedBlock(climate, source);
        default:
            break;
    }
    if (rType > 36) {
        zarn::dlog::Error("Chunk not found ", rType);
        return {};
    }
    return GetRoomOfType(rType, climate, source);
}

}  // namespace structure
