/*
 * Turns the floor flags that markWalls records into wall pieces and corner points. NewWallGrid
 * gives a flag grid shaped like layer 0. markWalls, called for each floor cell, flags every empty
 * in-bounds neighbour with the direction it was reached by. AssignWalls then reads the flags of
 * each empty layer-0 cell twice: first to collect corner points through cornerOf, then to give the
 * cell a crawl wall, a piece from pieceOf, or nothing, with any cap going into layer 2 one row up.
 */
#include "structure/walls.h"

#include <memory>
#include <optional>

#include "structure/neighbours.h"
#include "tile/basic_tile.h"
#include "tile/ids.h"

namespace structure {

namespace {

// The flags of an empty cell named by where the floor lies, seen from it.
struct Floors {
    // Index d is the flag markWalls writes for xyMods[d], so these names hold only while that
    // table lists its offsets in this order.
    explicit Floors(const WallBools& w)
        : belowRight(w[0]), below(w[1]), belowLeft(w[2]), right(w[3]), left(w[4]), aboveRight(w[5]), above(w[6]),
          aboveLeft(w[7]) {}
    bool belowRight, below, belowLeft, right, left, aboveRight, above, aboveLeft;
};

struct Corner {
    bool doubleX = false;
    bool doubleY = false;
};

// Whether the cell is a corner of the walls, and which runs it ends.
std::optional<Corner> cornerOf(const Floors& f) {
    const bool sides = f.right && f.left;
    const bool oneSide = f.right != f.left;
    // Between floor above and below, only floor beside the cell makes a corner: on both sides it
    // is marked on both axes, on one side along its column only.
    if (f.below && f.above) {
        if (sides) return Corner{true, true};
        if (oneSide) return Corner{false, true};
        return std::nullopt;
    }
    if (f.below || f.above) {
        if (sides) return Corner{true, false};
        if (oneSide) return Corner{};
        // With floor on just one of above and below, the diagonals on the opposite side decide
        // whether the cell stands alone along its row.
        const bool farDiagonal = f.below ? (f.aboveRight || f.aboveLeft) : (f.belowRight || f.belowLeft);
        if (farDiagonal) return Corner{true, false};
        return std::nullopt;
    }
    if (sides) return std::nullopt;
    if (f.right) return (f.belowLeft || f.aboveLeft) ? std::optional<Corner>(Corner{false, true}) : std::nullopt;
    if (f.left) return (f.belowRight || f.aboveRight) ? std::optional<Corner>(Corner{false, true}) : std::nullopt;
    // Only diagonals are left. A floor diagonal above on the opposite side cancels the corner, and
    // one on the same side marks it along its column; with both lower diagonals, aboveLeft is
    // tested first.
    if (f.belowRight && f.belowLeft) {
        if (f.aboveLeft) return std::nullopt;
        if (f.aboveRight) return Corner{false, true};
        return Corner{true, false};
    }
    if (f.belowRight) {
        if (f.aboveLeft) return std::nullopt;
        if (f.aboveRight) return Corner{false, true};
        return Corner{};
    }
    if (f.belowLeft) {
        if (f.aboveRight) return std::nullopt;
        if (f.aboveLeft) return Corner{false, true};
        return Corner{};
    }
    if (f.aboveRight && f.aboveLeft) return Corner{true, false};
    if (f.aboveRight || f.aboveLeft) return Corner{};
    return std::nullopt;
}

// id is the renderable of the layer-0 cell; a cap that is not 0 goes one row up in layer 2.
struct Piece {
    int id = 0;
    int cap = 0;  // 0 for none
    // Floor on all four sides: the cell is a corner of both walks.
    bool crossing = false;
};

// The wall piece of an empty cell and its cap; id 0 when no floor is near.
Piece pieceOf(const Floors& f) {
    // Floor below outranks every other flag and always gives id 31, the sides only choosing its
    // cap; floor above comes next, then the sides, then the diagonals. For example, floor below
    // and to the left only gives 31 with cap 34.
    if (f.below) {
        if (f.above) return {31, 32, f.right && f.left};
        if (f.right && !f.left) return {31, 33};
        if (f.left && !f.right) return {31, 34};
        return {31, 32};
    }
    if (f.above) {
        if (f.right && f.left) return {44, 0};
        if (f.right) return {43, 0};
        if (f.left) return {42, 0};
        if (f.belowLeft) return {47, 44};
        if (f.belowRight) return {48, 44};
        return {41, 0};
    }
    if (f.right && f.left) return {40, 0};
    if (f.right) {
        if (f.aboveLeft) return {48, 0};
        if (f.belowLeft) return {40, 0};
        return {39, 0};
    }
    if (f.left) {
        if (f.aboveRight) return {47, 0};
        if (f.belowRight) return {40, 0};
        return {38, 0};
    }
    if (f.belowRight && f.belowLeft) return {31, 32};
    if (f.belowRight) {
        if (f.aboveRight || f.aboveLeft) return {31, 32};
        return {39, 37};
    }
    if (f.belowLeft) {
        if (f.aboveRight) return {47, 0};
        if (f.aboveLeft) return {31, 32};
        return {38, 36};
    }
    if (f.aboveRight && f.aboveLeft) return {31, 32};
    if (f.aboveRight) return {46, 0};
    if (f.aboveLeft) return {45, 0};
    return {};
}

bool holds(const Level& level, int x, int y, int id) {
    if (!level.InBounds(x, y)) return false;
    const auto& t = level[0][x][y];
    return t != nullptr && t->Id() == id;
}

// Only upper bounds are checked, the callers passing non-negative x and y; cells beyond a smaller
// grid count as unflagged.
bool flagged(const WallGrid& walls, int x, int y, WallBools& out) {
    if (x >= static_cast<int>(walls.size()) || y >= static_cast<int>(walls[x].size())) return false;
    out = walls[x][y];
    return true;
}

}  // namespace

WallGrid NewWallGrid(const Level& level) {
    WallGrid walls;
    walls.reserve(level[0].size());
    for (const auto& column : level[0]) walls.emplace_back(column.size(), WallBools{});
    return walls;
}

void markWalls(WallGrid& walls, const Level& level, int x, int y) {
    for (std::size_t d = 0; d < xyMods.size(); ++d) {
        const int nx = x + xyMods[d].X;
        const int ny = y + xyMods[d].Y;
        // A neighbour that already holds a tile is never flagged.
        if (!level.InBounds(nx, ny) || !tile::IsNil(level[0][nx][ny])) continue;
        if (nx < static_cast<int>(walls.size()) && ny < static_cast<int>(walls[nx].size())) walls[nx][ny][d] = true;
    }
}

std::vector<CornerPoint> AssignWalls(Level& level, int climate, const WallGrid& walls) {
    std::vector<CornerPoint> corners;
    WallBools flags{};
    // Corners are collected in a pass of their own, before any cell is given a piece.
    for (int x = 0; x < static_cast<int>(level[0].size()); ++x) {
        for (int y = 0; y < static_cast<int>(level[0][x].size()); ++y) {
            if (!tile::IsNil(level[0][x][y]) || !flagged(walls, x, y, flags)) continue;
            if (const auto c = cornerOf(Floors(flags))) corners.push_back({x, y, c->doubleX, c->doubleY});
        }
    }
    for (int x = 0; x < static_cast<int>(level[0].size()); ++x) {
        for (int y = 0; y < static_cast<int>(level[0][x].size()); ++y) {
            auto& cell = level[0][x][y];
            if (!tile::IsNil(cell) || !flagged(walls, x, y, flags)) continue;
            if (cell == nullptr) cell = std::make_shared<tile::BasicTile>();
            const Floors f(flags);
            // Above crawl floor the cell becomes one of four crawl walls: 2 for floor to the right
            // plus 1 for floor to the left, so both give FirstCrawlWall + 3. It gets no piece,
            // crossing corner or cap.
            if (holds(level, x, y + 1, tile::CrawlFloor)) {
                cell->AssignRenderable(climate, tile::FirstCrawlWall + 2 * f.right + f.left);
                continue;
            }
            Piece piece = pieceOf(f);
            if (piece.id == 0) continue;
            cell->AssignCellRenderable(climate, piece.id, x, y);
            if (piece.crossing) corners.push_back({x, y, true, true});
            // A wall with floor only diagonally below drops its cap when that diagonal cell is
            // crawl floor.
            if (piece.id == 38 && piece.cap == 36 && holds(level, x - 1, y + 1, tile::CrawlFloor)) piece.cap = 0;
            if (piece.id == 39 && piece.cap == 37 && holds(level, x + 1, y + 1, tile::CrawlFloor)) piece.cap = 0;
            // A cap needs a row above and a layer-2 column that reaches it, and replaces whatever
            // layer 2 held there.
            if (piece.cap != 0 && y > 0 && y - 1 < static_cast<int>(level[2][x].size())) {
                auto cap = std::make_shared<tile::BasicTile>();
                cap->AssignRenderable(climate, piece.cap);
                level[2][x][y - 1] = cap;
            }
        }
    }
    return corners;
}

}  // namespace structure
