#include "rtree/split.h"

#include <cmath>
#include <tuple>

#include "rtree/box.h"

namespace rtree {

std::mutex splitMutex;

namespace {

double enlargement(const Rect& box, const Rect& by) { return size(boundingBox(box, by)) - size(box); }

// An entry waiting for a group, with what it would cost each group to take
// it. A group's costs are worked out again only when its box grows, which
// gives the same numbers as working them out on every pick.
struct pending {
    entry e;
    double toLeft;
    double toRight;
};

// The entry that cares most which group it joins; the earliest wins a tie.
std::size_t pickNext(const std::vector<pending>& remaining) {
    double best = -1;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        const double preference = std::abs(remaining[i].toLeft - remaining[i].toRight);
        if (preference > best) {
            best = preference;
            chosen = i;
        }
    }
    return chosen;
}

}  // namespace

std::unique_ptr<node> split(node& n, int minGroupSize) {
    entry leftSeed;
    entry rightSeed;
    std::size_t l = 0;
    std::size_t r = 0;
    {
        std::lock_guard lock(splitMutex);
        std::tie(l, r) = pickSeeds(n);
        leftSeed = std::move(n.entries[l]);
        rightSeed = std::move(n.entries[r]);
    }
    group left{&n, leftSeed.bb()};
    const std::size_t capacity = n.entries.capacity();

    auto right = std::make_unique<node>();
    right->parent = n.parent;
    right->leaf = n.leaf;
    right->level = n.level;
    right->entries.reserve(capacity);
    group rightGroup{right.get(), rightSeed.bb()};

    // Kept from one split to the next: a split comes every few dozen
    // inserts, and asking for this much memory each time costs more than
    // the split's own work.
    thread_local std::vector<pending> remaining;
    remaining.clear();
    remaining.reserve(n.entries.size());
    for (std::size_t i = 0; i < n.entries.size(); ++i) {
        if (i == l || i == r) continue;
        const Rect& bb = n.entries[i].bb();
        remaining.push_back({std::move(n.entries[i]), enlargement(left.box, bb), enlargement(rightGroup.box, bb)});
    }
    n.entries.clear();
    appendEntry(n, std::move(leftSeed));
    appendEntry(*right, std::move(rightSeed));

    const std::size_t minSize = minGroupSize > 0 ? static_cast<std::size_t>(minGroupSize) : 0;
    while (!remaining.empty()) {
        const std::size_t next = pickNext(remaining);
        group* to = nullptr;
        if (remaining.size() + n.entries.size() <= minSize) {
            to = &left;
        } else if (remaining.size() + right->entries.size() <= minSize) {
            to = &rightGroup;
        } else {
            to = &assignGroup(remaining[next].e, left, rightGroup);
        }
        const Rect before = to->box;
        enlarge(to->box, remaining[next].e.bb());
        appendEntry(*to->n, std::move(remaining[next].e));
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(next));
        if (to->box == before) continue;
        const bool toLeft = to == &left;
        for (pending& p : remaining) {
            (toLeft ? p.toLeft : p.toRight) = enlargement(to->box, p.e.bb());
        }
    }
    return right;
}

std::pair<std::size_t, std::size_t> pickSeeds(const node& n) {
    const auto& es = n.entries;
    std::vector<double> sizes(es.size());
    for (std::size_t i = 0; i < es.size(); ++i) sizes[i] = size(es[i].bb());

    std::pair<std::size_t, std::size_t> seeds{0, 1};
    double best = -1;
    for (std::size_t i = 0; i + 1 < es.size(); ++i) {
        const Rect& a = es[i].bb();
        for (std::size_t j = i + 1; j < es.size(); ++j) {
            const double waste = size(boundingBox(a, es[j].bb())) - sizes[i] - sizes[j];
            if (waste > best) {
                best = waste;
                seeds = {i, j};
            }
        }
    }
    return seeds;
}

group& assignGroup(const entry& e, group& left, group& right) {
    const double diff = enlargement(left.box, e.bb()) - enlargement(right.box, e.bb());
    if (diff < 0) return left;
    if (diff > 0) return right;
    const double sizeDiff = size(left.box) - size(right.box);
    if (sizeDiff < 0) return left;
    if (sizeDiff > 0) return right;
    return right.n->entries.size() < left.n->entries.size() ? right : left;
}

}  // namespace rtree
