#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "structure/level_blocks.h"
#include "support/scripted_source.h"
#include "support/log_capture.h"

namespace structure {
namespace {

using zarn::testsupport::LogCapture;

TEST(RequestedBlocks, EntranceFirstExitSecondAndOneBlockPerRoom) {
    zarn::rng::Generator source(21);
    RoomRequest request{{0, 3}, {1, 1}, {2, 1}, {17, 1}};
    LogCapture log(zarn::dlog::LogLevel::Info);
    const auto blocks = requestedBlocks(request, 6, 0, source);
    ASSERT_EQ(blocks.size(), 6u);
    EXPECT_TRUE(blocks[0].room.LevelStart);
    EXPECT_TRUE(blocks[1].room.LevelEnd);
    for (std::size_t i = 2; i < blocks.size(); ++i) EXPECT_FALSE(blocks[i].isEmpty()) << i;
    // The request is consumed as far as the entrance and the exit go.
    EXPECT_EQ(request, (RoomRequest{{0, 3}, {1, 0}, {2, 0}, {17, 1}}));
    EXPECT_EQ(log.Text().find("Mismatch"), std::string::npos) << log.Text();
}

TEST(RequestedBlocks, ASizeOfZeroIsFiveAndAMismatchIsLoggedAndTheCountsWin) {
    {
        zarn::rng::Generator source(1);
        RoomRequest request{{0, 3}, {1, 1}, {2, 1}};
        LogCapture log(zarn::dlog::LogLevel::Info);
        EXPECT_EQ(requestedBlocks(request, 0, 1, source).size(), 5u);
        EXPECT_EQ(log.Text().find("Mismatch"), std::string::npos) << log.Text();
    }
    zarn::rng::Generator source(1);
    RoomRequest request{{0, 5}, {1, 1}, {2, 1}};
    LogCapture log(zarn::dlog::LogLevel::Info);
    EXPECT_EQ(requestedBlocks(request, 5, 1, source).size(), 7u);
    EXPECT_NE(log.Text().find("Mismatch in number of rooms requested and the number given. 7 5"), std::string::npos)
        << log.Text();
}

// Two water-font rooms (level type 10): each block is one room without
// chunks, which must still count, or the request never ends.
TEST(RequestedBlocks, ASingleRoomOfAGroupedTypeCountsAsOne) {
    zarn::rng::Generator source(2);
    RoomRequest request{{1, 1}, {2, 1}, {7, 2}};
    const auto blocks = requestedBlocks(request, 6, 0, source);
    EXPECT_EQ(blocks.size(), 4u);
}

// Blocks are told apart by their X.
std::vector<int> Order(const std::vector<RoomBlock>& blocks) {
    std::vector<int> xs;
    for (const auto& b : blocks) xs.push_back(b.X);
    return xs;
}

std::vector<RoomBlock> Numbered(int n) {
    std::vector<RoomBlock> blocks(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) blocks[static_cast<std::size_t>(i)].X = i;
    return blocks;
}

struct ShuffleCase {
    int n;
    std::vector<std::int64_t> draws;
    std::vector<int> order;
};

TEST(ShuffleBlocks, TheExitEndsLastAndTheEntranceStaysFirst) {
    const std::vector<ShuffleCase> cases = {
        {1, {}, {0}},
        {2, {}, {0, 1}},
        {3, {}, {0, 2, 1}},
        // k = 3 draws j = 2 + [0, 1): 3 and 2 swap; then the exit goes last.
        {4, {0}, {0, 2, 3, 1}},
        // k = 5: j = 2 + 2 = 4; k = 4: j = 2 + 0; k = 3: j = 2 + 0.
        {6, {2, 0, 0}, {0, 4, 3, 5, 2, 1}},
    };
    for (const auto& c : cases) {
        auto blocks = Numbered(c.n);
        zarn::testsupport::ScriptedSource source({}, c.draws);
        shuffleBlocks(blocks, source);
        EXPECT_EQ(Order(blocks), c.order) << c.n << " blocks";
        EXPECT_EQ(source.integersDrawn(), c.draws.size()) << c.n << " blocks";
    }
}

}  // namespace
}  // namespace structure
