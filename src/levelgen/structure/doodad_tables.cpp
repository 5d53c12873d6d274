/*
 * Holds the static doodad tables: descriptions by climate and doodad index, their inverse by tile
 * identifier, the collision shapes of multi-cell doodads and a spawn function per identifier. Each
 * is a function-local static built on first use. doodadIndex is derived from doodadDescriptions,
 * so the two always agree.
 */
#include "structure/doodad_tables.h"

#include <ostream>

#include "structure/spawn.h"
#include "zarn/dlog/dlog.h"

namespace structure {

std::ostream& operator<<(std::ostream& out, const DoodadDesc& d) {
    // noboolalpha is set again afterwards, so later booleans on the stream print as numbers
    // whatever the earlier setting.
    return out << std::boolalpha << '{' << d.id << ' ' << d.pickup << ' ' << d.solid << ' ' << d.destructible << ' '
               << d.width << ' ' << d.height << '}' << std::noboolalpha;
}

namespace {

// Fields in order: identifier, pickup, solid, destructible, width, height; index 2 is identifier
// 18, two wide and four tall. Index 6 is the only entry that depends on the climate.
std::map<int, DoodadDesc> climateTable(bool healthSolid) {
    return {
        {0, {25, false, true, false, 1, 1}},  {1, {26, false, true, false, 1, 1}},
        {2, {18, false, true, false, 2, 4}},  {3, {22, false, true, false, 2, 2}},
        {4, {19, false, false, false, 4, 2}}, {5, {20, false, false, false, 1, 1}},
        {6, {23, true, healthSolid, false, 1, 1}},
        {8, {27, false, true, false, 1, 1}},  {9, {28, false, true, false, 1, 1}},
        {10, {29, false, true, false, 1, 1}}, {11, {30, false, true, false, 1, 1}},
        {12, {24, true, true, false, 1, 1}},
    };
}

}  // namespace

const std::map<int, std::map<int, DoodadDesc>>& doodadDescriptions() {
    static const std::map<int, std::map<int, DoodadDesc>> table{{0, climateTable(true)}, {1, climateTable(false)}};
    return table;
}

const std::map<int, std::map<int, int>>& doodadIndex() {
    static const std::map<int, std::map<int, int>> index = [] {
        std::map<int, std::map<int, int>> out;
        for (const auto& [climate, descs] : doodadDescriptions()) {
            // Identifiers are distinct within each table, so no index overwrites another.
            for (const auto& [i, d] : descs) out[climate][d.id] = i;
        }
        return out;
    }();
    return index;
}

DoodadDesc DescriptionOf(int climate, int doodadType) {
    const auto& table = doodadDescriptions();
    const auto inClimate = table.find(climate == 2 ? 0 : climate);
    if (inClimate == table.end()) {
        zarn::dlog::Error("No doodads for climate", climate);
        // A value-initialised description has identifier 0, which PlaceDoodads takes as nothing to
        // place.
        return {};
    }
    const auto desc = inClimate->second.find(doodadType);
    if (desc == inClimate->second.end()) {
        zarn::dlog::Error("No doodad of index", doodadType, "in climate", climate);
        return {};
    }
    return desc->second;
}

const std::map<int, std::vector<std::vector<bool>>>& doodadCollision() {
    // Identifier 18 blocks only its bottom row of two; identifier 22 blocks all four cells of its
    // 2 by 2.
    static const std::map<int, std::vector<std::vector<bool>>> table{
        {18, {{false, false}, {false, false}, {false, false}, {true, true}}},
        {22, {{true, true}, {true, true}}},
    };
    return table;
}

const std::map<int, SpawnFn>& doodadFunctions() {
    static const std::map<int, SpawnFn> table{
        {25, SpawnDestructible("16x16\\crate.png", 50, 0.9, CrateExplode, 5)},
        {26, SpawnDestructible("16x16\\crate2.png", 45, 0.9, CrateExplode, 5)},
        {18, [](int x, int y, zarn::rng::Source&) { TwoWidthSolidDoodad(x, y); }},
        {22, SpawnSpecialDoodad(22, TerminalHit, 0, -16, 32, 16)},
        {19, SpawnScreen()},
        {23, SpawnPickup("16x16\\health_pickup.png", 18)},
        {27, SpawnEncoder(27, EncoderFunc(1))},
        {28, SpawnEncoder(28, EncoderFunc(2))},
        {29, SpawnEncoder(29, EncoderFunc(3))},
        {30, SpawnEncoder(30, EncoderFunc(4))},
        {24, SpawnAmmoPickup()},
    };
    return table;
}

}  // namespace structure
