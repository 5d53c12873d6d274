/*
 * Packs blocks in their given order into rows whose target width comes from the blocks' total area
 * including gaps, and starts a new row when the next block would run past it.
 */
#include "structure/row_spread.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "structure/room_block.h"

namespace structure {

void spreadInRows(std::vector<RoomBlock>& blocks, int gap) {
    std::int64_t area = 0;
    int widest = 0;
    for (const RoomBlock& block : blocks) {
        // The gap counts on both axes. Example with gap 2: blocks 10x8 and 6x6 give 120 + 64 =
        // 184, so the row width is ceil(sqrt 184) = 14.
        area += static_cast<std::int64_t>(block.Width + gap) * (block.Height + gap);
        widest = std::max(widest, block.Width);
    }
    const int rowWidth = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))));
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (RoomBlock& block : blocks) {
        // Because of x > 0, a block wider than the row still starts its own row instead of
        // wrapping again. In the example, the second block would reach 12 + 6 = 18 > 14, so it
        // moves to (0, 10).
        if (x > 0 && x + block.Width > rowWidth) {
            y += rowHeight + gap;
            x = 0;
            rowHeight = 0;
        }
        block.X = x;
        block.Y = y;
        x += block.Width + gap;
        rowHeight = std::max(rowHeight, block.Height);
    }
}

}  // namespace structure
