#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rtree/node.h"
#include "rtree/rtree.h"
#include "rtree/test_box.h"
#include "rtree/tree_probe.h"

namespace rtree {
namespace {

// The nodes as nested levels with the objects' numbers at the leaves.
void Describe(const node& n, const std::map<const Spatial*, int>& number, std::string& out) {
    out += '(' + std::to_string(n.level);
    for (const entry& e : n.entries) {
        if (e.child) {
            Describe(*e.child, number, out);
        } else {
            out += ' ' + std::to_string(number.at(e.obj.get()));
        }
    }
    out += ')';
}

std::uint64_t Fnv1a(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Which node each object lands in decides the order of every search, and so
// which space a query meets first. This pins the shape a fixed history of
// inserts and deletes gives, so that a change to choosing, splitting or
// condensing that alters it cannot pass unnoticed.
TEST(RtreeShape, FixedHistoryGivesAPinnedTree) {
    std::mt19937_64 rng(42);  // raw draws only: the engine is the same on every library
    Rtree tree = NewRtree();
    std::vector<std::shared_ptr<test::Box>> stored;
    std::map<const Spatial*, int> number;
    for (int i = 0; i < 6000; ++i) {
        if (i < 2000 || rng() % 3 != 0 || stored.empty()) {
            auto b = test::MakeBox(static_cast<double>(rng() % 2000), static_cast<double>(rng() % 2000),
                                   static_cast<double>(1 + rng() % 40), static_cast<double>(1 + rng() % 40));
            number[b.get()] = i;
            tree.Insert(b);
            stored.push_back(b);
        } else {
            const std::size_t k = rng() % stored.size();
            ASSERT_TRUE(tree.Delete(*stored[k]));
            stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    ASSERT_EQ(TreeProbe::Check(tree, false), "");
    std::string shape;
    Describe(TreeProbe::Root(tree), number, shape);
    EXPECT_EQ(Fnv1a(shape), 1618204958671164836u) << "height " << TreeProbe::Height(tree) << ", size " << tree.Size();
}

}  // namespace
}  // namespace rtree
