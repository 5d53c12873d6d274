#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "rtree/rtree.h"
#include "rtree/tree_probe.h"
#include "rtree/test_box.h"

namespace rtree {
namespace {

using test::Box;
using test::MakeBox;
using Found = std::vector<std::shared_ptr<Spatial>>;

// Whole-number corners on a small field, so that many boxes touch exactly and
// the strict test is exercised as often as real overlap.
std::shared_ptr<Box> RandomBox(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> pos(0, 199);
    std::uniform_int_distribution<int> len(1, 20);
    return MakeBox(pos(rng), pos(rng), len(rng), len(rng));
}

// Written apart from the tree's own test so that a fault there shows up.
bool Overlaps(const Rect& a, const Rect& b) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (a.q[axis] <= b.p[axis] || b.q[axis] <= a.p[axis]) return false;
    }
    return true;
}

Found BruteForce(const std::vector<std::shared_ptr<Box>>& stored, const Rect& query) {
    Found out;
    for (const auto& b : stored) {
        if (Overlaps(b->box, query)) out.push_back(b);
    }
    return out;
}

Found Sorted(Found v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Searches must come back in tree order: depth first, entries in order.
Found TreeOrder(const Rtree& tree, const Rect& query) {
    Found out;
    for (const auto& obj : TreeProbe::Objects(tree)) {
        if (Overlaps(obj->Bounds(), query)) out.push_back(obj);
    }
    return out;
}

class RtreeRandom : public ::testing::TestWithParam<std::uint64_t> {};

// Thousands of inserts, deletes and searches against a plain list, with the
// tree's shape checked after every step.
TEST_P(RtreeRandom, MatchesBruteForceAndKeepsItsShape) {
    std::mt19937_64 rng(GetParam());
    Rtree tree = NewRtree();
    std::vector<std::shared_ptr<Box>> stored;  // one element per stored copy
    bool deleted = false;
    int maxHeight = 1;

    auto step = [&](int i, int op) {
        SCOPED_TRACE(::testing::Message() << "step " << i << " op " << op);
        if (op < 55) {
            auto b = RandomBox(rng);
            tree.Insert(b);
            stored.push_back(b);
        } else if (op < 60 && !stored.empty()) {
            // The same object again is stored a second time.
            auto b = stored[rng() % stored.size()];
            tree.Insert(b);
            stored.push_back(b);
        } else if (op < 90 && !stored.empty()) {
            std::size_t k = rng() % stored.size();
            ASSERT_TRUE(tree.Delete(*stored[k]));
            stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(k));
            deleted = true;
        } else if (op < 93) {
            auto never = RandomBox(rng);
            ASSERT_FALSE(tree.Delete(*never));
        }
        ASSERT_EQ(tree.Size(), static_cast<int>(stored.size()));
        ASSERT_EQ(TreeProbe::Check(tree, !deleted), "");
        maxHeight = std::max(maxHeight, TreeProbe::Height(tree));

        std::uniform_int_distribution<int> len(1, 60);
        Rect query = test::Flat(static_cast<double>(rng() % 220) - 10, static_cast<double>(rng() % 220) - 10,
                                   len(rng), len(rng));
        Found found = tree.SearchIntersect(query);
        ASSERT_EQ(Sorted(found), Sorted(BruteForce(stored, query)));
        ASSERT_EQ(found, TreeOrder(tree, query));
    };

    std::uniform_int_distribution<int> ops(0, 99);
    for (int i = 0; i < 4000; ++i) {
        // A first stretch of inserts only, where every node must be full.
        step(i, i < 1500 ? 0 : ops(rng));
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(maxHeight, 3);

    // Empty it again in random order, down to a bare root leaf.
    std::shuffle(stored.begin(), stored.end(), rng);
    while (!stored.empty()) {
        ASSERT_TRUE(tree.Delete(*stored.back()));
        stored.pop_back();
        ASSERT_EQ(tree.Size(), static_cast<int>(stored.size()));
        ASSERT_EQ(TreeProbe::Check(tree, false), "");
    }
    EXPECT_EQ(TreeProbe::Height(tree), 1);
    EXPECT_TRUE(TreeProbe::Root(tree).leaf);
    EXPECT_TRUE(tree.SearchIntersect(test::Flat(-1000, -1000, 3000, 3000)).empty());
}

// Nodes whose boxes are all one deep in z, from 0 to 1, settle the z test
// once for the node; a node holding a box of any other depth tests each.
// Boxes of the game's depth mixed with others, some in nodes of their own
// and some not, under queries of many depths.
TEST_P(RtreeRandom, DepthsOtherThanTheGamesAreTestedInZ) {
    std::mt19937_64 rng(GetParam());
    const std::vector<std::pair<double, double>> depths = {{0, 1}, {0, 1}, {0, 1}, {0.5, 2}, {-1, 0}, {1, 3}, {0.25, 0.75}};
    auto deepBox = [&](double x, double y) {
        const auto [z0, z1] = depths[rng() % depths.size()];
        return std::make_shared<Box>(Rect{{x, y, z0}, {x + 1 + static_cast<double>(rng() % 20), y + 1 + static_cast<double>(rng() % 20), z1}});
    };
    Rtree tree = NewRtree();
    std::vector<std::shared_ptr<Box>> stored;
    // A corner of the field of the game's depth only, the rest mixed.
    for (int i = 0; i < 600; ++i) {
        const double x = static_cast<double>(rng() % 200);
        const double y = static_cast<double>(rng() % 200);
        auto b = x < 60 && y < 60 ? MakeBox(x, y, 1 + static_cast<double>(rng() % 20), 1 + static_cast<double>(rng() % 20))
                                  : deepBox(x, y);
        tree.Insert(b);
        stored.push_back(b);
    }
    for (int i = 0; i < 2000; ++i) {
        const auto [z0, z1] = depths[rng() % depths.size()];
        const double x = static_cast<double>(rng() % 220) - 10;
        const double y = static_cast<double>(rng() % 220) - 10;
        const Rect query{{x, y, z0}, {x + 1 + static_cast<double>(rng() % 60), y + 1 + static_cast<double>(rng() % 60), z1}};
        const Found found = tree.SearchIntersect(query);
        ASSERT_EQ(Sorted(found), Sorted(BruteForce(stored, query))) << "query " << query;
        ASSERT_EQ(found, TreeOrder(tree, query)) << "query " << query;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RtreeRandom, ::testing::Values(1u, 7u, 20240611u));

}  // namespace
}  // namespace rtree
