#include "structure/astar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <limits>
#include <mutex>
#include <optional>

#include "structure/grid_shape.h"
#include "structure/point_heap.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace dlog = zarn::dlog;

namespace {

// The searches that a cell's stamp tells apart; past the last, every cell is
// set anew.
constexpr std::uint32_t StampLimit = std::uint32_t{1} << 24;

// What the search keeps of a cell, side by side, since expanding a
// neighbour reads and writes all of it at once and a search over a whole
// level reaches most of its cells: g, in 32 bits while the search's costs
// fit (8 bytes a cell), and one mark word. A cell's f lives in the heap's
// entries, and its predecessor is the neighbour behind the direction it was
// entered in.
template <class G>
struct CellState {
    G gArray = static_cast<G>(NotReached);
    // The search that last set the cell (above the low 8 bits): to any other
    // search it is a cell not reached, so a search starts without setting
    // every cell anew. The low bits hold the rest (see the masks below).
    // One word, not bytes: a store through a byte may alias anything, and
    // the compiler would then read the grids' and the shape's storage again
    // after every one.
    std::uint32_t mark = 0;

    // Entries of the cell now in the heap, in bits 0-2. A neighbour pushes a
    // cell at most once (a closed cell never changes, so expanding it again
    // improves nothing), so this stays below five.
    static constexpr std::uint32_t OpenMask = 0x7;
    // The direction the cell was entered in (0, 2, 4 or 6) halved, bits 3-4.
    static constexpr int DirectionShift = 3;
    static constexpr std::uint32_t DirectionMask = 0x3u << DirectionShift;
    static constexpr std::uint32_t ClosedBit = 0x20;
    // A start that the search toward one goal from many starts waits for.
    static constexpr std::uint32_t WantedBit = 0x40;
    // Entered from a neighbour, so the direction names a predecessor.
    static constexpr std::uint32_t ReachedBit = 0x80;

    std::uint32_t Stamp() const { return mark >> 8; }
    int OpenEntries() const { return static_cast<int>(mark & OpenMask); }
    void AddEntry() { ++mark; }
    void RemoveEntry() { --mark; }
    int Direction() const { return static_cast<int>((mark & DirectionMask) >> (DirectionShift - 1)); }
    // Entered going d: the predecessor is the neighbour the other way.
    void Enter(int d) {
        mark = (mark & ~DirectionMask) | (static_cast<std::uint32_t>(d) << (DirectionShift - 1)) | ReachedBit;
    }
    bool Reached() const { return (mark & ReachedBit) != 0; }
    bool Closed() const { return (mark & ClosedBit) != 0; }
    void Close() { mark |= ClosedBit; }
    bool Wanted() const { return (mark & WantedBit) != 0; }
    void Want() { mark |= WantedBit; }
};
static_assert(sizeof(CellState<std::int32_t>) == 8);
static_assert(sizeof(CellState<std::int64_t>) == 16);

// Whether a cost fits the cells' and heap's keys of type G.
template <class G>
bool fits(std::int64_t cost) {
    return cost >= std::numeric_limits<G>::min() && cost <= std::numeric_limits<G>::max();
}

struct SearchGrids {
    SearchGrids() = default;
    SearchGrids(const SearchGrids&) = delete;
    SearchGrids& operator=(const SearchGrids&) = delete;

    // Readies the grids for a search over the weights and empties the heaps.
    // Short searches on a large grid touch few of its cells, so only a new
    // shape costs work in proportion to the grid; otherwise the next stamp
    // makes every cell not reached.
    void Reset(const Grid& weights) {
        if (!shape.Matches(weights)) {
            shape = GridShape(weights);
            narrow.assign(shape.Cells(), CellState<std::int32_t>{});
            // Made when a search first needs it.
            wide.clear();
        }
        // Once the stamps run out, the oldest searches' cells would look
        // current again: set every cell anew and start over.
        if (++stamp == StampLimit) {
            std::fill(narrow.begin(), narrow.end(), CellState<std::int32_t>{});
            std::fill(wide.begin(), wide.end(), CellState<std::int64_t>{});
            stamp = 1;
        }
        narrowOpen.Clear();
        wideOpen.Clear();
    }

