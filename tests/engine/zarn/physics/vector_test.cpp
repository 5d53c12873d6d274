/*
 * Tests Vector, whose x and y live in shared cells with offsets held by each vector. Attach and
 * its variants return vectors that use another vector's cells, so writing through any sharer moves
 * them all. GetPos and the arithmetic work on the raw cells only, while X, Y, GetX and GetY add
 * the vector's offsets. Detach and Copy make fresh cells that follow the original no longer. The
 * tests also check that near-zero values are cleaned to zero, cover the Magnitude, Angle and
 * Distance reads, and cover empty vectors, which print a report naming the caller or ignore
 * writes.
 */
#include "zarn/physics/vector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "zarn/physics/force.h"

namespace zarn::physics {
namespace {

struct Pos {
    double x;
    double y;
};

// Compares raw cell values within 1e-12, enough for floating error in the arithmetic; offsets are
// not part of the check.
void ExpectRaw(const Vector& v, Pos want) {
    auto [x, y] = v.GetPos();
    EXPECT_NEAR(x, want.x, 1e-12);
    EXPECT_NEAR(y, want.y, 1e-12);
}

// A type that embeds a vector, as entities and renderables do.
struct Entity : Vector {
    // Entity wraps the vector it is given, so attaching to an Entity shares that vector's cells.
    explicit Entity(Vector v) : Vector(std::move(v)) {}
};

TEST(Vector, AttachedVectorsFollowTheSameCellsWithTheirOwnOffsets) {
    const Entity entity(NewVector(10, 20));
    const Vector base = NewVector(0, 0);
    // hat gets offsets (3, -8), so X is 10 + 3 = 13 and Y is 20 - 8 = 12. shadow gets (-2, 0).
    const Vector hat = base.Attach(entity, 3, -8);
    const Vector shadow = base.Attach(entity, -2);

    EXPECT_EQ(hat.X(), 13);
    EXPECT_EQ(shadow.X(), 8);
    EXPECT_EQ(hat.Y(), 12);
    EXPECT_EQ(shadow.Y(), 20);

    // SetPos works on a const vector because it writes the shared cells rather than the vector
    // object. After it, hat reads 100 + 3 = 103 and 50 - 8 = 42.
    entity.SetPos(100, 50);
    EXPECT_EQ(hat.GetX(), 103);
    EXPECT_EQ(hat.GetY(), 42);
    EXPECT_EQ(shadow.GetX(), 98);
    EXPECT_EQ(hat.GetPos(), shadow.GetPos());
    EXPECT_EQ(hat.GetPos(), (std::pair<double, double>{100, 50}));
    // The receiver of Attach plays no part and stays where it was.
    ExpectRaw(base, {0, 0});

    // Arithmetic through any sharer moves all of them.
    hat.Add(NewVector(1, 1));
    // (100, 50) plus (1, 1), written through hat, lands in entity's cells.
    ExpectRaw(entity, {101, 51});
}

TEST(Vector, AttachOffsetsTakeTheFirstTwoAndIgnoreTheTarget) {
    const Vector target = Vector(NewCell(1), NewCell(2), 40, 50);  // offsets not carried over
    const Vector r = NewVector(0, 0);
    struct Case {
        Vector got;
        double offX;
        double offY;
    };
    // Attach takes up to two offsets, x then y; the last case shows that any beyond the second are
    // ignored.
    const std::vector<Case> cases = {
        {r.Attach(target), 0, 0},
        {r.Attach(target, 7), 7, 0},
        {r.Attach(target, 7, 9), 7, 9},
        {r.Attach(target, 7, 9, 11, 13), 7, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.OffX(), c.offX);
        EXPECT_EQ(c.got.OffY(), c.offY);
        EXPECT_EQ(c.got.XCell(), target.XCell());
        EXPECT_EQ(c.got.YCell(), target.YCell());
    }
}

TEST(Vector, AttachXAndAttachYShareOneCellAndZeroTheOtherOffset) {
    const Vector target = NewVector(1, 2);
    // own has its own cells and offsets (3, 4); each result keeps only one of own's cells and
    // neither of its offsets.
    const Vector own(NewCell(5), NewCell(6), 3, 4);

    // AttachX takes target's x cell with offset 10 and keeps own's y cell with a zero offset;
    // AttachY is the mirror image.
    const Vector ax = own.AttachX(target, 10);
    EXPECT_EQ(ax.XCell(), target.XCell());
    EXPECT_EQ(ax.YCell(), own.YCell());
    EXPECT_EQ(ax.OffX(), 10);
    EXPECT_EQ(ax.OffY(), 0);

    const Vector ay = own.AttachY(target, 10);
    EXPECT_EQ(ay.XCell(), own.XCell());
    EXPECT_EQ(ay.YCell(), target.YCell());
    EXPECT_EQ(ay.OffX(), 0);
    EXPECT_EQ(ay.OffY(), 10);
}

TEST(Vector, DetachFoldsOffsetsInWhileCopyDropsThem) {
    const Vector v(NewCell(1), NewCell(2), 10, 5);
    // Detach folds the offsets into new cells, so raw (1, 2) plus (10, 5) gives (11, 7). Copy
    // keeps (1, 2) and drops the offsets.
    const Vector detached = v.Detach();
    const Vector copied = v.Copy();

    ExpectRaw(detached, {11, 7});
    ExpectRaw(copied, {1, 2});
    for (const Vector& fresh : {detached, copied}) {
        EXPECT_EQ(fresh.OffX(), 0);
        EXPECT_EQ(fresh.OffY(), 0);
        EXPECT_NE(fresh.XCell(), v.XCell());
        EXPECT_NE(fresh.YCell(), v.YCell());
    }
    // Neither follows the original any more.
    v.SetPos(-1, -1);
    // The original was moved to (-1, -1), yet both results keep their values because their cells
    // are their own.
    ExpectRaw(detached, {11, 7});
    ExpectRaw(copied, {1, 2});
}

TEST(Vector, CopyOfAnEmptyVectorReportsTheCallerAndGivesAFreshZero) {
    // A default Vector has no cells, so Copy reports it on stdout together with the caller's file
    // and line.
    const Vector empty;
    testing::internal::CaptureStdout();
    // The expected line is the one holding the Copy call, so these two statements must stay next
    // to each other.
    const int line = __LINE__ + 1;
    const Vector copy = empty.Copy();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_THAT(out, testing::StartsWith("This vector was bad  {<nil> <nil> 0 0} "));
    EXPECT_THAT(out, testing::HasSubstr("vector_test.cpp " + std::to_string(line) + "\n"));
    // Despite the report, Copy returns a valid vector with fresh cells at (0, 0).
    ASSERT_TRUE(copy.Valid());
    ExpectRaw(copy, {0, 0});
}

TEST(Vector, DistanceOfAnEmptyVectorReportsItsOwnCaller) {
    testing::internal::CaptureStdout();
    const int line = __LINE__ + 1;
    // The report names this line, where Distance is called, even though the empty vector is the
    // argument. The empty side counts as (0, 0), so the distance from (3, 4) is 5.
    const double d = NewVector(3, 4).Distance(Vector());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, testing::HasSubstr("vector_test.cpp " + std::to_string(line) + "\n"));
    EXPECT_DOUBLE_EQ(d, 5);
}

// Each case starts from (x, y), runs one operation and expects raw cells.
struct ArithmeticCase {
    const char* name;
    Pos start;
    std::function<void(const Vector&)> op;
    Pos want;
};

TEST(Vector, ArithmeticTable) {
    // Add, Scale and Normalize clean near-zero values to zero first: 0.0005, 0.0009 and 0.0001 all
    // become 0. Scale uses the product of its factors, (1, -2) times 6 giving (6, -12), and Rotate
    // turns by the sum of its angles.
    const std::vector<ArithmeticCase> cases = {
        {"add cleans near zero", {0.0005, 3}, [](const Vector& v) { v.Add(NewVector(0, 0)); }, {0, 3}},
        {"add several in order", {1, 1}, [](const Vector& v) { v.Add(NewVector(1, 2), NewVector(-3, 0.5)); },
         {-1, 3.5}},
        {"add ignores offsets", {1, 1}, [](const Vector& v) { v.Add(Vector(NewCell(1), NewCell(1), 50, 50)); },
         {2, 2}},
        {"add itself doubles", {2, -3}, [](const Vector& v) { v.Add(v); }, {4, -6}},
        {"scale with no factors only cleans", {0.0009, 7}, [](const Vector& v) { v.Scale(); }, {0, 7}},
        {"scale multiplies by the product", {1, -2}, [](const Vector& v) { v.Scale(2, 3); }, {6, -12}},
        {"scale by -1 of zero stays plain zero", {0, 5}, [](const Vector& v) { v.Scale(-1); }, {0, -5}},
        {"normalize zero stays zero", {0, 0}, [](const Vector& v) { v.Normalize(); }, {0, 0}},
        {"normalize 3 4", {3, 4}, [](const Vector& v) { v.Normalize(); }, {0.6, 0.8}},
        {"normalize cleans first", {0.0001, 2}, [](const Vector& v) { v.Normalize(); }, {0, 1}},
        {"rotate by the sum", {1, 0}, [](const Vector& v) { v.Rotate(45, 45); }, {0, 1}},
        {"rotate half turn", {0, 2}, [](const Vector& v) { v.Rotate(180); }, {0, -2}},
        {"zero", {5, -5}, [](const Vector& v) { v.Zero(); }, {0, 0}},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new vector, so no case can see cells changed by another.
        const Vector v = NewVector(c.start.x, c.start.y);
        c.op(v);
        // ExpectRaw's margin absorbs the tiny x that Rotate leaves, which the next test checks
        // exactly.
        ExpectRaw(v, c.want);
    }
}

TEST(Vector, RotateLeavesTheTinyCoordinateUncleaned) {
    const Vector v = NewVector(1, 0);
    // Rotate does no clean-up: turning (1, 0) by 90 leaves x as a tiny nonzero value rather than
    // 0.
    v.Rotate(90);
    auto [x, y] = v.GetPos();
    EXPECT_NE(x, 0);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(y, 1);

    const Vector w = NewVector(1, 0);
    w.Rotate(45, 45);
    // Rotating by 45 and 45 must equal one 90 degree turn exactly, bit for bit, which holds when
    // the angles are summed before turning.
    EXPECT_EQ(w.GetPos(), v.GetPos());
}

TEST(Vector, ReadsTable) {
    struct Case {
        Pos at;
        double magnitude;
        double angle;
    };
    // Angles are in degrees from the positive x axis toward positive y, so (0, -2) reads -90 and
    // (-1, 0) reads 180. The zero vector reads 0 for both magnitude and angle.
    const std::vector<Case> cases = {
        {{3, 4}, 5, 53.13010235415598},
        {{0, 1}, 1, 90},
        {{-1, 0}, 1, 180},
        {{0, -2}, 2, -90},
        {{0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        // Offsets never enter these reads.
        const Vector v(NewCell(c.at.x), NewCell(c.at.y), 100, -100);
        EXPECT_DOUBLE_EQ(v.Magnitude(), c.magnitude);
        EXPECT_DOUBLE_EQ(v.Angle(), c.angle);
    }
}

TEST(Vector, AngleVectorPointsDownAtNinetyDegrees) {
    // 90 degrees points along positive y, which the test's name calls down.
    const Vector down = AngleVector(90);
    auto [x, y] = down.GetPos();
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(y, 1);
    EXPECT_DOUBLE_EQ(AngleVector(-135).Angle(), -135);
}

TEST(Vector, DistanceCountsCoordinatesWithinTheCleanupAsEqual) {
    // x differs by 0.0005, which the clean-up treats as equal, so the distance is 3 - (-1) = 4.
    // b's offsets of 30 play no part.
    const Vector a = NewVector(1.0005, 3);
    const Vector b(NewCell(1), NewCell(-1), 30, 30);
    EXPECT_DOUBLE_EQ(a.Distance(b), 4);
    EXPECT_DOUBLE_EQ(b.Distance(a), 4);
    // Neither input changes.
    ExpectRaw(a, {1.0005, 3});
    ExpectRaw(b, {1, -1});
}

TEST(Vector, GetForceOfAPlainVectorSharesItsCellsWithAZeroForce) {
    const Vector v = NewVector(3, 4);
    const ForceVector f = v.GetForce();
    EXPECT_EQ(f.XCell(), v.XCell());
    EXPECT_EQ(f.YCell(), v.YCell());
    // Even a plain vector answers with a force cell, so ForceValue can read it and gives 0.
    ASSERT_TRUE(f.Force);
    EXPECT_EQ(f.ForceValue(), 0);
}

// A new vector's two cells are made together, yet each stands alone: one
// kept after the vector is gone still holds its value, and writing one
// leaves the other as it was.
TEST(Vector, EachCellOfANewVectorOutlivesItAndStandsAlone) {
    Cell x;
    Cell y;
    {
        const Vector v = NewVector(3, 4);
        // The cells are shared handles with atomic load and store; holding them keeps their values
        // alive after the vector's scope ends.
        x = v.XCell();
        y = v.YCell();
    }
    x->store(7);
    EXPECT_EQ(x->load(), 7);
    EXPECT_EQ(y->load(), 4);
    // Dropping the y handle leaves x as it was, so the two cells are held separately even though
    // they were made together.
    y.reset();
    EXPECT_EQ(x->load(), 7);
}

TEST(Vector, EmptyVectorReadsZeroAndIgnoresWrites) {
    // Null cells with offsets (2, 3): writes do nothing, X and Y give the offsets alone, and
    // Magnitude reads 0.
    const Vector empty(nullptr, nullptr, 2, 3);
    // Each operation returns the vector, so they chain; on empty cells none of them fails and none
    // of them has any effect.
    empty.Add(NewVector(1, 1)).Scale(2).Normalize().Rotate(10);
    empty.SetPos(5, 5);
    EXPECT_FALSE(empty.Valid());
    EXPECT_EQ(empty.X(), 2);
    EXPECT_EQ(empty.Y(), 3);
    EXPECT_EQ(empty.Magnitude(), 0);
}

}  // namespace
}  // namespace zarn::physics
