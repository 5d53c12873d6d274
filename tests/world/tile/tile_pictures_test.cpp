// The prepared pictures of every identifier in every climate: what each is
// made of, and a sheet of them all per climate written to the build folder
// ("tile_sheet_<climate>.png", legend in "tile_sheet.txt") with its
// checksum pinned for the generated art.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "support/output_path.h"
#include "support/pixel_checksum.h"
#include "tile/basic_tile.h"
#include "tile/ids.h"
#include "tile/init_tiles.h"
#include "tile/renderables.h"
#include "tile/tile_fixture.h"
#include "zarn/render/composite.h"
#include "zarn/render/compound.h"
#include "zarn/render/images.h"
#include "zarn/render/png_encode.h"
#include "zarn/render/sequence.h"
#include "zarn/render/shape_mods.h"

namespace tile {
namespace {

using testing::TileTest;
using zarn::render::Composite;
using zarn::render::Compound;
using zarn::render::Modifiable;
using zarn::render::RGBA;
using zarn::render::Sequence;
using ModPtr = std::shared_ptr<Modifiable>;

// The wall identifier used for every per-cell query below; in the forest climate its picture
// depends on the cell, and the tests below show the other climates give no per-cell picture for
// it.
constexpr int WallFace = FirstWall;

// Checksums the picture's own image, or gives 0 when GetRGBA yields none, so two pictures that
// both lack an image compare equal here; tests that must see through composites use Drawn instead.
std::uint64_t Pixels(const ModPtr& r) {
    const auto img = r->GetRGBA();
    return img ? zarn::testsupport::PixelChecksum(*img) : 0;
}

// A picture drawn alone on a transparent 64 x 64 canvas.
std::uint64_t Drawn(const ModPtr& r) {
    // Drawing onto a fresh canvas makes pictures of different classes comparable by what they show
    // rather than by their own image.
    RGBA canvas(64, 64);
    r->DrawOffset(canvas, 0, 0);
    return zarn::testsupport::PixelChecksum(canvas);
}

// Each call yields its own copy of the prepared picture, as the copy test shows, cast to a
// Compound; the result is null when the identifier's picture is not a compound.
std::shared_ptr<Compound> Door(int climate, int id) {
    return std::dynamic_pointer_cast<Compound>(ParseTileRenderable(climate, id));
}

// Precondition: the state exists and is a Sequence, since the cast result is dereferenced without
// a check.
const std::vector<ModPtr>& FramesOf(const Compound& c, const std::string& state) {
    return std::dynamic_pointer_cast<Sequence>(c.Sub(state))->Frames();
}

TEST(TilePicturesBeforeInit, NoIdentifierHasAPicture) {
    // Preparation is process-wide and the fixture's TearDown only clears the image caches, so once
    // any TileTest has run in this process the unprepared state can no longer be observed.
    if (TilesInitialised()) GTEST_SKIP() << "another test of this process prepared the pictures";
    for (int id = 0; id <= 60; ++id) EXPECT_EQ(ParseTileRenderable(0, id), nullptr) << id;
}

TEST_F(TileTest, ASecondInitTilesChangesNothing) {
    // The table is compared as a whole, so a repeated InitTiles must leave every entry as it was
    // rather than rebuild it.
    const auto first = TileRenderables();
    InitTiles();
    EXPECT_EQ(TileRenderables(), first);
    EXPECT_TRUE(TilesInitialised());
}

TEST_F(TileTest, EveryCopyIsATileOfItsOwn) {
    const auto a = Door(0, SideDoor);
    const auto b = Door(0, SideDoor);
    // Two separate requests must never hand back the same object, or the state and shift set on
    // one would show on the other.
    ASSERT_NE(a, b);
    (void)a->Set("open");
    a->ShiftX(16);
    // The untouched copy keeps the state a door picture is made in and its origin, and even its
    // sub-pictures are distinct objects, so the copy goes all the way down to the states.
    EXPECT_EQ(b->Get(), "closing");
    EXPECT_EQ(b->GetX(), 0);
    EXPECT_NE(a->Sub("closed"), b->Sub("closed"));
}

TEST_F(TileTest, ClimateOneHasItsOwnSheetsAndClimateTwoLooksLikeZero) {
    struct Sheet {
        int id;
        std::string facility, forest;
        int column, row;
    };
    // Each row gives an identifier, its facility and forest sheets, and the cell read from both,
    // indexed column first and then row; climates 0 and 2 must show the facility cell and climate
    // 1 the forest cell.
    for (const auto& s : std::vector<Sheet>{{32, "tiles\\newwall.png", "tiles\\forestwall.png", 0, 0},
                                            {45, "tiles\\newwall.png", "tiles\\forestwall.png", 3, 2},
                                            {9, "tiles\\floor_tiles.png", "tiles\\foresttiles.png", 0, 1},
                                            {51, "tiles\\crawl_wall_tiles.png", "tiles\\crawl_forest_wall tiles.png", 1, 1}}) {
        SCOPED_TRACE(s.id);
        const auto facility = zarn::render::GetSheet(s.facility);
        const auto forest = zarn::render::GetSheet(s.forest);
        EXPECT_EQ(Pixels(ParseTileRenderable(0, s.id)), Pixels(facility.at(s.column).at(s.row)));
        EXPECT_EQ(Pixels(ParseTileRenderable(2, s.id)), Pixels(facility.at(s.column).at(s.row)));
        EXPECT_EQ(Pixels(ParseTileRenderable(1, s.id)), Pixels(forest.at(s.column).at(s.row)));
    }
}

TEST_F(TileTest, LookalikesShowTheSameImages) {
    // Each lookalike must show exactly its original's image in every climate, not only in the
    // default one.
    for (int climate = 0; climate < ClimateCount; ++climate) {
        EXPECT_EQ(Pixels(ParseTileRenderable(climate, FloorLookalike)), Pixels(ParseTileRenderable(climate, Floor)));
        EXPECT_EQ(Pixels(ParseTileRenderable(climate, CrawlFloorImage)),
                  Pixels(ParseTileRenderable(climate, CrawlFloor)));
    }
}

TEST_F(TileTest, MirroredPiecesAreFlippedCopies) {
    // Keys are the mirrored pieces and values their sources; only climate 1 is checked, where each
    // must be the horizontal flip of its source's image.
    for (const auto& [id, of] : std::map<int, int>{{34, 33}, {37, 36}, {39, 38}, {43, 42}, {46, 45}, {48, 47}}) {
        EXPECT_EQ(Pixels(ParseTileRenderable(1, id)),
                  zarn::testsupport::PixelChecksum(zarn::render::FlipX(*ParseTileRenderable(1, of)->GetRGBA())))
            << id;
    }
}

// The forest's wall faces differ from cell to cell, each cell keeping its
// own: every cell shows one of the sheet's four faces, as drawn or
// mirrored, and a stretch of wall shows all eight with neighbours in both
// directions apart somewhere.
TEST_F(TileTest, ForestWallFacesVaryByCellAndStayWithTheirCell) {
    const auto sheet = zarn::render::GetSheet("tiles\\forestwall.png");
    std::set<std::uint64_t> faces;
    // The four sheet cells, each added as drawn and flipped, give the full set of pictures a
    // forest wall face may show.
    for (const auto& [column, row] : std::vector<std::pair<int, int>>{{2, 1}, {0, 1}, {3, 1}, {2, 2}}) {
        const auto face = sheet.at(column).at(row);
        faces.insert(Pixels(face));
        faces.insert(zarn::testsupport::PixelChecksum(zarn::render::FlipX(*face->GetRGBA())));
    }
    // If any two of the eight coincided, the coverage and neighbour checks below would prove less
    // than they claim.
    ASSERT_EQ(faces.size(), 8u) << "the four faces, as drawn and mirrored, are eight pictures";

    std::map<std::pair<int, int>, std::uint64_t> shown;
    // A 12 x 12 block gives 144 cells and 11 x 12 = 132 neighbouring pairs in each direction, so
    // more than 66 differing pairs means over half differ.
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 12; ++y) {
            const auto picture = ParseCellRenderable(1, WallFace, x, y);
            ASSERT_NE(picture, nullptr);
            const std::uint64_t pixels = Pixels(picture);
            shown[{x, y}] = pixels;
            EXPECT_TRUE(faces.contains(pixels)) << x << "," << y;
            // Asking for the same cell again must give the same picture, so the choice depends on
            // the cell alone and not on how often it is asked.
            EXPECT_EQ(Pixels(ParseCellRenderable(1, WallFace, x, y)), pixels) << "the same cell again";
        }
    }
    std::set<std::uint64_t> used;
    int apartSideways = 0, apartDownwards = 0;
    // Cells on the right and bottom edges have no neighbour in the map, and find then returns end,
    // so they add nothing to the counts.
    for (const auto& [at, pixels] : shown) {
        used.insert(pixels);
        const auto right = shown.find({at.first + 1, at.second});
        const auto below = shown.find({at.first, at.second + 1});
        apartSideways += right != shown.end() && right->second != pixels;
        apartDownwards += below != shown.end() && below->second != pixels;
    }
    // Every one of the eight pictures must turn up somewhere in the block, not merely some of
    // them.
    EXPECT_EQ(used, faces);
    EXPECT_GT(apartSideways, 66) << "of 132 pairs side by side";
    EXPECT_GT(apartDownwards, 66) << "of 132 pairs one above the other";

