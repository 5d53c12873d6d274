// The engine's R-tree beside Boost.Geometry's rtree with the same quadratic
// split and node sizes (40 / 20), on the same boxes and queries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "rtree/rtree.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

// Holds its box by value and returns it from Bounds; the Boost values point back to the same Item,
// so both trees index identical boxes.
struct Item : rtree::Spatial {
    explicit Item(const rtree::Rect& r) : box(r) {}
    const rtree::Rect& Bounds() const override { return box; }
    rtree::Rect box;
};

using BoostPoint = bg::model::point<double, 3, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostValue = std::pair<BoostBox, const Item*>;
using BoostTree = bgi::rtree<BoostValue, bgi::quadratic<40, 20>>;

BoostBox ToBoost(const rtree::Rect& r) {
    return {BoostPoint(r.p[0], r.p[1], r.p[2]), BoostPoint(r.q[0], r.q[1], r.q[2])};
}

// Game-like boxes: sprites and tiles of 4 to 64 pixels spread over a field
// that grows with their number, so density stays the same at every size.
// Areas are up to 128 pixels a side; probes are the 0.1 x 0.1 boxes that ray
// casts step with.
struct Data {
    std::vector<std::shared_ptr<Item>> items;
    std::vector<BoostValue> values;
    std::vector<std::size_t> deleteOrder;
    std::vector<rtree::Rect> areas;
    std::vector<rtree::Rect> probes;
};

// Every box spans z from 0 to 1, so in these 3-dimensional trees any two boxes overlap on z and
// only x and y decide a hit.
rtree::Rect Flat(double x, double y, double w, double h) { return {{x, y, 0}, {x + w, y + h, 1}}; }

// Data is built once per n in a function-static map: try_emplace inserts an empty Data, and when
// it was already there (fresh is false) the built one is returned, so every tree type at one size
// gets the same boxes, delete order and queries.
const Data& DataFor(int n) {
    static std::map<int, Data> cache;
    auto [it, fresh] = cache.try_emplace(n);
    Data& d = it->second;
    if (!fresh) return d;
    // The seed depends on n, so each size has its own data, and the same n always draws the same
    // data.
    std::mt19937_64 rng(0x5eed + static_cast<unsigned>(n));
    // The field's side grows as the square root of n times 32 (1,000 boxes give about 1,012
    // pixels, 10,000 give 3,200), keeping one box per 1,024 square pixels at every size.
    const double side = std::sqrt(static_cast<double>(n)) * 32;
    std::uniform_real_distribution<double> pos(0, side), len(4, 64), area(16, 128);
    for (int i = 0; i < n; ++i) {
        d.items.push_back(std::make_shared<Item>(Flat(pos(rng), pos(rng), len(rng), len(rng))));
        d.values.emplace_back(ToBoost(d.items.back()->box), d.items.back().get());
        d.deleteOrder.push_back(static_cast<std::size_t>(i));
    }
    // Shuffled with the same generator after the boxes are drawn, so deletions leave the tree in
    // an order unrelated to insertion.
    std::shuffle(d.deleteOrder.begin(), d.deleteOrder.end(), rng);
    // Areas and probes are drawn in turn, 1,000 of each, from the same field.
    for (int i = 0; i < 1000; ++i) {
        d.areas.push_back(Flat(pos(rng), pos(rng), area(rng), area(rng)));
        d.probes.push_back(Flat(pos(rng), pos(rng), 0.1, 0.1));
    }
    return d;
}

struct Ours {
    rtree::Rtree tree;
    void Insert(const Data& d, std::size_t i) { tree.Insert(d.items[i]); }
    bool Delete(const Data& d, std::size_t i) { return tree.Delete(*d.items[i]); }
    // Counts the hits from the list SearchIntersect returns.
    std::size_t Search(const rtree::Rect& q) const { return tree.SearchIntersect(q).size(); }
};

// The visiting search, listing the boxes found the way Boost's query does:
// a new list per query, without taking a share of each object.
struct OursVisit : Ours {
    std::size_t Search(const rtree::Rect& q) const {
        std::vector<const rtree::Spatial*> out;
        tree.Search(q, [&](const std::shared_ptr<rtree::Spatial>& obj) {
            out.push_back(obj.get());
            return true;
        });
        return out.size();
    }
};

struct Boost {
    BoostTree tree;
    void Insert(const Data& d, std::size_t i) { tree.insert(d.values[i]); }
    // remove returns how many values it took out, so 1 means the box was found.
    bool Delete(const Data& d, std::size_t i) { return tree.remove(d.values[i]) == 1; }
    std::size_t Search(const rtree::Rect& q) const {
        // A new list per query, as SearchIntersect returns.
        std::vector<BoostValue> out;
        tree.query(bgi::intersects(ToBoost(q)), std::back_inserter(out));
        return out.size();
    }
};

template <class Tree>
void Fill(Tree& t, const Data& d) {
    for (std::size_t i = 0; i < d.items.size(); ++i) t.Insert(d, i);
}

template <class Tree>
void BM_Insert(benchmark::State& state) {
    const Data& d = DataFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The tree lives on the heap so its destruction can be moved out of the timing between
        // PauseTiming and ResumeTiming.
        auto t = std::make_unique<Tree>();
        Fill(*t, d);
        benchmark::DoNotOptimize(t.get());
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(d.items.size()));
}

template <class Tree>
void BM_Delete(benchmark::State& state) {
    const Data& d = DataFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<Tree>();
        Fill(*t, d);
        state.ResumeTiming();
        for (std::size_t i : d.deleteOrder) {
            // A Delete that finds nothing marks the run as failed instead of timing a tree that
            // lost a box.
            if (!t->Delete(d, i)) state.SkipWithError("object not found");
        }
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(d.items.size()));
}

template <class Tree>
void Search(benchmark::State& state, std::vector<rtree::Rect> Data::*queries) {
    const Data& d = DataFor(static_cast<int>(state.range(0)));
    Tree t;
    Fill(t, d);
    std::size_t hits = 0;
    for (auto _ : state) {
        // Reset per iteration, so the hits counter reports one pass over the queries.
        hits = 0;
        for (const rtree::Rect& q : d.*queries) hits += t.Search(q);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>((d.*queries).size()));
    // Both trees must find the same boxes for the race to be fair.
    state.counters["hits"] = static_cast<double>(hits);
}

template <class Tree>
void BM_SearchArea(benchmark::State& state) {
    Search<Tree>(state, &Data::areas);
}

template <class Tree>
void BM_SearchProbe(benchmark::State& state) {
    Search<Tree>(state, &Data::probes);
}

// Registers the engine's tree and Boost's at 1,000, 10,000 and 50,000 boxes; OursVisit is added
// below for the two searches only.
#define RTREE_BENCH(fn)                                                      \
    BENCHMARK_TEMPLATE(fn, Ours)->Arg(1000)->Arg(10000)->Arg(50000);         \
    BENCHMARK_TEMPLATE(fn, Boost)->Arg(1000)->Arg(10000)->Arg(50000)

RTREE_BENCH(BM_Insert);
RTREE_BENCH(BM_Delete);
RTREE_BENCH(BM_SearchArea);
RTREE_BENCH(BM_SearchProbe);
BENCHMARK_TEMPLATE(BM_SearchArea, OursVisit)->Arg(1000)->Arg(10000)->Arg(50000);
BENCHMARK_TEMPLATE(BM_SearchProbe, OursVisit)->Arg(1000)->Arg(10000)->Arg(50000);

}  // namespace
