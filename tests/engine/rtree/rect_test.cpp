/*
 * Tests NewRect, which builds a 3-D box from a corner and three side lengths, or reports the first
 * length that is not positive. It also tests the stream output of Rect, DistError and node used
 * for debugging.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "rtree/box.h"
#include "rtree/node.h"
#include "rtree/rect.h"
#include "rtree/test_box.h"

namespace rtree {
namespace {

// box is the expected result when ok is true; otherwise length is the value the error must report.
struct NewRectCase {
    Point p;
    std::array<double, 3> lengths;
    bool ok;
    Rect box;       // when ok
    double length;  // the refused length otherwise
};

TEST(NewRect, BuildsBoxOrRefusesTheFirstBadLength) {
    // A zero length is refused just like a negative one. With both -0.5 and -2 bad, the error
    // names -0.5, the first in order.
    const NewRectCase cases[] = {
        {{1, 2, 0}, {5, 5, 1}, true, {{1, 2, 0}, {6, 7, 1}}, 0},
        {{0, 0, 0}, {5, 0, 1}, false, {}, 0},
        {{0, 0, 0}, {-3, 0, 1}, false, {}, -3},
        {{0, 0, 0}, {5, 5, 0}, false, {}, 0},
        {{0, 0, 0}, {5, -0.5, -2}, false, {}, -0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lengths[0] << "," << c.lengths[1] << "," << c.lengths[2]);
        auto r = NewRect(c.p, c.lengths);
        ASSERT_EQ(r.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*r, c.box);
        } else {
            EXPECT_EQ(r.error().Length(), c.length);
            EXPECT_EQ(r.error().Message(), "rtree: improper distance");
        }
    }
}

std::string Text(const auto& v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

TEST(TextForms, RectAndNodesPrintForDebugging) {
    // Coordinates print with two decimals, so 6.126 shows as 6.13.
    EXPECT_EQ(Text(Rect{{1, 2, 0}, {6.126, 7, 1}}), "[1.00, 6.13]x[2.00, 7.00]x[0.00, 1.00]");
    EXPECT_EQ(Text(DistError(0)), "rtree: improper distance");

    auto leaf = std::make_unique<node>();
    leaf->entries.push_back(objectEntry(test::MakeBox(0, 0, 1, 2)));
    node parent;
    parent.leaf = false;
    parent.level = 2;
    appendEntry(parent, childEntry(std::move(leaf)));
    const std::string text = Text(parent);
    // Only the start and end are compared, because the object prints as a pointer beginning 0x
    // whose value changes from run to run.
    EXPECT_TRUE(text.starts_with("node{leaf: false, entries: [entry{bb: [0.00, 1.00]x[0.00, 2.00]x[0.00, 1.00], "
                                 "child: node{leaf: true, entries: [entry{bb: [0.00, 1.00]x[0.00, 2.00]x[0.00, 1.00], "
                                 "obj: 0x"))
        << text;
    EXPECT_TRUE(text.ends_with("}]}}]}")) << text;
}

}  // namespace
}  // namespace rtree