    // The tile takes its cell's picture and stays a wall face.
    BasicTile t;
    // Compared through Drawn because the tile's picture is reached as a generic renderable, which
    // need not carry an image of its own.
    t.AssignCellRenderable(1, WallFace, 7, 3);
    EXPECT_EQ(t.Id(), WallFace);
    EXPECT_EQ(Drawn(std::dynamic_pointer_cast<Modifiable>(t.GetR())), Drawn(ParseCellRenderable(1, WallFace, 7, 3)));
}

// Nothing else varies: the other climates' faces and every other piece
// show the prepared picture in every cell.
TEST_F(TileTest, OnlyTheForestsWallFacesVaryByCell) {
    // Wall faces in climates 0 and 2 and several other forest pieces must have no per-cell
    // picture, including the far cell 40,17 outside the block tested above.
    for (const auto& [climate, id] : std::vector<std::pair<int, int>>{
             {0, WallFace}, {2, WallFace}, {1, 32}, {1, 38}, {1, Floor}, {1, FirstCrawlWall}}) {
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {5, 9}, {40, 17}}) {
            // A null result means no cell-specific picture; the tile then falls back to the
            // identifier's prepared picture, as checked next.
            EXPECT_EQ(ParseCellRenderable(climate, id, x, y), nullptr) << climate << " " << id;
            BasicTile t;
            t.AssignCellRenderable(climate, id, x, y);
            EXPECT_EQ(Drawn(std::dynamic_pointer_cast<Modifiable>(t.GetR())), Drawn(ParseTileRenderable(climate, id)))
                << climate << " " << id << " at " << x << "," << y;
        }
    }
}

