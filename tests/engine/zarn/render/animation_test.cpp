/*
 * Tests Animation and Sequence against a virtual clock: which frame shows on each draw, pausing,
 * and the "AnimationEnd" events each one sends to its owner's id. EndCounter binds to that id on
 * the event bus and lets the test wait until a given number of events has arrived. The other tests
 * cover the checks made when an animation is created, how Modify chains modifications over every
 * frame, and how copies share a position but not frames.
 */
#include "zarn/render/animation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "support/virtual_clock.h"
#include "zarn/event/bus_fixture.h"
#include "zarn/render/boxes.h"
#include "zarn/render/sequence.h"

namespace zarn::render {
namespace {

using namespace std::chrono_literals;
using event::testing::BusTest;
using event::testing::NewThing;
using testsupport::VirtualClock;

// Fully opaque primaries; the colour read back from the buffer tells which frame was drawn.
const Color kRed{255, 0, 0, 255};
const Color kGreen{0, 255, 0, 255};
const Color kBlue{0, 0, 255, 255};

RGBA Filled(int w, int h, Color c) {
    RGBA img(w, h);
    img.Fill(c);
    return img;
}

// One row of three 2 x 2 cells: red, green, blue.
Sheet ThreeCells() { return Sheet{{Filled(2, 2, kRed)}, {Filled(2, 2, kGreen)}, {Filled(2, 2, kBlue)}}; }

// Counts "AnimationEnd" on one entity, from the dispatch tasks.
class EndCounter {
public:
    // The handler runs on the bus's dispatch tasks, so count_ is guarded by mutex_ and waiters are
    // woken on every change; it returns KeepBinding so later events are counted too.
    explicit EndCounter(event::CID cid) {
        cid.Bind(
            [this](event::CID, const std::any&) {
                std::lock_guard lock(mutex_);
                ++count_;
                changed_.notify_all();
                return event::KeepBinding;
            },
            "AnimationEnd");
        // Called before the constructor returns, so the binding is in place before the test's
        // first draw.
        event::AwaitApplied();
    }

