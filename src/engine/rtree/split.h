#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "rtree/node.h"

// Guttman's quadratic split.
namespace rtree {

// Shared by every tree in the process; held while the seeds of a split are
// chosen and read.
extern std::mutex splitMutex;

// One side of a split while it fills up. Its box grows with each entry, which
// gives the same box as computing it afresh from the entries.
struct group {
    node* n;
    Rect box;
};

// Splits an overfull n in two. n keeps the left half; the right half is a new
// node with n's parent, leaf flag and level, not yet listed in the parent.
// Neither half gets fewer than minGroupSize entries.
std::unique_ptr<node> split(node& n, int minGroupSize);

// The pair of entries i < j that would waste the most room in one box; the
// earliest pair wins a tie. n must hold at least two entries.
std::pair<std::size_t, std::size_t> pickSeeds(const node& n);

// The group that should take e: least enlargement, then smaller box, then
// fewer entries, then left.
group& assignGroup(const entry& e, group& left, group& right);

}  // namespace rtree
