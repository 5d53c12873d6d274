#include "tile/init_tiles.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "tile/ids.h"
#include "tile/renderables.h"
#include "zarn/dlog/dlog.h"
#include "zarn/physics/vector.h"
#include "zarn/render/boxes.h"
#include "zarn/render/composite.h"
#include "zarn/render/compound.h"
#include "zarn/render/empty.h"
#include "zarn/render/images.h"
#include "zarn/render/sequence.h"
#include "zarn/render/shape_mods.h"

namespace tile {

namespace {

using zarn::physics::NewVector;
using zarn::render::Color;
using zarn::render::Compound;
using zarn::render::Modifiable;
using ModPtr = std::shared_ptr<Modifiable>;

// Identifiers that name sheets only.
constexpr int WallSheet = 5;
constexpr int CrawlWallSheet = 49;

// The climate of trees in place of built walls.
constexpr int Forest = 1;
// The wall face, and where the forest's wall sheet has its other faces:
// other trunks under the same canopy, in the sheet's spare cells.
constexpr int WallFace = 31;
constexpr std::array<std::array<int, 2>, 4> ForestFaces{{{2, 1}, {0, 1}, {3, 1}, {2, 2}}};

constexpr const char* TerminalScreens = "16x8\\terminal_screen.png";
constexpr const char* DoorLock = "8x8\\door_lock.png";
constexpr const char* SideDoorLocks = "tiles\\side_door_lock.png";
// The animations of doors and terminal screens, in frames per second.
constexpr double DoorFps = 8;
constexpr double ScreenFps = 1;

std::atomic<bool> initialised{false};

// A loaded sheet, [column][row], with its name for error lines.
class Sheet {
public:
    explicit Sheet(std::string name) : name_(std::move(name)), cells_(zarn::render::GetSheet(name_)) {}

