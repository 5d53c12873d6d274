/*
 * Builds several R-trees at once, one per thread. Each thread inserts 1500 boxes into its own tree
 * and deletes every second one, then checks the tree's shape and size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "rtree/rtree.h"
#include "rtree/test_box.h"
#include "rtree/tree_probe.h"

namespace rtree {
namespace {

// Trees owned by different tasks share only the split lock; building them side
// by side must not race.
TEST(RtreeConcurrency, SeparateTreesGrowSideBySide) {
    constexpr int kTrees = 4;
    constexpr int kBoxes = 1500;
    // Each thread writes only its own slot, so faults needs no lock. The slots are read only after
    // every join.
    std::vector<std::string> faults(kTrees);
    std::vector<std::thread> workers;
    for (int t = 0; t < kTrees; ++t) {
        workers.emplace_back([t, &faults] {
            // Seeds 1 to 4 differ per thread, so the trees grow differently, yet each run repeats
            // exactly.
            std::mt19937 rng(static_cast<unsigned>(t) + 1);
            std::uniform_real_distribution<double> pos(0, 1000);
            Rtree tree = NewRtree();
            std::vector<std::shared_ptr<test::Box>> boxes;
            for (int i = 0; i < kBoxes; ++i) {
                boxes.push_back(test::MakeBox(pos(rng), pos(rng), 5, 5));
                tree.Insert(boxes.back());
            }
            // Deleting indices 0, 2, …, 1498 removes 750 boxes, which leaves kBoxes / 2.
            for (int i = 0; i < kBoxes; i += 2) tree.Delete(*boxes[static_cast<std::size_t>(i)]);
            faults[static_cast<std::size_t>(t)] = TreeProbe::Check(tree, false);
            if (tree.Size() != kBoxes / 2) faults[static_cast<std::size_t>(t)] += "wrong size";
        });
    }
    for (auto& w : workers) w.join();
    for (const auto& f : faults) EXPECT_EQ(f, "");
}

}  // namespace
}  // namespace rtree
