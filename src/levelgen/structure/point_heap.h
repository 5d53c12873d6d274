#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace structure {

// The open set of the grid search: a binary min-heap of cells by their
// numbers in the grid's shape, each entry keyed by its cell's f. A cell may
// have several entries. Lowering a cell's f (Lower) re-keys all of its
// entries where they stand and moves none of them: they come out earlier
// only as later sifts meet them, so the heap need not hold its order
// everywhere. Which of two equal entries comes out first decides which of
// several equal paths the search returns: sift up moves only on strictly
// less, sift down takes the right child on a tie.
// Push and Pop are inline: the search calls them in its innermost loop.
class PointHeap {
public:
    // With places, an entry is any number below the length of places (the
    // caller gives each entry of a cell a number of its own), and places
    // holds where each entry stands whenever the heap lets go of it, so
    // that Rekey finds an entry without a scan. Without, an entry is its
    // cell's number. The order entries come out in is the same either way.
    [[gnu::always_inline]] void Push(std::int32_t entry, std::int64_t f, std::int32_t* places = nullptr) {
        cells_.push_back(entry);
        keys_.push_back(f);
        up(cells_.size() - 1, places);
    }
    // The heap must not be empty.
    [[gnu::always_inline]] std::int32_t Pop(std::int32_t* places = nullptr) {
        const std::size_t n = cells_.size() - 1;
        std::swap(cells_[0], cells_[n]);
        std::swap(keys_[0], keys_[n]);
        down(0, n, places);
        const std::int32_t last = cells_.back();
        cells_.pop_back();
        keys_.pop_back();
        return last;
    }
    // The cell, which has entries in the heap (as many as entries), has f
    // from now on. For a heap without places: it scans the entries.
    void Lower(std::int32_t cell, std::int64_t f, int entries);
    // The entry, in the heap and pushed with places, has f from now on; like
    // Lower, it moves nothing.
    void Rekey(std::int32_t entry, std::int64_t f, const std::int32_t* places) {
        keys_[static_cast<std::size_t>(places[entry])] = f;
    }
    bool Empty() const { return cells_.empty(); }
    // Empties the heap and keeps its storage for the next search.
    void Clear() {
        cells_.clear();
        keys_.clear();
    }
    // The entries in heap order.
    const std::vector<std::int32_t>& Entries() const { return cells_; }

private:
    // The sifts move the travelling entry through a hole instead of swapping
    // it at every level; since its key stays the same on the way, every
    // comparison is the one a swap would make. With places, each entry that
    // settles writes down where.
    static void place(std::int32_t* places, std::int32_t entry, std::size_t at) {
        if (places != nullptr) places[entry] = static_cast<std::int32_t>(at);
    }

    [[gnu::always_inline]] void up(std::size_t j, std::int32_t* places) {
        const std::int32_t moving = cells_[j];
        const std::int64_t key = keys_[j];
        while (j != 0) {
            const std::size_t parent = (j - 1) / 2;
            if (!(key < keys_[parent])) break;
            cells_[j] = cells_[parent];
            keys_[j] = keys_[parent];
            place(places, cells_[j], j);
            j = parent;
        }
        cells_[j] = moving;
        keys_[j] = key;
        place(places, moving, j);
    }

    [[gnu::always_inline]] void down(std::size_t i, std::size_t n, std::int32_t* places) {
        const std::int32_t moving = cells_[i];
        const std::int64_t key = keys_[i];
        while (true) {
            const std::size_t left = 2 * i + 1;
            if (left >= n) break;
            std::size_t child = left;
            std::int64_t childKey = keys_[left];
            if (const std::size_t right = left + 1; right < n) {
                const std::int64_t rightKey = keys_[right];
                // Ties go right. Written as a selection, not a branch: which
                // child is less is a coin toss the processor cannot predict.
                const bool takeRight = !(childKey < rightKey);
                child += takeRight;
                childKey = takeRight ? rightKey : childKey;
            }
            if (!(childKey < key)) break;
            cells_[i] = cells_[child];
            keys_[i] = childKey;
            place(places, cells_[i], i);
            i = child;
        }
        cells_[i] = moving;
        keys_[i] = key;
        place(places, moving, i);
    }

    // Side by side by entry: a sift compares keys without a look-up per
    // comparison, and Lower scans the small cell numbers.
    std::vector<std::int32_t> cells_;
    std::vector<std::int64_t> keys_;
};

}  // namespace structure
