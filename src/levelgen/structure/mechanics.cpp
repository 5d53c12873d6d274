/*
 * Builds ExplosionMechanic closures that place a block's chunks in a fixed pattern. Each closure
 * captures its parameters by value. When called on a block, it positions chunk i from chunk i - 1
 * (and i - 2 for hallways), so chunk 0's position anchors the rest and the chunks must already be
 * in layout order.
 */
#include "structure/mechanics.h"

#include <algorithm>
#include <cstddef>

#include "zarn/dlog/dlog.h"

namespace structure {

ExplosionMechanic explodeRoomDirectOffset(int xdir, int ydir, int padding, int xOff, int yOff) {
    return [=](RoomBlock& block) {
        zarn::dlog::Info("Exploding Rooms Rightwards");
        std::vector<RoomBlock>& chunks = block.chunks;
        // An empty block is left untouched. The offset moves only the first chunk and reaches the
        // rest through the chaining.
        if (chunks.empty()) return;
        chunks[0].X += xOff;
        chunks[0].Y += yOff;
        for (std::size_t i = 1; i < chunks.size(); ++i) {
            const RoomBlock& prev = chunks[i - 1];
            RoomBlock& cur = chunks[i];
            zarn::dlog::Verb("Prev width is", prev.Width);
            // A zero direction leaves that coordinate of cur as it was. Example: xdir 1, padding 2
            // and prev at X 0 with width 5 put cur at X 7.
            if (xdir == -1) cur.X = prev.X - cur.Width - padding;
            if (xdir == 1) cur.X = prev.X + prev.Width + padding;
            // ydir -1 puts cur past prev's bottom at a larger Y; ydir 1 puts it before prev's top
            // at a smaller Y.
            if (ydir == -1) cur.Y = prev.Y + prev.Height + padding;
            if (ydir == 1) cur.Y = prev.Y - cur.Height - padding;
        }
    };
}

ExplosionMechanic explodeRoomsDirection(int xdir, int ydir, int padding) {
    return explodeRoomDirectOffset(xdir, ydir, padding, 0, 0);
}

ExplosionMechanic hallwayExplosion(int xpadding, int ypadding) {
    return [=](RoomBlock& block) {
        zarn::dlog::Info("Exploding Rooms Rightwards");
        std::vector<RoomBlock>& chunks = block.chunks;
        // Chunk 0 is never moved here, and with fewer than two chunks nothing happens.
        for (std::size_t i = 1; i < chunks.size(); ++i) {
            const RoomBlock& prev = chunks[i - 1];
            RoomBlock& cur = chunks[i];
            if (i % 2 == 1) {
                // Example: ypadding 1, prev at Y 10 and a cur height of 4 give Y 5, in prev's
                // column.
                cur.Y = prev.Y - cur.Height - ypadding;
                cur.X = prev.X;
            } else {
                const RoomBlock& before = chunks[i - 2];
                // i is at least 2 here, so chunks[i - 2] exists, and only X changes. Example: a
                // pair at X 0 with widths 6 and 4, and xpadding 2, give X 8.
                cur.X = xpadding + std::max(prev.X + prev.Width, before.X + before.Width);
            }
        }
    };
}

}  // namespace structure