TEST_F(TileTest, TheMirroredSideDoorShowsEveryStateMirroredLockIncluded) {
    const auto side = Door(0, SideDoor);
    const auto mirrored = Door(0, SideDoorMirrored);
    // Checksums of each composite member's image flipped horizontally, in member order.
    const auto flippedPixels = [](const ModPtr& composite) {
        std::vector<std::uint64_t> out;
        for (const auto& m : std::dynamic_pointer_cast<Composite>(composite)->Members()) {
            out.push_back(zarn::testsupport::PixelChecksum(zarn::render::FlipX(*m->GetRGBA())));
        }
        return out;
    };
    // Checksums of each member's image unflipped, so the two lists line up member for member.
    const auto pixels = [](const ModPtr& composite) {
        std::vector<std::uint64_t> out;
        for (const auto& m : std::dynamic_pointer_cast<Composite>(composite)->Members()) out.push_back(Pixels(m));
        return out;
    };
    // The mirrored closed state must be the side door's closed state flipped member for member,
    // which includes the lock drawn into it.
    EXPECT_EQ(pixels(mirrored->Sub("closed")), flippedPixels(side->Sub("closed")));
    for (const char* state : {"opening", "closing"}) {
        // Frames 0 to 2 are read from both doors, so each must have at least three frames per
        // state; only frames that are composites are compared member for member.
        for (std::size_t f : {0u, 1u, 2u}) {
            const auto& frame = FramesOf(*mirrored, state)[f];
            if (std::dynamic_pointer_cast<Composite>(frame)) {
                EXPECT_EQ(pixels(frame), flippedPixels(FramesOf(*side, state)[f])) << state << f;
            }
        }
    }
}