    // A copy of one cell; a cell the sheet lacks is an empty picture, so a
    // missing image shows as nothing instead of breaking every state built
    // on it.
    ModPtr Cell(std::size_t column, std::size_t row) const {
        if (column < cells_.size() && row < cells_[column].size()) return cells_[column][row]->Copy();
        zarn::dlog::Error("Tile sheet ", name_, " has no cell [", column, "][", row, "]");
        return zarn::render::EmptyRenderable();
    }

private:
    std::string name_;
    std::vector<std::vector<std::shared_ptr<zarn::render::Sprite>>> cells_;
};

ModPtr Flipped(const ModPtr& r) {
    auto copy = r->Copy();
    copy->Modify({zarn::render::FlipX});
    return copy;
}

// Frames are never missing (a missing cell is an empty picture) and the
// rates are positive, so a refusal here would be a fault of this file.
ModPtr Frames(std::vector<ModPtr> frames, double fps) {
    auto seq = zarn::render::NewSequence(std::move(frames), fps);
    if (!seq) {
        zarn::dlog::Error("Tile animation refused: ", seq.error().Message());
        return zarn::render::EmptyRenderable();
    }
    return *seq;
}

std::shared_ptr<zarn::render::Composite> Members(std::vector<std::pair<ModPtr, std::array<double, 2>>> members) {
    auto composite = zarn::render::NewComposite(0, 0);
    for (auto& [r, at] : members) composite->AppendOffset(std::move(r), NewVector(at[0], at[1]));
    return composite;
}

ModPtr States(Compound::States states, const std::string& first) {
    auto compound = zarn::render::NewCompound(0, 0, std::move(states), first);
    if (!compound) {
        zarn::dlog::Error("Tile states refused: ", compound.error().Message());
        return zarn::render::EmptyRenderable();
    }
    return *compound;
}

ModPtr TerminalPicture(const std::string& terminalName) {
    const auto term = zarn::render::LoadSprite(terminalName);
    const Sheet screens(TerminalScreens);
    const auto active = screens.Cell(0, 1);
    const auto inactive = screens.Cell(0, 0);
    auto activeScreen = Frames({active, Flipped(active)}, ScreenFps);
    auto inactiveScreen = Frames({inactive, Flipped(inactive)}, ScreenFps);
    return States({{"active", Members({{activeScreen, {6, 4}}, {term, {0, 0}}})},
                   {"inactive", Members({{inactiveScreen, {6, 4}}, {term->Copy(), {0, 0}}})}},
                  "inactive");
}

// The four door states around a closed and an open picture.
Compound::States DoorStates(const ModPtr& closed, const ModPtr& closedCopy, const ModPtr& halfOpen,
                            const ModPtr& halfClosed, const ModPtr& closedAgain) {
    return {{"opening", Frames({closedCopy, halfOpen, zarn::render::EmptyRenderable()}, DoorFps)},
            {"closing", Frames({zarn::render::EmptyRenderable(), halfClosed, closedAgain}, DoorFps)},
            {"closed", closed},
            {"open", zarn::render::EmptyRenderable()}};
}

ModPtr TallDoorPicture(const std::string& sheetName) {
    const Sheet sheet(sheetName);
    const auto lock = zarn::render::LoadSprite(DoorLock)->Copy();
    const auto closed = Members({{sheet.Cell(0, 0), {0, 0}}, {lock, {4, 12}}});
    return States(DoorStates(closed, closed->Copy(), sheet.Cell(1, 0), sheet.Cell(1, 0), closed->Copy()), "closing");
}

ModPtr SideDoorPicture(const std::string& sheetName) {
    const Sheet sheet(sheetName);
    const Sheet locks(SideDoorLocks);
    const auto closed = Members({{sheet.Cell(0, 0), {0, 0}}, {locks.Cell(0, 0), {0, 0}}});
    const auto open = Members({{sheet.Cell(0, 1), {0, 0}}, {locks.Cell(0, 1), {0, 0}}});
    return States(DoorStates(closed, closed, open, open, closed), "closing");
}

ModPtr Box(Color c) { return zarn::render::NewColorBox(16, 16, c); }

// Wall pieces: the cell of the wall sheet, or the mirror of an earlier
// piece.
struct WallPiece {
    int id;
    int column, row;
    int mirrorOf;  // 0: taken from the sheet
};
constexpr std::array<WallPiece, 18> WallPieces{{
    {WallFace, 2, 1, 0}, {32, 0, 0, 0}, {33, 2, 0, 0}, {34, 0, 0, 33}, {35, 3, 0, 0}, {36, 1, 0, 0},
    {37, 0, 0, 36}, {38, 1, 1, 0}, {39, 0, 0, 38}, {40, 1, 2, 0}, {41, 3, 3, 0}, {42, 0, 2, 0},
    {43, 0, 0, 42}, {44, 0, 3, 0}, {45, 3, 2, 0}, {46, 0, 0, 45}, {47, 1, 3, 0}, {48, 0, 0, 47},
}};

ClimateRenderables ClimatePictures(const std::map<int, std::string>& names) {
    ClimateRenderables r;
    r[Terminal] = TerminalPicture(names.at(Terminal));
    r[TallDoor] = TallDoorPicture(names.at(TallDoor));
    r[SideDoor] = SideDoorPicture(names.at(SideDoor));
    r[SideDoorMirrored] = Flipped(r[SideDoor]);

    r[Sink] = Box(Color{200, 100, 100, 255});
    r[Rotator] = Box(Color{100, 200, 100, 255});
    r[Water] = Box(Color{0, 0, 255, 255});
    r[Oil] = Box(Color{0, 0, 0, 255});
    r[Fire] = Box(Color{255, 0, 0, 255});
    r[Sorvik] = Box(Color{0, 255, 255, 255});

    const Sheet floors(names.at(Floor));
    r[Floor] = floors.Cell(0, 0);
    r[FloorLookalike] = floors.Cell(0, 0);
    r[FloorVariant1] = floors.Cell(1, 0);
    r[FloorVariant2] = floors.Cell(0, 1);
    r[FloorVariant3] = floors.Cell(1, 1);

    r[CrawlFloor] = zarn::render::ParseSubSprite(names.at(CrawlFloor), 0, 0, 16, 16, 0);
    r[CrawlFloorImage] = r[CrawlFloor]->Copy();

    for (const int doodad : {Distiller, WallScreen, Flag}) r[doodad] = zarn::render::LoadSprite(names.at(doodad));

    r[EncoderBlue] = zarn::render::LoadSprite("16x16\\blue_encoder.png")->Copy();
    r[EncoderYellow] = zarn::render::LoadSprite("16x16\\yellow_encoder.png")->Copy();
    r[EncoderGreen] = zarn::render::LoadSprite("16x16\\green_encoder.png")->Copy();
    r[EncoderPurple] = zarn::render::LoadSprite("16x16\\purple_encoder.png")->Copy();

    const Sheet walls(names.at(WallSheet));
    for (const auto& piece : WallPieces) {
        r[piece.id] = piece.mirrorOf ? Flipped(r.at(piece.mirrorOf)) : walls.Cell(piece.column, piece.row);
    }

    const Sheet crawlWalls(names.at(CrawlWallSheet));
    r[50] = crawlWalls.Cell(0, 0);
    r[51] = crawlWalls.Cell(1, 1);
    r[52] = crawlWalls.Cell(1, 0);
    r[53] = crawlWalls.Cell(0, 1);
    return r;
}

// The forest's wall faces vary from cell to cell: each of its faces,
// as drawn and mirrored, so that a row of them is not a fence of one tree.
CellPictureTable CellPictures() {
    const Sheet walls(spriteNames().at(Forest).at(WallSheet));
    std::vector<ModPtr> faces;
    for (const auto& [column, row] : ForestFaces) {
        faces.push_back(walls.Cell(static_cast<std::size_t>(column), static_cast<std::size_t>(row)));
        faces.push_back(Flipped(faces.back()));
    }
    return {{Forest, {{WallFace, std::move(faces)}}}};
}

}  // namespace

const std::map<int, std::map<int, std::string>>& spriteNames() {
    static const auto names = [] {
        std::map<int, std::map<int, std::string>> byClimate;
        for (int climate = 0; climate < ClimateCount; ++climate) {
            const bool forest = climate == Forest;
            byClimate[climate] = {
                {TallDoor, "16x32\\talldoor.png"},
                {SideDoor, "tiles\\side_door.png"},
                {WallSheet, forest ? "tiles\\forestwall.png" : "tiles\\newwall.png"},
                {Floor, forest ? "tiles\\foresttiles.png" : "tiles\\floor_tiles.png"},
                {CrawlFloor, "tiles\\crawlfloor.png"},
                {Distiller, "32x64\\distiller.png"},
                {Terminal, "32x32\\boss_terminal.png"},
                {WallScreen, "64x32\\boss_screen.png"},
                {Flag, "16x16\\flag.png"},
                {CrawlWallSheet, forest ? "tiles\\crawl_forest_wall tiles.png" : "tiles\\crawl_wall_tiles.png"},
            };
        }
        return byClimate;
    }();
    return names;
}

void InitTiles() {
    static std::once_flag once;
    std::call_once(once, [] {
        RenderableTable table;
        for (const auto& [climate, names] : spriteNames()) table[climate] = ClimatePictures(names);
        SetTileRenderables(std::move(table), CellPictures());
        initialised.store(true);
    });
}

bool TilesInitialised() { return initialised.load(); }

}  // namespace tile
