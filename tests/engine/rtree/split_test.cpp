/*
 * Tests the split helpers directly on nodes built by hand. pickSeeds chooses the two entries that
 * start the groups, and assignGroup chooses a group for one entry. split divides an overfull node,
 * leaving one half in place and returning the other half as a new node. The case tables pin the
 * tie-break order, so a change to it shows up as a failure.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "rtree/node.h"
#include "rtree/split.h"
#include "rtree/test_box.h"

namespace rtree {
namespace {

// Each Rect becomes an object entry for its own test::Box, in the given order; the other node
// fields keep their defaults.
node NodeOf(const std::vector<Rect>& boxes) {
    node n;
    for (const Rect& r : boxes) n.entries.push_back(objectEntry(std::make_shared<test::Box>(r)));
    return n;
}

// Waste is the volume of the pair's joint box minus both volumes. Equal boxes tie on every pair,
// so (0, 1) is kept. In "far pair later", (1, 2) spans 102 x 2 x 1 = 204 - 8 = 196, while (0, 2)
// gives only 52 x 2 - 8 = 96.
TEST(PickSeeds, TakesTheMostWastefulPairAndKeepsTheFirstOnTies) {
    using test::Flat;
    struct Case {
        const char* name;
        std::vector<Rect> boxes;
        std::pair<std::size_t, std::size_t> seeds;
    };
    const Case cases[] = {
        {"three equal large boxes", {Flat(0, 0, 4, 4), Flat(0, 0, 4, 4), Flat(0, 0, 4, 4)}, {0, 1}},
        {"three equal small boxes", {Flat(0, 0, .5, .5), Flat(0, 0, .5, .5), Flat(0, 0, .5, .5)}, {0, 1}},
        {"far pair", {Flat(0, 0, 2, 2), Flat(1, 0, 2, 2), Flat(100, 0, 2, 2)}, {0, 2}},
        {"far pair later", {Flat(50, 0, 2, 2), Flat(0, 0, 2, 2), Flat(100, 0, 2, 2)}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pickSeeds(NodeOf(c.boxes)), c.seeds);
    }
}

// Example "nearer left": growing the box spanning 0 to 2 to reach an entry at 3 to 4 adds 4 units
// of area, while growing the box spanning 10 to 12 adds 14. In the "all equal" cases each group
// grows by 10 and both boxes are 4, so the entry count decides, and on equal counts the left group
// wins.
TEST(AssignGroup, LeastEnlargementThenSmallerBoxThenFewerEntriesThenLeft) {
    using test::Flat;
    struct Case {
        const char* name;
        std::vector<Rect> left, right;
        Rect e;
        bool toLeft;
    };
    const Rect a = Flat(0, 0, 2, 2), b = Flat(10, 0, 2, 2);
    const Case cases[] = {
        {"nearer left", {a}, {b}, Flat(3, 0, 1, 1), true},
        {"nearer right", {a}, {b}, Flat(8, 0, 1, 1), false},
        {"inside both, left smaller", {Flat(0, 0, 2, 2)}, {Flat(0, 0, 4, 4)}, Flat(1, 1, 1, 1), true},
        {"inside both, right smaller", {Flat(0, 0, 4, 4)}, {Flat(0, 0, 2, 2)}, Flat(1, 1, 1, 1), false},
        {"all equal, left fewer", {a}, {b, b}, Flat(5, 0, 2, 2), true},
        {"all equal, right fewer", {a, a}, {b}, Flat(5, 0, 2, 2), false},
        {"all equal, same count", {a, a}, {b, b}, Flat(5, 0, 2, 2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node l = NodeOf(c.left), r = NodeOf(c.right);
        // A group pairs the node it collects into with that node's current bounding box.
        group left{&l, computeBoundingBox(l)}, right{&r, computeBoundingBox(r)};
        node holder = NodeOf({c.e});
        // assignGroup returns a reference to one of the two groups passed in, so comparing
        // addresses shows which one it chose.
        EXPECT_EQ(&assignGroup(holder.entries[0], left, right), c.toLeft ? &left : &right);
    }
}

// The loner at x = 1000 is the farthest entry and so becomes a seed, and its group still has to
// reach 20 entries.
TEST(Split, HalvesKeepTheMinimumAndTheirChildren) {
    // Forty boxes crowded on the left and one far off: a free choice would
    // leave the loner alone, the minimum group size must not.
    node n;
    n.leaf = false;
    n.level = 2;
    for (int i = 0; i < 41; ++i) {
        auto child = std::make_unique<node>();
        const double x = i == 40 ? 1000 : i;
        child->entries.push_back(objectEntry(test::MakeBox(x, 0, 1, 1)));
        // appendEntry, unlike a plain push onto entries, is what the node's other bookkeeping,
        // such as the children's parent links, relies on.
        appendEntry(n, childEntry(std::move(child)));
    }
    // 20 is the minimum group size; n keeps one group and the returned node holds the other.
    std::unique_ptr<node> right = split(n, 20);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(n.entries.size() + right->entries.size(), 41u);
    EXPECT_GE(n.entries.size(), 20u);
    EXPECT_GE(right->entries.size(), 20u);
    EXPECT_EQ(right->level, 2);
    EXPECT_FALSE(right->leaf);
    // Each child must point to the node that now holds it, including children moved into the new
    // right node.
    for (const entry& e : n.entries) EXPECT_EQ(e.child->parent, &n);
    for (const entry& e : right->entries) EXPECT_EQ(e.child->parent, right.get());
}

}  // namespace
}  // namespace rtree