TEST_F(TileTest, TheTallDoorOpensFromItsLockedPictureThroughHalfOpenToNothing) {
    const auto door = Door(0, TallDoor);
    // The locked closed picture is rebuilt by hand: sheet cell 0,0 with the lock sprite drawn over
    // it at 4,12.
    const auto sheet = zarn::render::GetSheet("16x32\\talldoor.png");
    RGBA closed(64, 64);
    sheet.at(0).at(0)->DrawOffset(closed, 0, 0);
    zarn::render::LoadSprite("8x8\\door_lock.png")->DrawOffset(closed, 4, 12);
    const auto& opening = FramesOf(*door, "opening");
    ASSERT_EQ(opening.size(), 3u);
    EXPECT_EQ(Drawn(opening[0]), zarn::testsupport::PixelChecksum(closed));
    EXPECT_EQ(Drawn(opening[1]), Drawn(sheet.at(1).at(0)));
    // An empty composite draws nothing, so this is the checksum of a blank canvas: the last
    // opening frame shows no door at all.
    EXPECT_EQ(Drawn(opening[2]), Drawn(std::make_shared<Composite>(zarn::physics::NewVector(0, 0), 0)));
    EXPECT_EQ(Drawn(door->Sub("closed")), zarn::testsupport::PixelChecksum(closed));
    // A fresh door picture starts in the closing state, while a fresh terminal starts inactive.
    EXPECT_EQ(door->Get(), "closing");
    EXPECT_EQ(Door(0, Terminal)->Get(), "inactive");
}

// The sheet: one row per compound identifier, the single pictures eight to
// a row, each in a 72 x 72 cell; a
// compound shows each of its states, and a sequence each of its frames.
struct Shot {
    // Label written to the legend, such as the identifier followed by its state and frame number.
    std::string name;
    ModPtr r;
};

std::vector<std::vector<Shot>> Rows(int climate) {
    // Identifiers whose picture is a compound each get a row of their own; all others are gathered
    // into the singles and laid out after the compounds.
    std::vector<int> ids = {TallDoor, SideDoor, SideDoorMirrored, Terminal, Floor, FloorLookalike, FloorVariant1,
                            FloorVariant2, FloorVariant3, CrawlFloorImage, CrawlFloor, Water, Oil, Sorvik, Fire,
                            Distiller, WallScreen, Flag, EncoderGreen, EncoderBlue, EncoderYellow, EncoderPurple};
    for (int id = FirstWall; id <= LastWall; ++id) ids.push_back(id);
    for (int id = FirstCrawlWall; id <= LastCrawlWall; ++id) ids.push_back(id);
    ids.push_back(Sink);
    ids.push_back(Rotator);

    std::vector<std::vector<Shot>> rows;
    std::vector<Shot> singles;
    for (const int id : ids) {
        const auto r = ParseTileRenderable(climate, id);
        const auto compound = std::dynamic_pointer_cast<Compound>(r);
        if (!compound) {
            singles.push_back({std::to_string(id), r});
            continue;
        }
        std::vector<Shot> row;
        // States are looked up in this fixed order and a state the compound lacks is skipped, so
        // the row order, and with it the checksum, stays stable.
        for (const char* state : {"closed", "open", "opening", "closing", "inactive", "active"}) {
            const auto sub = compound->Sub(state);
            if (!sub) continue;
            // A sequence state adds one shot per frame, so a three-frame opening state fills three
            // cells.
            if (const auto seq = std::dynamic_pointer_cast<Sequence>(sub)) {
                for (std::size_t f = 0; f < seq->Frames().size(); ++f) {
                    row.push_back({std::to_string(id) + " " + state + " " + std::to_string(f), seq->Frames()[f]});
                }
            } else {
                row.push_back({std::to_string(id) + " " + state, sub});
            }
        }
        rows.push_back(std::move(row));
    }
    // Singles are cut into rows of eight; 30 singles, for example, give rows of 8, 8, 8 and 6.
    for (std::size_t i = 0; i < singles.size(); i += 8) {
        rows.emplace_back(singles.begin() + static_cast<std::ptrdiff_t>(i),
                          singles.begin() + static_cast<std::ptrdiff_t>(std::min(i + 8, singles.size())));
    }
    // The wall faces of eight cells side by side, where they vary.
    std::vector<Shot> faces;
    for (int x = 0; x < 8; ++x) {
        // Cells with no per-cell picture add nothing, so this row only appears in climates where
        // the wall face varies, which the tests above show is climate 1.
        if (auto r = ParseCellRenderable(climate, WallFace, x, 0)) faces.push_back({"31 at " + std::to_string(x), r});
    }
    if (!faces.empty()) rows.push_back(std::move(faces));
    return rows;
}

