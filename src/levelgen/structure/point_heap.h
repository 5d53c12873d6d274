#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
//
// Key is the width of f: a search whose costs fit in 32 bits keeps its
// entries as 8-byte records, a sift then reading one line of memory for
// twice the entries. Push and Pop are inline: the search calls them in its
// innermost loop.
template <class Key>
class KeyedHeap {
public:
    KeyedHeap() = default;
    KeyedHeap(const KeyedHeap&) = delete;
    KeyedHeap& operator=(const KeyedHeap&) = delete;

    // With places, an entry is any number below the length of places (the
    // caller gives each entry of a cell a number of its own), and places
    // holds where each entry stands whenever the heap lets go of it, so
    // that Rekey finds an entry without a scan. Without, an entry is its
    // cell's number. The order entries come out in is the same either way.
    [[gnu::always_inline]] void Push(std::int32_t entry, Key f, std::int32_t* places = nullptr) {
        if (size_ == capacity_) grow();
        up(size_++, Record{f, entry}, places);
    }
    // The heap must not be empty.
    [[gnu::always_inline]] std::int32_t Pop(std::int32_t* places = nullptr) {
        const std::int32_t top = records_[0].entry;
        --size_;
        // The last entry goes where the first was and sifts down over the
        // rest, as if the two had been swapped.
        if (size_ != 0) down(records_[size_], places);
        return top;
    }
    // The cell, which has entries in the heap (as many as entries), has f
    // from now on. For a heap without places: it scans the entries.
    void Lower(std::int32_t cell, Key f, int entries) {
        for (std::size_t i = 0; entries > 0 && i < size_; ++i) {
            if (records_[i].entry != cell) continue;
            records_[i].key = f;
            --entries;
        }
    }
    // The entry, in the heap and pushed with places, has f from now on; like
    // Lower, it moves nothing.
    void Rekey(std::int32_t entry, Key f, const std::int32_t* places) {
        records_[static_cast<std::size_t>(places[entry])].key = f;
    }
    bool Empty() const { return size_ == 0; }
    // Empties the heap and keeps its storage for the next search.
    void Clear() { size_ = 0; }
    // The entries in heap order.
    std::vector<std::int32_t> Entries() const {
        std::vector<std::int32_t> entries;
        for (std::size_t i = 0; i < size_; ++i) entries.push_back(records_[i].entry);
        return entries;
    }

private:
    struct Record {
        Key key;
        std::int32_t entry;
    };

    // Out of line: it runs a few times a search at most, and kept inline it
    // would crowd the sifts' registers.
    [[gnu::noinline]] void grow() {
        const std::size_t capacity = capacity_ < 256 ? 256 : capacity_ * 2;
        auto records = std::make_unique_for_overwrite<Record[]>(capacity);
        for (std::size_t i = 0; i < size_; ++i) records[i] = records_[i];
        records_ = std::move(records);
        capacity_ = capacity;
    }

    // The sifts move the travelling entry through a hole instead of swapping
    // it at every level; since its key stays the same on the way, every
    // comparison is the one a swap would make. With places, each entry that
    // settles writes down where.
    static void place(std::int32_t* places, std::int32_t entry, std::size_t at) {
        if (places != nullptr) places[entry] = static_cast<std::int32_t>(at);
    }

    [[gnu::always_inline]] void up(std::size_t j, const Record moving, std::int32_t* places) {
        Record* const r = records_.get();
        while (j != 0) {
            const std::size_t parent = (j - 1) / 2;
            if (!(moving.key < r[parent].key)) break;
            const Record lowered = r[parent];
            r[j] = lowered;
            place(places, lowered.entry, j);
            j = parent;
        }
        r[j] = moving;
        place(places, moving.entry, j);
    }

    // Sifts moving down from the top over the first size_ entries.
    [[gnu::always_inline]] void down(const Record moving, std::int32_t* places) {
        Record* const r = records_.get();
        const std::size_t n = size_;
        std::size_t i = 0;
        while (true) {
            const std::size_t left = 2 * i + 1;
            if (left >= n) break;
            std::size_t child = left;
            Key childKey = r[left].key;
            if (const std::size_t right = left + 1; right < n) {
                const Key rightKey = r[right].key;
                // Ties go right. Written as a selection, not a branch: which
                // child is less is a coin toss the processor cannot predict.
                const bool takeRight = !(childKey < rightKey);
                child += takeRight;
                childKey = takeRight ? rightKey : childKey;
            }
            if (!(childKey < moving.key)) break;
            // The entry is taken from the record as read, not from where it
            // lands: read back, it would wait for the store.
            const Record raised = r[child];
            r[i] = raised;
            place(places, raised.entry, i);
            i = child;
        }
        r[i] = moving;
        place(places, moving.entry, i);
    }

    std::unique_ptr<Record[]> records_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Keys of 32 bits: 8-byte records.
using NarrowHeap = KeyedHeap<std::int32_t>;
// Keys of 64 bits, for costs that leave 32.
using PointHeap = KeyedHeap<std::int64_t>;

}  // namespace structure