    // The cells and the heap of a search with costs of type G.
    template <class G>
    std::vector<CellState<G>>& Cells() {
        if constexpr (sizeof(G) == 4) {
            return narrow;
        } else {
            if (wide.size() != shape.Cells()) wide.assign(shape.Cells(), CellState<std::int64_t>{});
            return wide;
        }
    }
    template <class G>
    KeyedHeap<G>& Open() {
        if constexpr (sizeof(G) == 4) {
            return narrowOpen;
        } else {
            return wideOpen;
        }
    }

    // The cell's state in this search.
    template <class G>
    static CellState<G>& Cell(std::vector<CellState<G>>& cells, std::uint32_t stamp, std::int32_t index) {
        CellState<G>& cell = cells[static_cast<std::size_t>(index)];
        if (cell.Stamp() != stamp) {
            cell = CellState<G>{};
            cell.mark = stamp << 8;
        }
        return cell;
    }

    GridShape shape{Grid{}};
    std::vector<CellState<std::int32_t>> narrow;
    std::vector<CellState<std::int64_t>> wide;
    std::uint32_t stamp = 0;
    NarrowHeap narrowOpen;
    PointHeap wideOpen;
    // Where each entry of the forward search stands in the heap, by entry
    // (see EntriesPerCell). Only entries of this search are ever read, so
    // it is never reset.
    std::vector<std::int32_t> places;
};

// Grids kept between searches, shared by every thread. Searches run on the
// engine's tasks, and its pool starts a thread for each task that finds no
// idle one, so grids kept by each thread would add up, over a long play, to
// one for every thread that ever searched, each the size of the largest
// level it searched. Shared, they stay as many as searches ever ran at once,
// up to kKeptGrids; the grid given back last is taken first, warm.
constexpr std::size_t kKeptGrids = 8;

class KeptGrids {
public:
    std::unique_ptr<SearchGrids> Take() {
        {
            std::lock_guard lock(mutex_);
            if (!kept_.empty()) {
                std::unique_ptr<SearchGrids> grids = std::move(kept_.back());
                kept_.pop_back();
                return grids;
            }
        }
        return std::make_unique<SearchGrids>();
    }

