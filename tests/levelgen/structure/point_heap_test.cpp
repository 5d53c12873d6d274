#include "structure/point_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace structure {
namespace {

// One row of cells, (i, 0) for i = 0 .. f.size()-1, with the given f.
struct Row {
    explicit Row(std::vector<std::int64_t> values)
        : shape(Grid(values.size(), std::vector<int>(1))), f(std::move(values)) {}
    GridShape shape;
    std::vector<std::int64_t> f;
};

std::vector<Point> PopAll(PointHeap& heap) {
    std::vector<Point> out;
    while (!heap.Empty()) out.push_back(heap.Pop());
    return out;
}

TEST(PointHeap, PopsByLeastF) {
    Row row({5, 3, 8, 1, 4});
    PointHeap heap(row.shape, row.f);
    for (int x = 0; x < 5; ++x) heap.Push({x, 0});
    EXPECT_EQ(PopAll(heap), (std::vector<Point>{{3, 0}, {1, 0}, {4, 0}, {0, 0}, {2, 0}}));
}

TEST(PointHeap, EqualEntriesStayBehindOnPushAndTieGoesRightOnPop) {
    // b and c tie below a; after a leaves, d sifts down and takes the right
    // child c up, so c comes out before b.
    Row row({0, 1, 1, 5});
    PointHeap heap(row.shape, row.f);
    for (int x = 0; x < 4; ++x) heap.Push({x, 0});
    // Pushing c did not move it above b: sift up moves on strictly less.
    EXPECT_EQ(heap.Entries(), (std::vector<Point>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(PopAll(heap), (std::vector<Point>{{0, 0}, {2, 0}, {1, 0}, {3, 0}}));
}

TEST(PointHeap, ComparesByTheCurrentF) {
    Row row({1, 2, 3, 4, 5, 6, 7});
    PointHeap heap(row.shape, row.f);
    for (int x = 0; x < 7; ++x) heap.Push({x, 0});
    // Lowering f of an entry inside the heap moves nothing: cell 5 comes out
    // only once a sift meets it, after cell 1, not at once as a queue with
    // updated keys would give it, nor last as one with kept keys would.
    row.f[5] = 0;
    EXPECT_EQ(heap.Pop(), (Point{0, 0}));
    EXPECT_EQ(heap.Pop(), (Point{1, 0}));
    EXPECT_EQ(heap.Pop(), (Point{5, 0}));
    EXPECT_EQ(heap.Pop(), (Point{2, 0}));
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

}  // namespace
}  // namespace structure
