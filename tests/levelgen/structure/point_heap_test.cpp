#include "structure/point_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "structure/grid_shape.h"

namespace structure {
namespace {

template <class Key>
std::vector<std::int32_t> PopAll(KeyedHeap<Key>& heap) {
    std::vector<std::int32_t> out;
    while (!heap.Empty()) out.push_back(heap.Pop());
    return out;
}

// Cell i pushed with f[i], in order.
template <class Key>
void PushAll(KeyedHeap<Key>& heap, const std::vector<Key>& f) {
    for (std::size_t i = 0; i < f.size(); ++i) heap.Push(static_cast<std::int32_t>(i), f[i]);
}

// The heap orders its entries alike whatever the width of its keys.
template <class Key>
class KeyedHeapTest : public testing::Test {};
using KeyWidths = testing::Types<std::int32_t, std::int64_t>;
TYPED_TEST_SUITE(KeyedHeapTest, KeyWidths);

TYPED_TEST(KeyedHeapTest, PopsByLeastF) {
    KeyedHeap<TypeParam> heap;
    PushAll<TypeParam>(heap, {5, 3, 8, 1, 4});
    EXPECT_EQ(PopAll(heap), (std::vector<std::int32_t>{3, 1, 4, 0, 2}));
}

TYPED_TEST(KeyedHeapTest, EqualEntriesStayBehindOnPushAndTieGoesRightOnPop) {
    // b and c tie below a; after a leaves, d sifts down and takes the right
    // child c up, so c comes out before b.
    KeyedHeap<TypeParam> heap;
    PushAll<TypeParam>(heap, {0, 1, 1, 5});
    // Pushing c did not move it above b: sift up moves on strictly less.
    EXPECT_EQ(heap.Entries(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(PopAll(heap), (std::vector<std::int32_t>{0, 2, 1, 3}));
}

TYPED_TEST(KeyedHeapTest, LoweringReKeysEntriesWhereTheyStand) {
    KeyedHeap<TypeParam> heap;
    PushAll<TypeParam>(heap, {1, 2, 3, 4, 5, 6, 7});
    // Lowering f of an entry inside the heap moves nothing: cell 5 comes out
    // only once a sift meets it, after cell 1, not at once as a queue with
    // updated keys would give it, nor last as one with kept keys would.
    heap.Lower(5, 0, 1);
    EXPECT_EQ(heap.Pop(), 0);
    EXPECT_EQ(heap.Pop(), 1);
    EXPECT_EQ(heap.Pop(), 5);
    EXPECT_EQ(heap.Pop(), 2);
}

TYPED_TEST(KeyedHeapTest, LoweringReKeysEveryEntryOfTheCell) {
    KeyedHeap<TypeParam> heap;
    PushAll<TypeParam>(heap, {1, 9, 9, 9});
    heap.Push(3, 8);
    heap.Push(1, 7);
    // Cell 3 has two entries; both come out before cell 2, ahead of cell 1's.
    heap.Lower(3, 2, 2);
    EXPECT_EQ(PopAll(heap), (std::vector<std::int32_t>{0, 3, 3, 1, 2, 1}));
}

// Pushed past the heap's first storage, entries keep their order and their
// places: each entry's place names where it stands.
TYPED_TEST(KeyedHeapTest, GrowsWithoutLosingEntriesOrPlaces) {
    KeyedHeap<TypeParam> heap;
    constexpr int Count = 5000;
    std::vector<std::int32_t> places(Count);
    for (int i = 0; i < Count; ++i) heap.Push(i, static_cast<TypeParam>((i * 7919) % Count), places.data());
    const std::vector<std::int32_t> entries = heap.Entries();
    for (std::size_t at = 0; at < entries.size(); ++at) ASSERT_EQ(places[entries[at]], static_cast<std::int32_t>(at));
    for (int k = 0; k < Count; ++k) {
        const std::int32_t entry = heap.Pop(places.data());
        ASSERT_EQ((entry * 7919) % Count, k);
    }
    EXPECT_TRUE(heap.Empty());
}

TEST(GridShape, NumbersColumnsOfTheirOwnLengths) {
    const GridShape shape(Grid{{0, 0}, {}, {0, 0, 0}, {0}});
    EXPECT_EQ(shape.Cells(), 6u);
    EXPECT_TRUE(shape.Contains(2, 2));
    EXPECT_FALSE(shape.Contains(1, 0));
    EXPECT_FALSE(shape.Contains(3, 1));
    EXPECT_FALSE(shape.Contains(4, 0));
    for (const Point p : {Point{0, 0}, Point{0, 1}, Point{2, 0}, Point{2, 2}, Point{3, 0}}) {
        EXPECT_EQ(shape.At(shape.Index(p)), p);
    }
    const GridShape alike(Grid(3, std::vector<int>(4)));
    EXPECT_EQ(alike.Cells(), 12u);
    for (const Point p : {Point{0, 0}, Point{0, 3}, Point{1, 0}, Point{2, 3}}) EXPECT_EQ(alike.At(alike.Index(p)), p);
}

// Columns of one length find a number's column by a multiplication and a
// shift up to a bound, and by division past it: every column's first and
// last cell come back, up to shapes at the bound and past it.
TEST(GridShape, AlikeColumnsFindEveryCellUpToTheirBoundAndPastIt) {
    struct Case {
        int columns;
        std::int32_t length;
        bool multiplies;
    };
    for (const Case c : {Case{1, 1, true}, Case{7, 1, true}, Case{1, 9, true}, Case{211, 300, true},
                         Case{(1 << 20) - 1, 2048, true}, Case{16384, 16383, true}, Case{16385, 16384, false},
                         Case{46340, 46340, false}}) {
        const AlikeColumns alike = AlikeColumns::Of(c.columns, c.length);
        SCOPED_TRACE(testing::Message() << c.columns << " columns of " << c.length);
        EXPECT_EQ(alike.reciprocal != 0, c.multiplies);
        for (int x = 0; x < c.columns; ++x) {
            for (const int y : {0, c.length - 1}) {
                const Point p = alike.At(alike.Index(x, y));
                if (p.X != x || p.Y != y) {
                    ADD_FAILURE() << "(" << x << ", " << y << ") came back as " << p;
                    return;
                }
            }
        }
    }
}

// A search keeps its numbering while the grid keeps its shape, so a grid
// with the same number of cells laid out otherwise must not pass.
TEST(GridShape, MatchesOnlyTheSameColumnLengths) {
    const GridShape shape(Grid{{0, 0}, {}, {0, 0, 0}});
    EXPECT_TRUE(shape.Matches(Grid{{7, 7}, {}, {7, 7, 7}}));
    for (const Grid& other : {Grid{{0, 0, 0}, {}, {0, 0}}, Grid{{0, 0}, {0}, {0, 0}}, Grid{{0, 0}, {}, {0, 0, 0}, {}},
                              Grid{{0, 0}, {}}, Grid{}}) {
        EXPECT_FALSE(shape.Matches(other));
    }
    EXPECT_TRUE(GridShape(Grid{}).Matches(Grid{}));
}

}  // namespace
}  // namespace structure
