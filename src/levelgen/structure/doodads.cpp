/*
 * Places a room's doodads into the level's layers and records their cost in the path weights.
 * PlaceDoodads has rectWeights build a flat weight vector over the rectangle and picks cells with
 * UniqueChooseX. It then takes one of three ways: wall doodads on layer 3 above floor, multi-cell
 * doodads as an anchor plus invisible part tiles, or single tiles on layer 1. InvalidCollisionTile
 * decides where a layer-1 doodad may stand.
 */
#include "structure/doodads.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "structure/doodad_tables.h"
#include "structure/neighbours.h"
#include "tile/basic_tile.h"
#include "tile/ids.h"
#include "zarn/alg/choose.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace {

// Out-of-range cells yield a static empty pointer, so callers may probe any neighbour without
// their own bounds check.
const tile::TilePtr& at(const Level& l, int layer, int x, int y) {
    static const tile::TilePtr none;
    const TileLayer& cells = l[static_cast<std::size_t>(layer)];
    if (x < 0 || y < 0 || x >= static_cast<int>(cells.size()) || y >= static_cast<int>(cells[x].size())) return none;
    return cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

bool isDoor(const tile::TilePtr& t) {
    if (!t) return false;
    const int id = t->Id();
    return id == tile::TallDoor || id == tile::SideDoor || id == tile::SideDoorMirrored;
}

// Flag 1, the neighbour offset (0, -1): floor lies right below the cell.
constexpr std::size_t kFloorBelow = 1;
static_assert(xyMods[kFloorBelow] == Point{0, -1});

bool floorBelow(const WallGrid& walls, int x, int y) {
    if (x < 0 || y < 0 || x >= static_cast<int>(walls.size()) || y >= static_cast<int>(walls[x].size())) return false;
    return walls[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][kFloorBelow];
}

tile::TilePtr newTile(int climate, int id) {
    auto t = std::make_shared<tile::BasicTile>();
    t->AssignRenderable(climate, id);
    return t;
}

void put(Level& l, int layer, int x, int y, tile::TilePtr t) {
    l[static_cast<std::size_t>(layer)][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = std::move(t);
}

void setWeight(Grid& weights, int x, int y, int w) {
    if (inGrid(weights, x, y)) weights[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = w;
}

// The solid parts of a footprint as (column, row offset from the anchor).
struct Part {
    int dx;
    int dy;
};

std::vector<Part> solidParts(const DoodadDesc& desc) {
    std::vector<Part> parts;
    const auto footprint = doodadCollision().find(desc.id);
    if (footprint == doodadCollision().end()) return parts;
    const auto& rows = footprint->second;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // dy = r - height + 1 puts the last row on the anchor: for identifier 22 (height 2)
            // rows 0 and 1 give dy -1 and 0.
            if (rows[r][c]) parts.push_back({static_cast<int>(c), static_cast<int>(r) - desc.height + 1});
        }
    }
    return parts;
}

bool footprintFree(const Level& l, const std::vector<Part>& parts, int x, int y) {
    for (const Part& p : parts) {
        if (InvalidCollisionTile(l, x + p.dx, y + p.dy)) return false;
    }
    return true;
}

// Weights over the room's cells (x x rh + y), 1 for each cell of the
// rectangle that passes `ok`; also the number of such cells.
template <class Ok>
std::vector<double> rectWeights(const DoodadRectangle& rect, int rw, int rh, int& candidates, Ok ok) {
    // The rectangle is half-open and clipped to the room; cell (x, y) sits at x × rh + y, so with
    // rh = 5 cell (2, 3) is entry 13, read back as 13 / 5 = 2 and 13 % 5 = 3.
    std::vector<double> weights(static_cast<std::size_t>(std::max(rw, 0) * std::max(rh, 0)), 0);
    candidates = 0;
    for (int x = rect.minX; x < rect.maxX; ++x) {
        for (int y = rect.minY; y < rect.maxY; ++y) {
            if (x < 0 || y < 0 || x >= rw || y >= rh || !ok(x, y)) continue;
            weights[static_cast<std::size_t>(x * rh + y)] = 1;
            ++candidates;
        }
    }
    return weights;
}

int fitCount(int count, int candidates) {
    if (count <= candidates) return count;
    zarn::dlog::Warn("Rect count not totalweighted", count, candidates);
    return candidates;
}

}  // namespace

