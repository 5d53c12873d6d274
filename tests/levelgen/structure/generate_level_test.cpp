/*
 * Generates offered levels through the generated-level fixture, writes each one as JSON with the
 * level dump, and runs the level checker on that text. A test fails on any problem the checker
 * does not call harmless. A sweep covers three seeds, climates 0 and 1, level types 1 to 3 and
 * difficulties 0 to 2, and prints how many levels had each kind of problem. Other cases replay
 * fixed levels, check that door locks match their rooms, and check the exit's lock and encoders. A
 * last case checks the climate-1 hub's size and floor rows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <set>
#include <ostream>
#include <sstream>
#include <string>

#include "level_check.h"
#include "level_json.h"
#include "structure/generated_level_fixture.h"
#include "structure/level_info.h"
#include "structure/level_requests.h"
#include "structure/patrol.h"
#include "support/log_capture.h"
#include "tile/door_tile.h"

namespace structure {
namespace {

class GenerateLevelTest : public testing::GeneratedLevelTest {
protected:
    // The level as the level dump writes it: what the level checker reads,
    // and one text that two equal levels share exactly.
    static std::string JSON(const GeneratedLevel& made) {
        // The JSON text serves both as the checker's input and as the exact text two equal levels
        // must share.
        std::ostringstream out;
        leveldump::WriteJSON(out, made);
        return out.str();
    }
};

// One seed's offers per test, so that each stays well inside the test
// timeout under the sanitizers.
class OfferedLevelsTest : public GenerateLevelTest, public ::testing::WithParamInterface<std::uint64_t> {};

// Each seed covers 2 climates x 3 types x 3 difficulties, 18 levels in all.
TEST_P(OfferedLevelsTest, EveryOfferedLevelIsPlayableAndRepeatsForItsSeed) {
    std::map<std::string, int> problemLevels;
    int levels = 0;
    const std::uint64_t seed = GetParam();
    for (const int climate : {0, 1}) {
        for (const int levelType : {1, 2, 3}) {
            for (const int difficulty : {0, 1, 2}) {
                const std::string what = "seed " + std::to_string(seed) + " climate " + std::to_string(climate) +
                                         " type " + std::to_string(levelType) + " difficulty " +
                                         std::to_string(difficulty);
                const LevelInfo info = Offered(seed, climate, levelType, difficulty);
                ++levels;
                ASSERT_TRUE(info.made.level) << what;
                // The entries for keys 1 and 2 in info.rooms must both be 0.
                EXPECT_EQ(info.rooms.at(1), 0) << what;
                EXPECT_EQ(info.rooms.at(2), 0) << what;
                ASSERT_FALSE(info.made.rooms.empty()) << what;
                // The level's last room must be the one marked LevelEnd.
                EXPECT_TRUE(info.made.rooms.back().LevelEnd) << what;
                const std::string json = JSON(info.made);
                const auto problems = levelcheck::CheckLevelText(json);
                // An error here means the text could not be checked at all, so the level is not
                // inspected further.
                ASSERT_TRUE(problems) << what << ": " << problems.error();
                std::set<std::string> kinds;
                for (const auto& p : *problems) {
                    // One line per kind and level: the sweep gives the rest.
                    if (!kinds.insert(p.kind).second) continue;
                    ++problemLevels[p.kind];
                    // Each kind is still counted in the summary; only kinds the checker does not
                    // call harmless fail the test.
                    if (!levelcheck::Harmless(p)) ADD_FAILURE() << what << ": " << levelcheck::Describe(p);
                }
                // Repeatability is checked only at difficulty 0: a second generation with the same
                // arguments must give the same JSON text.
                if (difficulty == 0) {
                    EXPECT_EQ(JSON(Offered(seed, climate, levelType, difficulty).made), json) << what;
                }
            }
        }
    }
    std::ostringstream summary;
    // Each line reads "kind: n of levels", where n counts levels, not individual problems.
    for (const auto& [k, n] : problemLevels) summary << k << ": " << n << " of " << levels << "\n";
    std::cout << summary.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, OfferedLevelsTest, ::testing::Values(1u, 2u, 3u));

// Levels that once came out wrong, each with what was wrong: now none has
// a problem the checks call harmful.
struct KnownLevel {
    std::uint64_t seed;
    int climate;
    int levelType;
    int difficulty;
    const char* was;
};

// googletest finds this overload by argument lookup and uses it to name each parameter in test
// output.
void PrintTo(const KnownLevel& k, std::ostream* out) {
    *out << "seed " << k.seed << " climate " << k.climate << " type " << k.levelType << " difficulty "
         << k.difficulty << " (" << k.was << ")";
}

class KnownLevelsTest : public GenerateLevelTest, public ::testing::WithParamInterface<KnownLevel> {};

TEST_P(KnownLevelsTest, NoLongerGoWrong) {
    const KnownLevel& k = GetParam();
    const LevelInfo info = Offered(k.seed, k.climate, k.levelType, k.difficulty);
    const auto problems = levelcheck::CheckLevelText(JSON(info.made));
    ASSERT_TRUE(problems) << problems.error();
    for (const auto& p : *problems) {
        if (!levelcheck::Harmless(p)) ADD_FAILURE() << levelcheck::Describe(p);
    }
}

// Level types 10 and 11 appear here, outside the sweep's types 1 to 3.
INSTANTIATE_TEST_SUITE_P(
    Levels, KnownLevelsTest,
    ::testing::Values(KnownLevel{45, 0, 2, 1, "the exit's encoders on the exit room's wall"},
                      KnownLevel{2, 0, 10, 0, "an exit encoder on the exit room's wall"},
                      KnownLevel{4, 0, 10, 0, "every exit encoder on the exit room's wall"},
                      KnownLevel{1, 1, 11, 2, "an exit encoder on the exit room's wall"},
                      KnownLevel{6, 1, 2, 0, "a corridor along the exit room's wall, past its door"},
                      KnownLevel{6, 0, 1, 1, "a locked room reached only through the exit"},
                      KnownLevel{54, 0, 3, 1, "an encoder spot taken, its encoder lost"},
                      KnownLevel{1, 0, 11, 0, "a locked room reached only through another"},
                      KnownLevel{4, 1, 11, 2, "a locked room reached only through another"}));

// These are the arguments of the known level whose locked room was reached only through the exit;
// generation now unlocks that room and logs it.
TEST_F(GenerateLevelTest, ALockedRoomOutOfReachLosesItsLockWithALogLine) {
    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Info);
    const LevelInfo info = Offered(6, 0, 1, 1);
    EXPECT_TRUE(log.Contains("[Unlocked room")) << log.Text();
    // Every room's doors carry the room's lock, 0 on the room unlocked.
    int doors = 0;
    for (const Room& r : info.made.rooms) {
        // The scan covers each room's own rectangle, starting at its origin and as wide and tall
        // as its layer-0 tiles.
        for (int x = r.X; x < r.X + width(r.Tiles[0]); ++x) {
            for (int y = r.Y; y < r.Y + height(r.Tiles[0]); ++y) {
                const auto door = std::dynamic_pointer_cast<tile::DoorTile>((*info.made.level)[1][x][y]);
                if (!door) continue;
                ++doors;
                // A door's lock must equal its room's Lock, so an unlocked room's doors carry 0.
                EXPECT_EQ(door->Lock(), r.Lock) << x << " " << y;
            }
        }
    }
    EXPECT_GT(doors, 0);
}

TEST_F(GenerateLevelTest, TheExitIsLockedAndItsEncodersAreSpawned) {
    const LevelInfo info = Offered(7, 1, 1, 1);
    const Room& exit = info.made.rooms.back();
    ASSERT_TRUE(exit.LevelEnd);
    // The exit's lock falls in 1 to 4, so its encoders have ids 27 to 30, 26 + Lock.
    EXPECT_GE(exit.Lock, 1);
    EXPECT_LE(exit.Lock, 4);
    const Level& l = *info.made.level;
    int exitEncoders = 0;
    for (int x = 0; x < l.Width(); ++x) {
        for (int y = 0; y < l.Height(); ++y) {
            // Layer 0 is skipped; encoders are counted on every higher layer.
            for (std::size_t layer = 1; layer < LevelLayers; ++layer) {
                if (l[layer][x][y] && l[layer][x][y]->Id() == 26 + exit.Lock) ++exitEncoders;
            }
        }
    }
    EXPECT_GE(exitEncoders, 2);
    // Generation also fills the shared levelPNodes and cumulativeWeights.
    EXPECT_FALSE(levelPNodes.empty());
    EXPECT_FALSE(cumulativeWeights.empty());
}

TEST_F(GenerateLevelTest, TheHubGeneratesForClimateOne) {
    zarn::rng::Generator random(1);
    const auto made = GenerateLevelSelectRoom(1, random);
    ASSERT_TRUE(made.has_value()) << made.error().Message();
    const auto& hub = *made;
    ASSERT_TRUE(hub);
    // The hub has a fixed size of 24 x 28.
    EXPECT_EQ(hub->Width(), 24);
    EXPECT_EQ(hub->Height(), 28);
    int floor = 0;
    for (int x = 0; x < hub->Width(); ++x) {
        // Rows 0 to 11 hold no floor at all; rows 12 to 26 must hold some, and row 27 is not
        // checked.
        for (int y = 0; y < 12; ++y) EXPECT_TRUE(tile::IsNil((*hub)[0][x][y])) << x << " " << y;
        for (int y = 12; y < 27; ++y) floor += tile::IsNil((*hub)[0][x][y]) ? 0 : 1;
    }
    EXPECT_GT(floor, 0);
}

}  // namespace
}  // namespace structure