// A picture as it first shows: an animation inside a composite (the
// terminal's screens) on its first frame, whatever the clock says.
void DrawStill(const ModPtr& r, RGBA& canvas, double x, double y) {
    // Recurses with the container's position added to the offset; a sequence always shows its
    // first frame, so the sheet and its checksum do not depend on the animation clock, and front()
    // requires at least one frame.
    if (const auto seq = std::dynamic_pointer_cast<Sequence>(r)) {
        DrawStill(seq->Frames().front(), canvas, x + seq->GetX(), y + seq->GetY());
    } else if (const auto composite = std::dynamic_pointer_cast<Composite>(r)) {
        for (const auto& m : composite->Members()) DrawStill(m, canvas, x + composite->GetX(), y + composite->GetY());
    } else {
        r->DrawOffset(canvas, x, y);
    }
}

RGBA SheetOf(const std::vector<std::vector<Shot>>& rows) {
    // Cells a little wider than the widest picture (64), so none touch.
    constexpr int kCellW = 72;
    constexpr int kCellH = 72;
    std::size_t columns = 0;
    // The sheet is as wide as the longest row, so with 3 rows and at most 9 shots it is 648 x 216
    // pixels.
    for (const auto& row : rows) columns = std::max(columns, row.size());
    RGBA sheet(static_cast<int>(columns) * kCellW, static_cast<int>(rows.size()) * kCellH);
    // The opaque background is part of every checksum, so changing its colour changes all the
    // goldens.
    sheet.Fill(zarn::render::Color{70, 80, 90, 255});
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            // The tall door stands one cell higher in the level; here it
            // simply starts at the top of its cell.
            DrawStill(rows[y][x].r, sheet, static_cast<double>(x * kCellW + 4), static_cast<double>(y * kCellH + 4));
        }
    }
    return sheet;
}

// Pinned for the art the asset generator makes now: a change to that art
// changes these, and the new sheets are looked at before pinning again.
const std::map<int, std::uint64_t>& Goldens() {
    // Climates 0 and 2 carry the same value, in line with the test's own check that those two
    // sheets come out identical.
    static const std::map<int, std::uint64_t> goldens = {
        {0, 7047658361512211677ull},
        {1, 15556425957145563128ull},
        {2, 7047658361512211677ull},
    };
    return goldens;
}

TEST_F(TileTest, EveryClimateSheetMatchesItsGolden) {
    std::ofstream legend(zarn::testsupport::OutputPath("tile_sheet.txt"));
    std::map<int, std::uint64_t> sums;
    for (int climate = 0; climate < ClimateCount; ++climate) {
        const auto rows = Rows(climate);
        const auto sheet = SheetOf(rows);
        // The legend follows climate 0's layout only and is written once, one line per sheet row
        // with tab-separated shot names.
        if (climate == 0) {
            for (const auto& row : rows) {
                for (const auto& shot : row) legend << shot.name << "\t";
                legend << "\n";
            }
        }
        const std::string file = zarn::testsupport::OutputPath("tile_sheet_" + std::to_string(climate) + ".png");
        // The PNG is written before the comparison, so a mismatching sheet is on disk to look at.
        const zarn::Status written = zarn::render::WritePNG(file, sheet);
        ASSERT_TRUE(written) << written.error().Message();
        sums[climate] = zarn::testsupport::PixelChecksum(sheet);
        // EXPECT rather than ASSERT, so every climate's sheet is still written after a mismatch.
        EXPECT_EQ(sums[climate], Goldens().at(climate)) << file;
    }
    // Independent of the pinned values: climate 2 must render exactly like climate 0, and climate
    // 1 must differ from it.
    EXPECT_EQ(sums[2], sums[0]);
    EXPECT_NE(sums[1], sums[0]);
}

}  // namespace
}  // namespace tile