// A cell is blocked with no floor, a patrol-node floor, a floor other than the three plain kinds,
// or a tile already on layer 1.
bool InvalidCollisionTile(const Level& l, int x, int y) {
    const tile::TilePtr& floor = at(l, 0, x, y);
    if (tile::IsNil(floor) || floor->IsPatrolNode()) return true;
    const int id = floor->Id();
    if (id != tile::Floor && id != tile::FloorVariant1 && id != tile::CrawlFloor) return true;
    return at(l, 1, x, y) != nullptr;
}

int PlaceDoodads(Level& l, const DoodadRectangle& rect, int rx, int ry, int rw, int rh, int climate,
                 Grid& pathWeights, int pathWeight, const WallGrid& walls, zarn::rng::Source& source) {
    const DoodadDesc desc = DescriptionOf(climate, rect.doodadType);
    // An unknown climate or index gives identifier 0, so nothing is placed.
    if (desc.id == 0) return 0;
    int candidates = 0;
    int placed = 0;

    if (rect.upperWall) {
        const auto weights = rectWeights(rect, rw, rh, candidates, [&](int x, int y) {
            const int X = rx + x;
            const int Y = ry + y;
            // Y must be at least 1 because the tile goes one row up, at Y - 1.
            if (Y < 1 || !l.InBounds(X, Y)) return false;
            // Any tile above layer 0 takes the cell, pictured or not: an
            // encoder's tile has no picture (the object spawned for it
            // draws it), and a later encoder must not replace it.
            if (!tile::IsNil(at(l, 0, X, Y)) || at(l, 1, X, Y) || at(l, 3, X, Y - 1)) return false;
            return floorBelow(walls, X, Y) && !isDoor(at(l, 1, X, Y + 1));
        });
        // Negative picks are skipped; each tile goes on layer 3, one row up from the chosen cell.
        for (int i : zarn::alg::UniqueChooseX(weights, rect.count, source)) {
            if (i < 0) continue;
            put(l, 3, rx + i / rh, ry + i % rh - 1, newTile(climate, desc.id));
            ++placed;
        }
        return placed;
    }

    if (desc.width > 1 || desc.height > 1) {
        const std::vector<Part> parts = solidParts(desc);
        const auto weights = rectWeights(rect, rw, rh, candidates, [&](int x, int y) {
            return !InvalidCollisionTile(l, rx + x, ry + y) && footprintFree(l, parts, rx + x, ry + y);
        });
        const int count = fitCount(rect.count, candidates);
        const auto chosen = zarn::alg::UniqueChooseX(weights, count, source);
        zarn::dlog::Verb("doodad of type ", desc);
        for (int i : chosen) {
            if (i < 0) continue;
            const int X = rx + i / rh;
            const int Y = ry + i % rh;
            // An earlier doodad of this rectangle may stand there by now.
            if (!footprintFree(l, parts, X, Y)) continue;
            // Parts carry identifier plus DoodadPartOffset and weigh height × pathWeight, so a
            // four-tall doodad costs four times a single one.
            for (const Part& p : parts) {
                put(l, 1, X + p.dx, Y + p.dy, newTile(climate, desc.id + DoodadPartOffset));
                zarn::dlog::Verb("Placing fake parts of doodad for  ", desc);
                setWeight(pathWeights, X + p.dx, Y + p.dy, desc.height * pathWeight);
            }
            tile::TilePtr anchor = newTile(climate, desc.id);
            // The anchor replaces the part on its own cell (identifiers 18 and 22 have one there,
            // whose weight it keeps) and is shifted by -(height - 1) × 16, -48 for height 4.
            anchor->ShiftPos(0, -(desc.height - 1) * 16.0);
            put(l, 1, X, Y, std::move(anchor));
            ++placed;
        }
        return placed;
    }

    const auto weights =
        rectWeights(rect, rw, rh, candidates, [&](int x, int y) { return !InvalidCollisionTile(l, rx + x, ry + y); });
    const int count = fitCount(rect.count, candidates);
    for (int i : zarn::alg::UniqueChooseX(weights, count, source)) {
        if (i < 0) continue;
        const int X = rx + i / rh;
        const int Y = ry + i % rh;
        // Only solid single doodads raise the path weight.
        ++placed;
        const tile::TilePtr& there = at(l, 1, X, Y);
        if (there && there->Id() == desc.id) continue;
        put(l, 1, X, Y, newTile(climate, desc.id));
        if (desc.solid) setWeight(pathWeights, X, Y, pathWeight);
    }
    return placed;
}

}  // namespace structure
