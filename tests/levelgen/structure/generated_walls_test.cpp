// The wall collision of whole generated levels, read back from the
// collision tree: every wall piece lies under a solid box, and no solid
// box that no entity owns stands on walkable floor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "class/labels.h"
#include "structure/generated_level_fixture.h"
#include "tile/ids.h"
#include "zarn/collision/space.h"

namespace structure {
namespace {

using Mask = std::vector<std::vector<bool>>;

// What went wrong, as one line per kind with the cells (" x,y") in it.
std::string WallBoxFaults(const Level& l) {
    Mask boxed(static_cast<std::size_t>(l.Width()), std::vector<bool>(static_cast<std::size_t>(l.Height())));
    std::string onFloor;
    const auto everything = zarn::collision::NewUnassignedSpace(-1e6, -1e6, 2e6, 2e6);
    for (const auto& box : zarn::collision::Hits(everything)) {
        // Crates and other entities carry solid boxes of their own.
        if (box.GetLabel() != class_::LabelSolid || box.GetType() != 0) continue;
        const int x0 = static_cast<int>(std::floor(box.GetX() / 16));
        const int y0 = static_cast<int>(std::floor(box.GetY() / 16));
        const int x1 = static_cast<int>(std::ceil((box.GetX() + box.GetW()) / 16));
        const int y1 = static_cast<int>(std::ceil((box.GetY() + box.GetH()) / 16));
        for (int x = x0; x < x1; ++x) {
            for (int y = y0; y < y1; ++y) {
                if (!l.InBounds(x, y)) continue;
                boxed[x][y] = true;
                const auto& t = l[0][x][y];
                const bool floor = !tile::IsNil(t) && !tile::IsWallPiece(t->Id());
                // A standing doodad (the distiller) brings its own block.
                const bool doodad = !tile::IsNil(l[1][x][y]);
                if (floor && !doodad) onFloor += " " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    std::string unboxed;
    for (int x = 0; x < l.Width(); ++x) {
        for (int y = 0; y < l.Height(); ++y) {
            const auto& t = l[0][x][y];
            if (!tile::IsNil(t) && tile::IsWallPiece(t->Id()) && !boxed[x][y]) {
                unboxed += " " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    std::string faults;
    if (!onFloor.empty()) faults += "floor under a wall box:" + onFloor + "\n";
    if (!unboxed.empty()) faults += "wall without a box:" + unboxed + "\n";
    return faults;
}

class GeneratedWallsTest : public testing::GeneratedLevelTest {};

// Climate 1's stepped corridors cut jagged walls; these requests used to
// get boxes across corridors (one cutting off the exit) and wall cells
// without a box.
TEST_F(GeneratedWallsTest, JaggedLevelsAreBoxedOnTheirWallsOnly) {
    struct Request {
        std::uint64_t seed;
        int climate, levelType, difficulty;
    };
    std::vector<Request> requests;
    for (const std::uint64_t seed : {9u, 16u, 19u, 20u, 23u, 25u, 35u, 45u, 51u}) requests.push_back({seed, 1, 3, 0});
    requests.push_back({6, 1, 1, 2});
    for (const Request& r : requests) {
        const std::string what = "seed " + std::to_string(r.seed) + " climate " + std::to_string(r.climate) +
                                 " type " + std::to_string(r.levelType) + " difficulty " +
                                 std::to_string(r.difficulty);
        const LevelInfo info = Offered(r.seed, r.climate, r.levelType, r.difficulty);
        ASSERT_TRUE(info.made.level) << what;
        EXPECT_EQ(WallBoxFaults(*info.made.level), "") << what;
    }
}

TEST_F(GeneratedWallsTest, TheHubIsBoxedOnItsWallsOnly) {
    for (const int climate : {0, 1}) {
        zarn::collision::Clear();
        zarn::rng::Generator random(1);
        const auto hub = GenerateLevelSelectRoom(climate, random);
        ASSERT_TRUE(hub.has_value() && *hub);
        EXPECT_EQ(WallBoxFaults(**hub), "") << "climate " << climate;
    }
}

}  // namespace
}  // namespace structure
