#include "zarn/render/reverting.h"

#include <gtest/gtest.h>

#include "zarn/render/boxes.h"
#include "zarn/render/compound.h"

namespace zarn::render {
namespace {

const Color kGrey{9, 9, 9, 255};
const Color kRed{255, 0, 0, 255};
const Color kGreen{0, 255, 0, 255};

Modification PaintWith(Color c) {
    return [c](const RGBA& img) {
        RGBA out(img.Width(), img.Height());
        out.Fill(c);
        return out;
    };
}

// A grey base at (5, 5), tinted red, then green, then moved to (9, 9).
std::shared_ptr<Reverting> TwiceTinted() {
    auto base = NewColorBox(1, 1, kGrey);
    base->SetPos(5, 5);
    auto r = NewReverting(base);
    r->Modify({PaintWith(kRed)});
    r->Modify({PaintWith(kGreen)});
    r->SetPos(9, 9);
    return r;
}

TEST(Reverting, ModifyStacksVersionsAndNeverChangesTheBase) {
    auto base = NewColorBox(1, 1, kGrey);
    auto r = NewReverting(base);
    r->Modify({PaintWith(kRed)});
    r->Modify({PaintWith(kGreen)});
    EXPECT_EQ(r->HistoryLen(), 3u);
    EXPECT_EQ(r->GetRGBA()->At(0, 0), kGreen);
    EXPECT_EQ(base->GetRGBA()->At(0, 0), kGrey);
    EXPECT_NE(r->Current(), base);
}

TEST(Reverting, RevertTakesVersionsOffAndShowsTheNewTopWhereTheOldOneWas) {
    struct Case {
        const char* what;
        int n;  // -100: RevertAll
        Color shown;
        std::size_t history;
    };
    const Case cases[] = {
        {"one step", 1, kRed, 2},        {"two steps", 2, kGrey, 1}, {"more than held", 5, kGrey, 1},
        {"negative", -1, kGreen, 3},     {"none", 0, kGreen, 3},     {"all", -100, kGrey, 1},
    };
    for (const auto& c : cases) {
        auto r = TwiceTinted();
        if (c.n == -100) {
            r->RevertAll();
        } else {
            r->Revert(c.n);
        }
        EXPECT_EQ(r->HistoryLen(), c.history) << c.what;
        EXPECT_EQ(r->GetRGBA()->At(0, 0), c.shown) << c.what;
        EXPECT_EQ(r->GetX(), 9) << c.what;
        EXPECT_EQ(r->GetY(), 9) << c.what;
    }
}

TEST(Reverting, CopyHasAHistoryOfItsOwn) {
    auto r = TwiceTinted();
    auto copy = std::dynamic_pointer_cast<Reverting>(r->Copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->HistoryLen(), 3u);
    copy->RevertAll();
    EXPECT_EQ(copy->GetRGBA()->At(0, 0), kGrey);
    EXPECT_EQ(r->HistoryLen(), 3u);
    EXPECT_EQ(r->GetRGBA()->At(0, 0), kGreen);
}

TEST(Reverting, CompoundRevertAllReachesEveryHistory) {
    auto tinted = TwiceTinted();
    auto door = NewCompound(0, 0, {{"a", tinted}, {"b", NewColorBox(1, 1, kRed)}}, "b");
    ASSERT_TRUE(door);
    (*door)->RevertAll();
    EXPECT_EQ(tinted->HistoryLen(), 1u);
}

TEST(Reverting, AMissingBaseShowsNothingInsteadOfFailing) {
    auto r = NewReverting(nullptr);
    RGBA buffer(2, 2);
    r->Draw(buffer);
    r->Modify({PaintWith(kRed)});
    r->RevertAll();
    EXPECT_EQ(r->HistoryLen(), 1u);
    EXPECT_EQ(buffer.At(0, 0), Color{});
}

}  // namespace
}  // namespace zarn::render
