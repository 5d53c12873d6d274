#include "level_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "class/labels.h"
#include "structure/request_bounds.h"
#include "tile/ids.h"
#include "tile/size.h"

namespace levelcheck {

namespace {

// The probe at a cell's middle, in pixels from its corner.
constexpr double ProbeFrom = 6;
constexpr double ProbeTo = 10;

// The rows below an encoder that it is used from.
constexpr int EncoderReach = 3;

// The first and last cell, on one axis, whose middle a span overlaps;
// clamped to the level before it becomes a whole number, as a box may lie
// anywhere.
std::pair<int, int> Span(double from, double length, double cell, int cells) {
    const double first = std::floor((from - ProbeTo) / cell) + 1;
    const double last = std::ceil((from + length - ProbeFrom) / cell) - 1;
    return {static_cast<int>(std::clamp(first, 0.0, static_cast<double>(cells))),
            static_cast<int>(std::clamp(last, -1.0, static_cast<double>(cells - 1)))};
}

}  // namespace

bool IsFloor(int id) { return id != tile::Empty && !IsWall(id); }

bool IsWall(int id) { return tile::IsWallPiece(id); }

CellRect Covers(const Box& box, int width, int height) {
    const auto [x0, x1] = Span(box.x, box.w, tile::TileWidthf64, width);
    const auto [y0, y1] = Span(box.y, box.h, tile::TileHeightf64, height);
    return {x0, y0, x1 + 1, y1 + 1};
}

std::vector<structure::Point> EncoderCells(const Keyed& encoder) {
    std::vector<structure::Point> cells;
    for (int dy = 0; dy <= EncoderReach && encoder.at.Y <= std::numeric_limits<int>::max() - dy; ++dy) {
        cells.push_back({encoder.at.X, encoder.at.Y + dy});
    }
    return cells;
}

bool Blocks(const Box& box) {
    switch (box.label) {
        case class_::LabelSolid:
            return box.owner != "crate";
        case class_::LabelFoot:
        case class_::LabelOrbFoot:
        case class_::LabelCrawlFoot:
            return true;
        default:
            return false;
    }
}

// The encoders of a cell are bits of a byte.
static_assert(structure::MaxKeycard < 8);

KeycardMap MapLevel(const LevelData& level) {
    KeycardMap map(level.width, level.height);
    const CellGrid<bool> blocked = CoveredBy(level.solids, level.width, level.height, Blocks);
    for (int x = 0; x < level.width; ++x) {
        for (int y = 0; y < level.height; ++y) map.walkable(x, y) = IsFloor(level.floor(x, y)) && !blocked(x, y);
    }
    for (const Keyed& door : level.doors) {
        if (map.InBounds(door.at.X, door.at.Y)) map.lock(door.at.X, door.at.Y) = std::max(0, door.keycard);
    }
    for (const Keyed& encoder : level.encoders) {
        for (const structure::Point cell : EncoderCells(encoder)) {
            if (map.InBounds(cell.X, cell.Y)) map.encoders(cell.X, cell.Y) |= static_cast<std::uint8_t>(1 << encoder.keycard);
        }
    }
    return map;
}

}  // namespace levelcheck
