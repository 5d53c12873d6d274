/*
 * Checks Reverting, which keeps a stack of versions over a base renderable. Modify pushes a new
 * version, ModifyTop folds a run of calls into one version, and Revert and RevertAll pop versions
 * but never the base. The shown picture is the top version, placed where the old top was, and the
 * base's own picture never changes. Copies get a stack of their own, a compound's RevertAll
 * reaches its members, and a null base draws nothing.
 */
#include "zarn/render/reverting.h"

#include <gtest/gtest.h>

#include <string>

#include "support/same_pixels.h"
#include "zarn/render/boxes.h"
#include "zarn/render/color_mods.h"
#include "zarn/render/compound.h"
#include "zarn/render/resample_mods.h"

namespace zarn::render {
namespace {

const Color kGrey{9, 9, 9, 255};
const Color kRed{255, 0, 0, 255};
const Color kGreen{0, 255, 0, 255};

// Replaces every pixel with one colour at the same size, so the colour read back tells which
// version is on top.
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
    // The move comes after the tints, so the revert cases can check that the position survives
    // taking versions off.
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
    // A revert larger than the stack stops at the base, and a count of zero or a negative count
    // takes nothing off.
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

using testsupport::SamePixels;

TEST(RevertingModifyTop, ARunOfStepsKeepsOneVersionAndRevertTakesItOffWhole) {
    // Each letter is one call on a grey base: 't' a ModifyTop step (a fade),
    // 'm' a Modify (a red tint), 'r' Revert(1), 'c' the history's Copy.
    struct Case {
        std::string calls;
        std::size_t history;
        Color shown;
    };
    // Fade(1) once, twice and three times.
    const Color grey1{8, 8, 8, 254};
    const Color grey3{6, 6, 6, 252};
    const Color red1{254, 0, 0, 254};
    const Color red3{250, 0, 0, 252};
    // In "ttmrt", the two fades open a run version, and the red tint is pushed above it and then
    // taken off again. The last fade then continues the run underneath, so three fades show on a
    // history of 2. In "tttrt", the revert removes the whole run and the next fade opens a new
    // one. In "ttmt", the tint ends the run and the fade starts another above it, giving 4. "ttct"
    // shows that a copy keeps the run open.
    const Case cases[] = {
        {"ttt", 2, grey3},   {"mttt", 3, red3},  {"mtttr", 2, kRed}, {"tttr", 1, kGrey},  {"tttrt", 2, grey1},
        {"ttm", 3, kRed},    {"ttmt", 4, red1},  {"ttmrt", 2, grey3}, {"ttct", 2, grey3},
    };
    for (const auto& c : cases) {
        std::shared_ptr<Reverting> r = NewReverting(NewColorBox(1, 1, kGrey));
        for (char call : c.calls) {
            if (call == 't') r->ModifyTop({Fade(1)});
            if (call == 'm') r->Modify({PaintWith(kRed)});
            if (call == 'r') r->Revert(1);
            if (call == 'c') r = std::dynamic_pointer_cast<Reverting>(r->Copy());
        }
        EXPECT_EQ(r->HistoryLen(), c.history) << c.calls;
        EXPECT_EQ(r->GetRGBA()->At(0, 0), c.shown) << c.calls;
    }
}

TEST(RevertingModifyTop, StepsShowWhatAModifyPerStepWouldShow) {
    // A dying guard: a fade that grows stronger each frame, from health 0 to
    // -200. The leaving helicopter: 33 shrinks, then a fade of 5 a frame past
    // full transparency. Each step works on the previous step's picture, so
    // the result is the base modified once by the whole list in order.
    std::vector<Modification> guard;
    // Strengths run from 0 to 250 as health falls by 2 at a time, with truncation: health -2 gives
    // 2.5, so 2. That makes 101 steps in all.
    for (int health = 0; health >= -200; health -= 2) guard.push_back(Fade(static_cast<int>(-1.25 * health)));
    std::vector<Modification> helicopter(33, Scale(0.995, 0.999));
    helicopter.insert(helicopter.end(), 60, Fade(5));
    struct Case {
        const char* what;
        int w, h;
        std::vector<Modification> steps;
    };
    const Case cases[] = {{"guard", 16, 32, guard}, {"helicopter", 128, 64, helicopter}};
    for (const auto& c : cases) {
        auto base = NewGradientBox(c.w, c.h, Color{200, 40, 0, 255}, Color{0, 60, 90, 120}, CircularProgress);
        const RGBA before = base->GetRGBA()->Clone();
        auto bounded = NewReverting(base);
        auto stacked = NewReverting(base);
        for (const auto& step : c.steps) {
            bounded->ModifyTop({step});
            stacked->Modify({step});
        }
        // The reference is a copy of the base, modified once with the whole list in a single call.
        auto once = base->Copy();
        once->Modify(c.steps);
        // The bounded stack holds the base plus one version however many steps ran, while the
        // stacked one holds a version per step.
        EXPECT_EQ(bounded->HistoryLen(), 2u) << c.what;
        EXPECT_TRUE(SamePixels(*bounded->GetRGBA(), *once->GetRGBA())) << c.what;
        EXPECT_TRUE(SamePixels(*bounded->GetRGBA(), *stacked->GetRGBA())) << c.what;
        EXPECT_TRUE(SamePixels(*base->GetRGBA(), before)) << c.what;
    }
}

}  // namespace
}  // namespace zarn::render
