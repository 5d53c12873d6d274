// A picture faded every frame for a whole scene must not hold a version per
// frame: the heap after 600 steps is where it was after the first.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>

#include "zarn/render/boxes.h"
#include "zarn/render/color_mods.h"
#include "zarn/render/reverting.h"
#include "support/sanitized_heap.h"

namespace zarn::render {
namespace {

using ::testsupport::kHeapIsSanitizers;

// Bytes malloc has handed out and not had back, small blocks and mapped ones.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(RevertingMemory, FadingEveryFrameKeepsTheHeapFlat) {
    constexpr int kSide = 64;
    constexpr std::size_t kImageBytes = kSide * kSide * 4;
    auto sprite = NewReverting(NewColorBox(kSide, kSide, Color{120, 60, 30, 255}));
    sprite->ModifyTop({Fade(1)});
    const std::size_t before = HeapInUse();
    std::size_t longest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        sprite->ModifyTop({Fade(1)});
        longest = std::max(longest, sprite->HistoryLen());
    }
    const std::size_t after = HeapInUse();
    EXPECT_LE(longest, 2u);
    EXPECT_EQ(sprite->GetRGBA()->At(0, 0), Color{});
    if (kHeapIsSanitizers) {
        GTEST_SKIP() << "the sanitizers' allocator keeps its blocks out of mallinfo";
    }
    // A version a frame would be 600 images; a flat heap is within a few.
    EXPECT_LT(after, before + 4 * kImageBytes) << "before " << before << ", after " << after;
}

}  // namespace
}  // namespace zarn::render