    // The count once it reached n; the bound keeps a lost event from
    // hanging the test.
    int WaitFor(int n) {
        std::unique_lock lock(mutex_);
        // If the 30 s run out first, the lower count is returned and the caller's EXPECT fails
        // instead of hanging.
        changed_.wait_for(lock, 30s, [&] { return count_ >= n; });
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

using AnimationTest = BusTest;

TEST_F(AnimationTest, ThreeFramesAtTenFpsShowEachFrameJustOver100msAndReportEveryWrap) {
    VirtualClock clock;
    // The frame list holds (column, row) pairs: columns 0, 1 and 2 of row 0, which show red, green
    // and blue.
    auto anim = NewAnimation(ThreeCells(), 10, {0, 0, 1, 0, 2, 0});
    ASSERT_TRUE(anim);
    (*anim)->SetPos(1, 1);
    auto owner = NewThing();
    (*anim)->SetCID(owner->id);
    EndCounter ends(owner->id);

    const Color order[] = {kRed, kGreen, kBlue};
    int wraps = 0;
    // Drawn every 16 ms, a frame changes on the 7th draw (112 ms > 100 ms).
    for (int k = 1; k <= 63; ++k) {
        clock.Advance(16ms);
        RGBA buffer(4, 4);
        (*anim)->Draw(buffer);
        // A frame changes every 7 draws, for example draw 6 at 96 ms still shows red and draw 7 at
        // 112 ms shows green, so draw k shows frame (k / 7) % 3.
        const int frame = (k / 7) % 3;
        ASSERT_EQ((*anim)->SheetPos(), frame) << "draw " << k;
        ASSERT_EQ(buffer.At(1, 1), order[frame]) << "draw " << k;
        // Draws 21, 42 and 63 bring the animation back to frame 0; each such wrap sends one
        // AnimationEnd.
        if (k % 21 == 0) {
            ++wraps;
            EXPECT_EQ(ends.WaitFor(wraps), wraps) << "draw " << k;
        }
    }
    EXPECT_EQ(wraps, 3);
    EXPECT_EQ(ends.WaitFor(3), 3);
}

TEST_F(AnimationTest, PausedAnimationKeepsItsFrameAndAnUndrawnOneDoesNotAdvance) {
    VirtualClock clock;
    auto anim = NewAnimation(ThreeCells(), 10, {0, 0, 1, 0, 2, 0});
    ASSERT_TRUE(anim);
    RGBA buffer(4, 4);
    // 101 ms is just past one 100 ms frame, so the first draw moves on to frame 1.
    clock.Advance(101ms);
    (*anim)->Draw(buffer);
    ASSERT_EQ((*anim)->SheetPos(), 1);

    (*anim)->Pause();
    clock.Advance(1s);
    (*anim)->Draw(buffer);
    EXPECT_EQ((*anim)->SheetPos(), 1);
    EXPECT_FALSE((*anim)->Playing());

    // Much time passed undrawn, yet one draw moves one frame only.
    (*anim)->Unpause();
    (*anim)->Draw(buffer);
    // A full second passed, yet one draw after Unpause moves a single frame, and a second draw at
    // the same clock time stays on frame 2.
    EXPECT_EQ((*anim)->SheetPos(), 2);
    (*anim)->Draw(buffer);
    EXPECT_EQ((*anim)->SheetPos(), 2);
}

TEST(Animation, BadFrameListsAreRefusedWhenMade) {
    struct Case {
        std::vector<int> frames;
        double fps;
        const char* error;
    };
    // Refused cases: an odd number of coordinates, an empty list, a frame outside the 3 × 1 sheet
    // on either axis or below zero, and a frame rate of zero or less.
    const Case cases[] = {
        {{0, 0, 1, 0, 2}, 10, "Uneven number of animation coordinates"},
        {{}, 10, "Animation needs at least one frame"},
        {{0, 0, 3, 0}, 10, "Animation frame (3, 0) is outside the sheet"},
        {{0, 1}, 10, "Animation frame (0, 1) is outside the sheet"},
        {{-1, 0}, 10, "Animation frame (-1, 0) is outside the sheet"},
        {{0, 0}, 0, "Frame rate must be a positive number"},
        {{0, 0}, -5, "Frame rate must be a positive number"},
    };
    for (const auto& c : cases) {
        auto anim = NewAnimation(ThreeCells(), c.fps, c.frames);
        ASSERT_FALSE(anim) << c.error;
        // The message has to match exactly, not only the failure.
        EXPECT_EQ(anim.error().Message(), c.error);
    }
    // A Sequence with no frames is refused in the same way.
    auto seq = NewSequence({}, 10);
    ASSERT_FALSE(seq);
    EXPECT_EQ(seq.error().Message(), "Sequence needs at least one frame");
}

TEST(Animation, ModifyAppliesEveryModificationToEveryFrameInOrderAndLeavesTheSheetAlone) {
    VirtualClock clock;
    const Sheet sheet = ThreeCells();
    auto anim = NewAnimation(sheet, 10, {0, 0, 1, 0, 2, 0});
    ASSERT_TRUE(anim);
    // Order shows in the result: the second sees the first's output.
    std::vector<std::string> calls;
    // grow returns a blank image one pixel wider; paint fills a same-sized image with green. The
    // result is 3 × 2 and green only when paint receives grow's output.
    const Modification grow = [&](const RGBA& img) {
        calls.push_back("grow");
        return RGBA(img.Width() + 1, img.Height());
    };
    const Modification paint = [&](const RGBA& img) {
        calls.push_back("paint");
        return Filled(img.Width(), img.Height(), kGreen);
    };
    // Taken before Modify, to show that the copy keeps its own unmodified frames.
    auto copy = (*anim)->Copy();
    (*anim)->Modify({grow, paint});
    // Two modifications on each of three frames gives 6 calls, and their alternation shows both
    // run on one frame before the next frame starts.
    EXPECT_EQ(calls.size(), 6u);
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], i % 2 == 0 ? "grow" : "paint");
    // Each 2 × 2 frame grows to 3 × 2; pixel (2, 1) lies in the new column.
    EXPECT_EQ((*anim)->GetDims(), (Dims{3, 2}));
    EXPECT_EQ((*anim)->GetRGBA()->At(2, 1), kGreen);
    // Neither the sheet it was made from nor an earlier copy changed.
    EXPECT_EQ(sheet[0][0].At(0, 0), kRed);
    EXPECT_EQ(copy->GetDims(), (Dims{2, 2}));
    EXPECT_EQ(copy->GetRGBA()->At(0, 0), kRed);
}

using SequenceTest = BusTest;

TEST_F(SequenceTest, ReportsOnEnteringItsLastFrameNotOnWrapping) {
    VirtualClock clock;
    std::vector<std::shared_ptr<Modifiable>> frames;
    for (Color c : {kRed, kGreen, kBlue}) frames.push_back(NewColorBox(2, 2, c));
    auto seq = NewSequence(frames, 10);
    ASSERT_TRUE(seq);
    (*seq)->SetPos(1, 0);
    auto owner = NewThing();
    (*seq)->SetCID(owner->id);
    EndCounter ends(owner->id);

    const Color order[] = {kRed, kGreen, kBlue};
    for (int k = 1; k <= 42; ++k) {
        clock.Advance(16ms);
        RGBA buffer(4, 4);
        (*seq)->DrawOffset(buffer, 0, 1);
        // The same 10 fps timing as the animation test, so the frame changes every 7 draws.
        const int frame = (k / 7) % 3;
        ASSERT_EQ((*seq)->SheetPos(), frame) << "draw " << k;
        ASSERT_EQ(buffer.At(1, 1), order[frame]) << "draw " << k;
        // The last frame is entered on draws 14 and 35; 21 and 42 wrap.
        if (k == 14) {
            EXPECT_EQ(ends.WaitFor(1), 1);
        }
        if (k == 35) {
            EXPECT_EQ(ends.WaitFor(2), 2);
        }
    }
    // After 42 draws, the last frame has been entered twice and the wraps at 21 and 42 sent
    // nothing, so the count is still 2.
    EXPECT_EQ(ends.WaitFor(2), 2);
}

TEST(Sequence, CopyMovesWithItsSourceButHasFramesOfItsOwn) {
    auto seq = NewSequence({NewColorBox(2, 2, kRed)}, 10);
    ASSERT_TRUE(seq);
    auto copy = (*seq)->Copy();
    (*seq)->SetPos(5, 6);
    // Moving the source after Copy moves the copy as well.
    EXPECT_EQ(copy->GetX(), 5);
    EXPECT_EQ(copy->GetY(), 6);
    // Painting the copy blue leaves the source red, so the copy's frames are its own.
    copy->Modify({[](const RGBA& img) { return Filled(img.Width(), img.Height(), kBlue); }});
    EXPECT_EQ((*seq)->GetRGBA()->At(0, 0), kRed);
    EXPECT_EQ(copy->GetRGBA()->At(0, 0), kBlue);
}

}  // namespace
}  // namespace zarn::render