    void Give(std::unique_ptr<SearchGrids> grids) {
        std::lock_guard lock(mutex_);
        if (kept_.size() < kKeptGrids) kept_.push_back(std::move(grids));
    }  // one beyond the bound is freed here, once the lock is let go

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<SearchGrids>> kept_;
};

// Never destroyed: a task may still search while the process exits.
KeptGrids& Kept() {
    static auto* kept = new KeptGrids;
    return *kept;
}

// The grids of one search, made ready for the weights, taken from the kept
// ones and given back at the end: only the values are set anew, so a search
// seldom finds a page to fault in or memory to ask for. A filter that
// searches again from inside a search takes grids of its own.
class Scratch {
public:
    explicit Scratch(const Grid& weights) : grids_(Kept().Take()) { grids_->Reset(weights); }
    ~Scratch() { Kept().Give(std::move(grids_)); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    SearchGrids& operator*() { return *grids_; }

private:
    std::unique_ptr<SearchGrids> grids_;
};

[[gnu::always_inline]] inline std::int64_t floorDistance(int x, int y, Point goal) {
    const double dx = x - goal.X;
    const double dy = y - goal.Y;
    return static_cast<std::int64_t>(std::floor(std::sqrt(dx * dx + dy * dy)));
}

// The cell that the search entered c from.
template <class G, class Columns>
std::int32_t predecessor(const std::vector<CellState<G>>& cells, const Columns& columns, std::int32_t c) {
    const int d = cells[static_cast<std::size_t>(c)].Direction();
    const Point p = columns.At(c);
    return columns.Index(p.X - aStarMods[d], p.Y - aStarMods[d + 1]);
}

// The goal, then each predecessor in turn, down to the start.
template <class G, class Columns>
std::vector<Point> reconstructPath(std::int32_t goal, std::int32_t start, const std::vector<CellState<G>>& cells,
                                   const Columns& columns) {
    std::vector<Point> path{columns.At(goal)};
    for (std::int32_t c = goal; c != start;) {
        c = predecessor(cells, columns, c);
        path.push_back(columns.At(c));
    }
    return path;
}

// The shape's numbering as a search reads it: columns all alike, the
// common case, through the shape's AlikeColumns copied into the search's
// locals; otherwise through the shape itself.
struct RaggedColumns {
    const GridShape& shape;
    bool Contains(int x, int y) const { return shape.Contains(x, y); }
    std::int32_t Index(int x, int y) const { return shape.Index(x, y); }
    Point At(std::int32_t index) const { return shape.At(index); }
};

// A cell's entries in the heap: a cell is pushed at most once by each of
// its four neighbours, and not again once one of its entries has come out
// (it is closed then), so its entries are numbered cell * 4 + k for k below
// its open entries, and their places in the heap kept in SearchGrids::places.
constexpr std::int32_t EntriesPerCell = 4;

// Whether the search keeps its entries' places: then lowering a cell's f
// costs its entries alone instead of a scan of the heap. Its numbers must
// fit in 32 bits.
bool keepsPlaces(const SearchGrids& s) {
    return s.shape.Cells() < std::size_t{1} << 29;
}

// The forward search over the numbering columns, with costs of type G.
// Placed: lowering a cell's f re-keys its entries through places; otherwise
// the heap scans for them. Either way the entries come out in the same
// order. Nothing when a cost leaves G: the search must then start over
// wider, which finds what it would have found.
template <class G, bool Placed, class Columns, class Allowed>
std::optional<std::vector<Point>> searchOn(Point p1, Point p2, const Grid& weights, std::int64_t straightFactor,
                                           const Allowed& allowed, SearchGrids& s, const Columns columns) {
    std::int32_t* places = nullptr;
    if constexpr (Placed) places = s.places.data();
    const auto entry = [](std::int32_t cell, int k) { return Placed ? cell * EntriesPerCell + k : cell; };
    std::vector<CellState<G>>& cells = s.Cells<G>();
    const std::uint32_t stamp = s.stamp;

    const std::int32_t start = columns.Index(p1.X, p1.Y);
    CellState<G>& first = SearchGrids::Cell(cells, stamp, start);
    first.gArray = 0;
    first.AddEntry();
    // The start's f counts its own weight; it is alone in the heap, so this
    // orders nothing.
    KeyedHeap<G>& open = s.Open<G>();
    const std::int64_t firstF = weights[p1.X][p1.Y] + floorDistance(p1.X, p1.Y, p2);
    if (!fits<G>(firstF)) return std::nullopt;
    open.Push(entry(start, 0), static_cast<G>(firstF), places);

    while (true) {
        if (open.Empty()) {
            dlog::Error("No path!");
            return std::vector<Point>{};
        }
        const std::int32_t popped = open.Pop(places);
        const std::int32_t c = Placed ? popped / EntriesPerCell : popped;
        const Point current = columns.At(c);
        // Pushed in this search, so already stamped.
        CellState<G>& here = cells[static_cast<std::size_t>(c)];
        here.RemoveEntry();
        if (current == p2) return reconstructPath(c, start, cells, columns);
        // An older entry of a cell already expanded: the cell's g and
        // direction have not changed since (closed cells are never
        // improved), so expanding it again would push nothing.
        if (here.Closed()) continue;
        here.Close();
        // Read once: the stores into neighbours below might otherwise be
        // taken to change them.
        const std::int64_t hereG = here.gArray;
        const int hereDirection = here.Direction();

        // Unrolled, each direction's offsets, turn test and bounds test
        // fold to constants, and the loop's counter frees a register.
#pragma GCC unroll 4
        for (int d = 0; d < 8; d += 2) {
            const int x = current.X + aStarMods[d];
            const int y = current.Y + aStarMods[d + 1];
            if (!columns.Contains(x, y)) continue;
            const std::int32_t n = columns.Index(x, y);
            CellState<G>& next = SearchGrids::Cell(cells, stamp, n);
            if (next.Closed() || !allowed(x, y)) continue;
            // The start counts as reached going up, so a first step up is
            // never penalised.
            const std::int64_t penalty = d == hereDirection ? 0 : straightFactor;
            const std::int64_t g = hereG + weights[x][y] + penalty + 1;
            // A cell already waiting in the heap is taken again only for a
            // strictly better g; its older entries stay, keyed by the better
            // f, and are expanded too.
            const int entries = next.OpenEntries();
            if (entries > 0 && g >= next.gArray) continue;
            const std::int64_t f = g + floorDistance(x, y, p2);
            // f is at least g, so the two ends of the range bound both.
            if (!fits<G>(f) || !fits<G>(g)) return std::nullopt;
            next.gArray = static_cast<G>(g);
            next.Enter(d);
            if (entries > 0) {
                if constexpr (Placed) {
                    for (int k = 0; k < entries; ++k) open.Rekey(entry(n, k), static_cast<G>(f), places);
                } else {
                    open.Lower(n, static_cast<G>(f), entries);
                }
            }
            open.Push(entry(n, entries), static_cast<G>(f), places);
            next.AddEntry();
        }
    }
}

// The search over the numbering that the grid's shape allows, with costs of
// type G.
template <class G, class Allowed>
std::optional<std::vector<Point>> searchWith(Point p1, Point p2, const Grid& weights, std::int64_t straightFactor,
                                             const Allowed& allowed, SearchGrids& s) {
    if (!keepsPlaces(s)) {
        return searchOn<G, false>(p1, p2, weights, straightFactor, allowed, s, RaggedColumns{s.shape});
    }
    if (s.places.size() < s.shape.Cells() * EntriesPerCell) s.places.resize(s.shape.Cells() * EntriesPerCell);
    if (s.shape.IsAlike()) return searchOn<G, true>(p1, p2, weights, straightFactor, allowed, s, s.shape.Alike());
    return searchOn<G, true>(p1, p2, weights, straightFactor, allowed, s, RaggedColumns{s.shape});
}

// The search, with the neighbour filter as a template argument so that the
// filter that accepts everything costs nothing. Costs in 32 bits first; a
// search whose costs leave them runs again in 64.
template <class Allowed>
std::vector<Point> search(Point p1, Point p2, const Grid& weights, std::int64_t straightFactor,
                          const Allowed& allowed) {
    Scratch scratch(weights);
    SearchGrids& s = *scratch;
    dlog::Info(weights.size(), p1.X, p1.Y);
    if (!s.shape.Contains(p1.X, p1.Y)) return {};
    if (auto path = searchWith<std::int32_t>(p1, p2, weights, straightFactor, allowed, s)) return *std::move(path);
    s.Reset(weights);
    return *searchWith<std::int64_t>(p1, p2, weights, straightFactor, allowed, s);
}

// The search outward from the goal for PathsToGoal: a cell's g is the cost
// of walking from it to the goal, and its predecessor the next cell on that
// walk. Stepping from a cell onto the one just expanded costs the latter's
// weight plus 1, as in the forward search; without a guide toward any one
// start, cells come out in the order of their g alone. Its costs are kept
// in 64 bits.
void searchFromGoal(const std::vector<Point>& starts, Point goal, const Grid& weights, SearchGrids& s) {
    std::vector<CellState<std::int64_t>>& cells = s.Cells<std::int64_t>();
    const std::uint32_t stamp = s.stamp;
    int waiting = 0;
    for (const Point& p : starts) {
        if (!s.shape.Contains(p.X, p.Y)) continue;
        CellState<std::int64_t>& cell = SearchGrids::Cell(cells, stamp, s.shape.Index(p));
        if (!cell.Wanted()) ++waiting;
        cell.Want();
    }
    const std::int32_t first = s.shape.Index(goal);
    SearchGrids::Cell(cells, stamp, first).gArray = 0;
    PointHeap& open = s.wideOpen;
    open.Push(first, 0);
    while (waiting > 0 && !open.Empty()) {
        const std::int32_t c = open.Pop();
        // Pushed in this search, so already stamped.
        CellState<std::int64_t>& here = cells[static_cast<std::size_t>(c)];
        // A cell may wait in the heap more than once; its first exit counts.
        if (here.Closed()) continue;
        here.Close();
        if (here.Wanted()) --waiting;
        const Point current = s.shape.At(c);
        const std::int64_t g = here.gArray + weights[current.X][current.Y] + 1;
        for (int d = 0; d < 8; d += 2) {
            const int x = current.X + aStarMods[d];
            const int y = current.Y + aStarMods[d + 1];
            if (!s.shape.Contains(x, y)) continue;
            const std::int32_t n = s.shape.Index(x, y);
            CellState<std::int64_t>& next = SearchGrids::Cell(cells, stamp, n);
            if (next.Closed()) continue;
            // Costs may pass NotReached, so a cell not reached yet is told by
            // its mark (the goal is closed first).
            if (next.Reached() && g >= next.gArray) continue;
            next.gArray = g;
            next.Enter(d);
            open.Push(n, g);
        }
    }
}

}  // namespace

std::vector<std::vector<Point>> PathsToGoal(const std::vector<Point>& starts, Point goal, const Grid& weights) {
    std::vector<std::vector<Point>> paths(starts.size());
    Scratch scratch(weights);
    SearchGrids& s = *scratch;
    dlog::Info(weights.size(), goal.X, goal.Y, starts.size());
    const bool goalInside = s.shape.Contains(goal.X, goal.Y);
    if (goalInside) searchFromGoal(starts, goal, weights, s);
    std::vector<CellState<std::int64_t>>& cells = s.Cells<std::int64_t>();
    const RaggedColumns columns{s.shape};
    const std::int32_t last = goalInside ? s.shape.Index(goal) : -1;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const Point p = starts[i];
        if (!s.shape.Contains(p.X, p.Y)) continue;
        const std::int32_t start = s.shape.Index(p);
        if (!goalInside || !SearchGrids::Cell(cells, s.stamp, start).Closed()) {
            dlog::Error("No path!");
            continue;
        }
        // Walked from the start, each step toward the goal; the path lists
        // it the other way round.
        std::vector<Point> path = reconstructPath(start, last, cells, columns);
        std::reverse(path.begin(), path.end());
        paths[i] = std::move(path);
    }
    return paths;
}

std::vector<Point> AStar(Point p1, Point p2, const Grid& weights) { return AStarStraight(p1, p2, weights, 0); }

std::vector<Point> AStarStraight(Point p1, Point p2, const Grid& weights, int straightFactor) {
    return search(p1, p2, weights, straightFactor, [](int, int) { return true; });
}

std::vector<Point> AStarIncremental(Point p1, Point p2, const Grid& weights, int straightFactor,
                                    const validPosFn& validPos, const std::vector<Point>& prev) {
    if (!validPos) return AStarStraight(p1, p2, weights, straightFactor);
    return search(p1, p2, weights, straightFactor, [&](int x, int y) { return validPos(prev, x, y); });
}

}  // namespace structure
