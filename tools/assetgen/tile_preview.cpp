/*
 * Draws two small preview rooms by walking a fixed floor plan cell by cell: floor cells get a
 * floor sheet cell chosen in 3x3 patches, crawl cells get the crawl floor, and every other cell
 * asks Choose for a wall identifier and an optional cap, judged from the floor in its eight
 * neighbours. WallCell and CrawlCell map those identifiers to 16-pixel cells of the sheets, and
 * Put crops, maybe mirrors and pastes them. Caps belong to the cell above their wall and are
 * painted after the whole grid, over whatever that cell holds. TilePreviews loads the sheets
 * through the given image function and builds one room per wall sheet.
 */
#include "assetgen/tile_preview.h"

#include <array>
#include <cstddef>
#include <vector>

namespace assetgen {

namespace {

// Each string in kPlan must hold kW characters, since At indexes it without checking its length.
constexpr int kW = 15, kH = 11;
// F floor, C crawl floor.
constexpr std::array<const char*, kH> kPlan = {
    "...............",
    "...............",
    "...............",
    "..FFFFFF.......",
    "..FFFFFF...FFF.",
    "..FFFFFFCCCFFF.",
    "..FFFFFF...FFF.",
    "..FFFFFF...FFF.",
    "...F.......FFF.",
    "...F...........",
    "...............",
};

// Anything outside the plan reads as empty, so Choose can look at the neighbours of edge cells
// without its own bounds checks.
char At(int x, int y) { return x < 0 || y < 0 || x >= kW || y >= kH ? '.' : kPlan[y][x]; }
// Crawl floor counts as floor here.
bool Floor(int x, int y) { return At(x, y) != '.'; }

// A 0 in either field means nothing is drawn: Room skips id 0 and only collects caps that are
// non-zero.
struct WallTile {
    int id = 0;   // 0: none
    int cap = 0;  // 0: none
};

// The wall tile and cap for an empty cell, from where floor lies around it.
WallTile Choose(int x, int y) {
    // A cell right above crawl floor gets a crawl wall from 50 to 53: add 2 for floor on the right
    // and 1 for floor on the left, e.g. plan cell (8, 4) has floor only to its left and gets 51.
    if (At(x, y + 1) == 'C') return {50 + 2 * Floor(x + 1, y) + Floor(x - 1, y), 0};
    const bool below = Floor(x, y + 1), above = Floor(x, y - 1), right = Floor(x + 1, y), left = Floor(x - 1, y);
    const bool br = Floor(x + 1, y + 1), bl = Floor(x - 1, y + 1), ar = Floor(x + 1, y - 1), al = Floor(x - 1, y - 1);
    // Floor directly below makes a wall face (31); its cap is 32 unless floor lies on exactly one
    // side and not above, where 33 (floor right) or 34 (floor left) is used.
    if (below) {
        if (above || (right && left) || (!right && !left)) return {31, 32};
        return {31, right ? 33 : 34};
    }
    // Floor above but not below: side floor picks 44, 43 or 42; failing that, floor at a lower
    // corner picks 47 or 48 with cap 44, else 41.
    if (above) {
        if (right && left) return {44, 0};
        if (right) return {43, 0};
        if (left) return {42, 0};
        if (bl) return {47, 44};
        if (br) return {48, 44};
        return {41, 0};
    }
    if (right && left) return {40, 0};
    // Floor on the right only: 48 when floor also lies above-left, else 40 when it lies
    // below-left, else 39; the next line mirrors this for the left.
    if (right) return {al ? 48 : bl ? 40 : 39, 0};
    if (left) return {ar ? 47 : br ? 40 : 38, 0};
    // From here only corners touch floor; floor at both lower corners is treated like floor below.
    if (br && bl) return {31, 32};
    // A lone lower-right corner gets 39 with cap 37, but no cap when that corner is crawl floor;
    // floor also at an upper corner makes a face instead.
    if (br) return (ar || al) ? WallTile{31, 32} : WallTile{39, At(x + 1, y + 1) == 'C' ? 0 : 37};
    if (bl) return ar ? WallTile{47, 0} : al ? WallTile{31, 32} : WallTile{38, At(x - 1, y + 1) == 'C' ? 0 : 36};
    // Only upper corners: both give a face, one gives 46 or 45, and no floor among the eight
    // neighbours gives no tile.
    if (ar && al) return {31, 32};
    if (ar) return {46, 0};
    if (al) return {45, 0};
    return {};
}

// Cell (column, row) of the wall sheet for an identifier, and whether the
// game flips it.
struct Cell {
    // Sheet coordinates count 16-pixel cells, not pixels.
    int col, row;
    bool flip;
};

// Mirrored pairs share one sheet cell, e.g. 38 and 39 both read cell (1, 1), 39 flipped; unlisted
// identifiers fall to the default.
Cell WallCell(int id) {
    switch (id) {
        case 31: return {2, 1, false};
        case 32: return {0, 0, false};
        case 33: return {2, 0, false};
        case 34: return {2, 0, true};
        case 35: return {3, 0, false};
        case 36: return {1, 0, false};
        case 37: return {1, 0, true};
        case 38: return {1, 1, false};
        case 39: return {1, 1, true};
        case 40: return {1, 2, false};
        case 41: return {3, 3, false};
        case 42: return {0, 2, false};
        case 43: return {0, 2, true};
        case 44: return {0, 3, false};
        case 45: return {3, 2, false};
        case 46: return {3, 2, true};
        case 47: return {1, 3, false};
        default: return {1, 3, true};  // 48
    }
}

// Identifiers 50 to 53 as Choose builds them; anything else gets 53's cell.
Cell CrawlCell(int id) {
    switch (id) {
        case 50: return {0, 0, false};
        case 51: return {1, 1, false};
        case 52: return {1, 0, false};
        default: return {0, 1, false};  // 53
    }
}

// The flip is done on the cropped tile, so it mirrors within the cell and the tile still lands on
// the room's 16-pixel grid.
void Put(Canvas& out, const Canvas& sheet, Cell cell, int x, int y) {
    Canvas tile = sheet.Crop(cell.col * 16, cell.row * 16, 16, 16);
    if (cell.flip) tile = tile.MirrorX();
    out.Paste(tile, x * 16, y * 16);
}

// The sheet cells a wall face (31) may show: the game varies the forest's
// from cell to cell among its four faces, each also mirrored.
const std::vector<Cell> kFace = {WallCell(31)};
// Each of the four forest face cells appears plain and mirrored, giving eight entries.
const std::vector<Cell> kForestFaces = {{2, 1, false}, {2, 1, true}, {0, 1, false}, {0, 1, true},
                                        {3, 1, false}, {3, 1, true}, {2, 2, false}, {2, 2, true}};

Canvas Room(const Canvas& walls, const Canvas& floors, const Canvas& crawlWalls, const Canvas& crawlFloor,
            const std::vector<Cell>& faces) {
    Canvas out(kW * 16, kH * 16);
    std::vector<std::pair<WallTile, std::pair<int, int>>> caps;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (At(x, y) == 'F') {
                // Floor kinds in patches, as clustering leaves them.
                const int kind = (x / 3 + y / 3) % 4;
                // The kind 0..3 picks one of a 2x2 block of floor sheet cells, e.g. plan cell (4,
                // 5) has kind (1 + 1) % 4 = 2, which is sheet cell (0, 1).
                Put(out, floors, {kind % 2, kind / 2, false}, x, y);
            } else if (At(x, y) == 'C') {
                out.Paste(crawlFloor, x * 16, y * 16);
            } else {
                const WallTile p = Choose(x, y);
                // Crawl walls come from their own sheet and never carry a cap.
                if (p.id >= 50) {
                    Put(out, crawlWalls, CrawlCell(p.id), x, y);
                } else if (p.id != 0) {
                    // Any spread of the faces over the row will do here.
                    const std::size_t face = static_cast<std::size_t>(x * 3 + y) % faces.size();
                    // Only the face 31 draws from the face list, e.g. forest cell (5, 2) takes (15
                    // + 2) % 8 = 1, the first face mirrored; the facility's single face makes
                    // every 31 cell (2, 1).
                    Put(out, walls, p.id == 31 ? faces[face] : WallCell(p.id), x, y);
                    // A cap for a wall in the top row would fall outside the canvas, so it is
                    // dropped.
                    if (p.cap != 0 && y > 0) caps.push_back({p, {x, y - 1}});
                }
            }
        }
    }
    for (const auto& [p, at] : caps) Put(out, walls, WallCell(p.cap), at.first, at.second);
    return out;
}

}  // namespace

// Each room loads the four sheets it needs through `image`; both rooms use the same crawl floor
// file.
std::vector<std::pair<std::string, Canvas>> TilePreviews(const std::function<Canvas(std::string_view)>& image) {
    return {
        {"preview: facility walls",
         Room(image("tiles/newwall.png"), image("tiles/floor_tiles.png"), image("tiles/crawl_wall_tiles.png"),
              image("tiles/crawlfloor.png"), kFace)},
        {"preview: forest walls",
         Room(image("tiles/forestwall.png"), image("tiles/foresttiles.png"),
              image("tiles/crawl_forest_wall tiles.png"), image("tiles/crawlfloor.png"), kForestFaces)},
    };
}

}  // namespace assetgen
