/*
 * Tests the R-tree through its public calls (Insert, Delete, SearchIntersect, Size) and looks at
 * its nodes through TreeProbe. Row and TreeOf build trees from boxes laid out in a line, so 41 of
 * them force exactly one leaf split and give a root with two leaf children. Several tests then
 * delete from the smaller leaf to drive condensing. TreeProbe::Check returns an empty string when
 * the shape holds, and it is run after each change that could break it. A death test at the end
 * corrupts a parent link on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "rtree/node.h"
#include "rtree/rtree.h"
#include "rtree/test_box.h"
#include "rtree/tree_probe.h"

namespace rtree {
namespace {

using test::Box;
using test::Flat;
using test::MakeBox;

// Forty-one boxes in a row: one more than a leaf holds.
std::vector<std::shared_ptr<Box>> Row(int count) {
    // Box i starts at x = 10 * i and is 8 wide, so neighbours keep a 2-unit gap and never touch;
    // box 3, for example, spans x 30 to 38.
    std::vector<std::shared_ptr<Box>> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(MakeBox(i * 10, 0, 8, 8));
    return boxes;
}

Rtree TreeOf(const std::vector<std::shared_ptr<Box>>& boxes) {
    // Boxes go in the order given, and that order decides how the 41st insert splits.
    Rtree tree = NewRtree();
    for (const auto& b : boxes) tree.Insert(b);
    return tree;
}

// Spans -1e6 to 1e6 in x and y and the same z of 0 to 1 that Flat gives every box, so it overlaps
// every box these tests make.
const Rect everything = Flat(-1e6, -1e6, 2e6, 2e6);

// The stored box covers 0 to 16 in x and y; a query that shares only an edge or a corner with it
// must not return it, while any positive overlap, even 0.1 unit, must.
TEST(SearchIntersect, TouchingIsNotIntersecting) {
    struct Case {
        const char* name;
        Rect query;
        bool found;
    };
    const Case cases[] = {
        {"shares the right edge", Flat(16, 0, 16, 16), false},
        {"shares the bottom edge", Flat(0, 16, 16, 16), false},
        {"shares the left edge", Flat(-16, 0, 16, 16), false},
        {"shares a corner", Flat(16, 16, 4, 4), false},
        {"shares the top-left corner", Flat(-4, -4, 4, 4), false},
        {"overlaps by half a unit", Flat(15.5, 0, 16, 16), true},
        {"overlaps a corner", Flat(15.9, 15.9, 4, 4), true},
        {"lies inside", Flat(4, 4, 0.1, 0.1), true},
        {"covers it", Flat(-1, -1, 20, 20), true},
        {"the same box", Flat(0, 0, 16, 16), true},
        {"apart", Flat(40, 40, 4, 4), false},
    };
    Rtree tree = NewRtree();
    auto stored = MakeBox(0, 0, 16, 16);
    tree.Insert(stored);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto found = tree.SearchIntersect(c.query);
        EXPECT_EQ(found.size(), c.found ? 1u : 0u);
        // Reading found[0] only when something was returned avoids indexing an empty vector after
        // a size expectation has already failed.
        if (c.found && !found.empty()) {
            EXPECT_EQ(found[0], stored);
        }
    }
}

// Even an empty tree has a root, which is a leaf at height 1.
TEST(Rtree, EmptyTree) {
    Rtree tree = NewRtree();
    EXPECT_EQ(tree.Size(), 0);
    EXPECT_EQ(TreeProbe::Height(tree), 1);
    EXPECT_TRUE(TreeProbe::Root(tree).leaf);
    EXPECT_TRUE(tree.SearchIntersect(everything).empty());
    Box never(Flat(0, 0, 1, 1));
    EXPECT_FALSE(tree.Delete(never));
    EXPECT_EQ(tree.Size(), 0);

    // A null object is not stored, so Size stays at 0.
    tree.Insert(nullptr);
    EXPECT_EQ(tree.Size(), 0);
}

TEST(Rtree, FortyFirstInsertSplitsTheRootLeaf) {
    auto boxes = Row(41);
    // The first 40 boxes fill one leaf without splitting it, so the height is still 1.
    Rtree tree = TreeOf({boxes.begin(), boxes.end() - 1});
    EXPECT_EQ(TreeProbe::Height(tree), 1);

    tree.Insert(boxes.back());
    EXPECT_EQ(TreeProbe::Height(tree), 2);
    const node& root = TreeProbe::Root(tree);
    EXPECT_FALSE(root.leaf);
    // Leaves are level 1, so the new root that the split creates is level 2.
    EXPECT_EQ(root.level, 2);
    ASSERT_EQ(root.entries.size(), 2u);
    const auto& a = root.entries[0].child->entries;
    const auto& b = root.entries[1].child->entries;
    EXPECT_EQ(a.size() + b.size(), 41u);
    // With 41 entries and at least 20 on each side, the halves hold 20 and 21.
    EXPECT_GE(a.size(), 20u);
    EXPECT_GE(b.size(), 20u);
    // The full-node check applies here because right after a split every node except the root
    // holds at least MinChildren entries.
    EXPECT_EQ(TreeProbe::Check(tree, true), "");
    EXPECT_EQ(tree.SearchIntersect(everything).size(), 41u);
}

// Delete matches by object identity, not by equal bounds: the same pointer inserted twice is
// stored twice, and each Delete removes one copy.
TEST(Rtree, DeleteRemovesOneStoredCopyByIdentity) {
    Rtree tree = NewRtree();
    auto a = MakeBox(0, 0, 4, 4);
    auto twin = MakeBox(0, 0, 4, 4);  // equal box, other object
    tree.Insert(a);
    tree.Insert(a);

    EXPECT_FALSE(tree.Delete(*twin));
    EXPECT_EQ(tree.Size(), 2);
    EXPECT_TRUE(tree.Delete(*a));
    EXPECT_EQ(tree.Size(), 1);
    EXPECT_EQ(tree.SearchIntersect(everything), std::vector<std::shared_ptr<Spatial>>{a});
    EXPECT_TRUE(tree.Delete(*a));
    EXPECT_FALSE(tree.Delete(*a));
    EXPECT_EQ(tree.Size(), 0);
}

// The objects of the leaf at index i, left to right.
std::vector<std::shared_ptr<Spatial>> LeafObjects(const Rtree& tree, std::size_t i) {
    std::vector<std::shared_ptr<Spatial>> out;
    // The objects are copied out first because deleting them changes the leaf's entries while the
    // caller loops; at() throws on a bad leaf index.
    for (const entry& e : TreeProbe::Leaves(tree).at(i)->entries) out.push_back(e.obj);
    return out;
}

// Emptying one leaf leaves the root with a single child, and the tree must then promote that child
// to be the root (height 1, no parent); refilling to 41 objects must split again.
TEST(Rtree, RootWithOneChildGivesWayAndGrowsBack) {
    auto boxes = Row(41);
    Rtree tree = TreeOf(boxes);
    ASSERT_EQ(TreeProbe::Height(tree), 2);

    for (const auto& obj : LeafObjects(tree, 0)) {
        ASSERT_TRUE(tree.Delete(*obj));
        // Without fullNodes, because the leaf passes through underfull states while it is being
        // emptied.
        ASSERT_EQ(TreeProbe::Check(tree, false), "");
    }
    EXPECT_EQ(TreeProbe::Height(tree), 1);
    EXPECT_TRUE(TreeProbe::Root(tree).leaf);
    EXPECT_EQ(TreeProbe::Root(tree).parent, nullptr);
    // Whatever survives is the other leaf's contents, so at least 20 objects.
    const int left = tree.Size();
    EXPECT_EQ(static_cast<int>(tree.SearchIntersect(everything).size()), left);

    // Tops the tree back up to exactly 41 objects, which is enough for one more split.
    auto more = Row(41 - left);
    // Keeps each box's x (p[0]) but moves it to y = 100, so the new boxes sit apart from the
    // survivors along y = 0.
    for (auto& b : more) b->box = Flat(b->box.p[0], 100, 8, 8);
    for (const auto& b : more) tree.Insert(b);
    EXPECT_EQ(TreeProbe::Height(tree), 2);
    EXPECT_EQ(TreeProbe::Root(tree).level, 2);
    EXPECT_EQ(TreeProbe::Root(tree).entries[0].child->level, 1);
    EXPECT_EQ(TreeProbe::Check(tree, true), "");
}

// Deleting from the 20-entry leaf takes it below the minimum; the tree must take that node out and
// put it back whole, so the same node object returns under the root with 19 entries.
TEST(Rtree, UnderfullLeafComesBackWholeAndEverythingIsStillFound) {
    auto boxes = Row(41);
    Rtree tree = TreeOf(boxes);
    const node& root = TreeProbe::Root(tree);
    ASSERT_EQ(root.entries.size(), 2u);
    // Index of the child holding 20 entries; the other child then holds 21.
    const std::size_t small = root.entries[0].child->entries.size() == 20 ? 0 : 1;
    const node* leaf = root.entries[small].child.get();
    ASSERT_EQ(leaf->entries.size(), 20u);

    // The shared_ptr keeps the deleted object alive, so it can still be compared with the boxes in
    // the loop below.
    auto gone = leaf->entries[5].obj;
    ASSERT_TRUE(tree.Delete(*gone));

    // The same node, with its nineteen entries, is back under the root.
    ASSERT_EQ(root.entries.size(), 2u);
    const auto same = std::find_if(root.entries.begin(), root.entries.end(),
                                   [&](const entry& e) { return e.child.get() == leaf; });
    ASSERT_NE(same, root.entries.end());
    EXPECT_EQ(leaf->entries.size(), 19u);
    EXPECT_EQ(TreeProbe::Check(tree, false), "");

    // A search by each box's own bounds must still find every box except the deleted one.
    for (const auto& b : boxes) {
        auto found = tree.SearchIntersect(b->box);
        const bool present = std::find(found.begin(), found.end(), b) != found.end();
        EXPECT_EQ(present, b != gone);
    }
}

// A moved-from tree reports Size 0 and still accepts inserts; the tree it was moved into keeps all
// 50 objects and a valid full shape.
TEST(Rtree, MovedFromTreeIsEmptyAndUsable) {
    Rtree tree = TreeOf(Row(50));
    Rtree taken(std::move(tree));
    EXPECT_EQ(taken.Size(), 50);
    EXPECT_EQ(tree.Size(), 0);  // NOLINT(bugprone-use-after-move)
    tree.Insert(MakeBox(0, 0, 1, 1));
    EXPECT_EQ(tree.SearchIntersect(everything).size(), 1u);

    tree = NewRtree();
    EXPECT_EQ(tree.Size(), 0);
    EXPECT_EQ(TreeProbe::Check(taken, true), "");
}

// The smaller leaf's parent pointer is set to its sibling, so when the delete makes that leaf
// underfull and the tree tries to take it out of its parent, the parent does not list it and the
// program aborts with that message.
TEST(RtreeDeathTest, ParentThatDoesNotListItsChildStopsTheProgram) {
    // With the threadsafe style, the child process re-runs the test binary instead of forking a
    // process that is already running threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto boxes = Row(41);
    Rtree tree = TreeOf(boxes);
    node& root = TreeProbe::Root(tree);
    const std::size_t small = root.entries[0].child->entries.size() == 20 ? 0 : 1;
    node* leaf = root.entries[small].child.get();
    // 1 - small picks the other child of the two-entry root.
    leaf->parent = root.entries[1 - small].child.get();
    auto victim = leaf->entries[0].obj;
    EXPECT_DEATH(tree.Delete(*victim), "Failed to remove entry from parent");
}

}  // namespace
}  // namespace rtree
