// A small seeded layout with its corridors, walls and floor clusters drawn
// to a picture in the build folder, with the wall boxes outlined, for
// looking at.
#include <gtest/gtest.h>

#include <string>

#include "structure/corridor_layouts.h"
#include "structure/corridors.h"
#include "structure/floor_clusters.h"
#include "structure/level_paint.h"
#include "structure/wall_collision.h"
#include "structure/walls.h"
#include "support/output_path.h"
#include "tile/tile_fixture.h"
#include "zarn/render/png_encode.h"
#include "zarn/render/rgba.h"

namespace structure {
namespace {

using zarn::render::Color;
using zarn::render::RGBA;

class LevelPictureTest : public tile::testing::TileTest {};

// Draws a one-pixel frame along the box's inner edge: a 16x16 box at (32, 48) frames pixels 32 to
// 47 across and 48 to 63 down.
void Outline(RGBA& img, const zarn::collision::Space& box, Color c) {
    const int x0 = static_cast<int>(box.GetX()), y0 = static_cast<int>(box.GetY());
    const int x1 = x0 + static_cast<int>(box.GetW()) - 1, y1 = y0 + static_cast<int>(box.GetH()) - 1;
    for (int x = x0; x <= x1; ++x) {
        img.Set(x, y0, c);
        img.Set(x, y1, c);
    }
    for (int y = y0; y <= y1; ++y) {
        img.Set(x0, y, c);
        img.Set(x1, y, c);
    }
}

TEST_F(LevelPictureTest, SeededLayoutDrawsToAPicture) {
    // One picture per climate; the generator is reseeded with 11 each time, so both climates begin
    // from the same draws.
    for (const int climate : {0, 1}) {
        zarn::rng::Generator g(11);
        const auto rooms = testing::SeededLayout(g);
        testing::Painted p{NewLevel(64, 48), {}};
        p.walls = NewWallGrid(p.level);
        testing::PaintRooms(p, climate, rooms);
        // Rooms are painted before the corridors, so corridor floor only fills cells still empty,
        // and walls and wall boxes come after all the floor is marked.
        const auto corridors = ConnectRooms(p.level, climate, rooms);
        testing::PaintCorridors(p, climate, corridors);
        AssignWalls(p.level, climate, p.walls);
        const auto boxes = AddWallCollision(p.level);
        // Draws from g after the layout has used it, so clustering continues the same seeded
        // sequence.
        ClusterFloors(p.level, climate, EqualFloorShares(climate), g);

        // 16 pixels per cell, matching the level's 16-pixel cell size.
        RGBA img(64 * 16, 48 * 16);
        img.Fill(Color{20, 20, 24, 255});
        // Only layers 0 and 2 are drawn, layer 0 first so layer 2 lands on top.
        for (int layer : {0, 2}) {
            for (int x = 0; x < 64; ++x) {
                for (int y = 0; y < 48; ++y) {
                    const auto& t = p.level[layer][x][y];
                    if (!tile::IsNil(t)) t->GetR()->DrawOffset(img, 16.0 * x, 16.0 * y);
                }
            }
        }
        // Outlines go on last so they show over every tile.
        for (const auto& b : boxes) Outline(img, b, Color{255, 40, 40, 255});
        const std::string file =
            zarn::testsupport::OutputPath("corridor_level_" + std::to_string(climate) + ".png");
        const zarn::Status written = zarn::render::WritePNG(file, img);
        // A failed write fails the test and shows the status message.
        ASSERT_TRUE(written) << written.error().Message();
    }
}

}  // namespace
}  // namespace structure
