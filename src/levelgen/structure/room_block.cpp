#include "structure/room_block.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "structure/row_spread.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace {

// Pushes move a block by a few cells at most and a pair can wander back and
// forth before it parts, so the passes are many but, in the levels measured
// (up to 40 blocks), settle within a few thousand; the cap is far beyond.
constexpr int maxPushPasses = 50000;

// Chunks must keep more than this many cells between them.
constexpr int pushPadding = 2;

// A block's place and extent: all that the pushes read and write, kept
// together so that a pass runs over a small array.
struct Box {
    int X;
    int Y;
    int Width;
    int Height;
};

template <class A, class B>
bool touching(const A& a, const B& b, int pad) {
    const int aRight = a.X + a.Width + pad;
    const int aBottom = a.Y + a.Height + pad;
    const int bRight = b.X + b.Width + pad;
    const int bBottom = b.Y + b.Height + pad;
    const bool apart = (a.X < b.X && aRight < b.X) || (b.X < a.X && bRight < a.X) ||
                       (a.Y < b.Y && aBottom < b.Y) || (b.Y < a.Y && bBottom < a.Y);
    return !apart;
}

// One pass over every pair; true when some pair touched and was pushed.
bool pushPass(std::vector<Box>& boxes, zarn::rng::Source& source) {
    bool moved = false;
    const std::size_t count = boxes.size();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        Box& a = boxes[i];
        for (std::size_t k = i + 1; k < count; ++k) {
            Box& b = boxes[k];
            if (!touching(a, b, pushPadding)) continue;
            const double xm = std::min(a.X + a.Width - b.X + 2, a.X - b.X - b.Width - 2);
            const double ym = std::min(a.Y - b.Y - b.Height + 2, b.Y - a.Y - a.Height - 2);
            const int d = source.Intn(2) == 0 ? 1 : -1;
            const int cx = static_cast<int>(std::ceil(xm / 16));
            const int cy = static_cast<int>(std::ceil(ym / 16));
            a.X += d * cx;
            a.Y += d * cy;
            b.X -= d * (cx + 1);
            b.Y -= d * cy;
            zarn::dlog::Verb("Rooms moved ids", i, "vs", k, "(X,Y) (", a.X, a.Y, ") (X,Y) (", b.X, b.Y, ")");
            moved = true;
        }
    }
    return moved;
}

}  // namespace

RoomBlock blockOf(Room room) {
    RoomBlock block;
    block.room = std::move(room);
    return block;
}

bool RoomBlock::isEmpty() const { return chunks.empty() && room.Tiles[0].empty(); }

void RoomBlock::separateRoomBlock(zarn::rng::Source& source) {
    zarn::dlog::Info("separating a roomBlock ");
    NumberRooms = 0;
    if (chunks.empty()) {
        NumberRooms = 1;
        Width = width(room.Tiles[0]);
        Height = height(room.Tiles[0]);
        return;
    }
    for (RoomBlock& chunk : chunks) {
        chunk.separateRoomBlock(source);
        NumberRooms += chunk.NumberRooms;
    }
    zarn::dlog::Verb("Exploding");
    if (explosionMechanic) {
        explosionMechanic(*this);
    } else {
        explodeRoomBlockChunks(source);
    }
    zarn::dlog::Verb("Exploded");
    coalesceRoomBlockAsRect();
}

std::vector<Room> RoomBlock::getRooms() const {
    // A block with chunks gives its chunks' rooms even when it holds only
    // one: the root of a level of one block is such a block, and its own
    // room is empty.
    if (chunks.empty()) {
        Room moved = room;
        moved.X += X;
        moved.Y += Y;
        return {std::move(moved)};
    }
    std::vector<Room> rooms;
    for (const RoomBlock& chunk : chunks) {
        for (Room& inner : chunk.getRooms()) {
            inner.X += X;
            inner.Y += Y;
            rooms.push_back(std::move(inner));
        }
    }
    return rooms;
}

bool touchingBlocks(const RoomBlock& a, const RoomBlock& b, int pad) { return touching(a, b, pad); }

void RoomBlock::explodeRoomBlockChunks(zarn::rng::Source& source) {
    zarn::dlog::Info("Exploding Rooms Outwards");
    std::vector<Box> boxes;
    boxes.reserve(chunks.size());
    for (const RoomBlock& chunk : chunks) boxes.push_back({chunk.X, chunk.Y, chunk.Width, chunk.Height});
    for (int pass = 0; pass < maxPushPasses; ++pass) {
        if (pushPass(boxes, source)) continue;
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            chunks[i].X = boxes[i].X;
            chunks[i].Y = boxes[i].Y;
        }
        return;
    }
    zarn::dlog::Warn("Rooms still touch after", maxPushPasses, "passes of pushes; laying", chunks.size(),
                     "blocks out in rows");
    spreadInRows(chunks, pushPadding + 1);
}

void RoomBlock::coalesceRoomBlockAsRect() {
    int mx = 0;
    int my = 0;
    for (const RoomBlock& chunk : chunks) {
        mx = std::min(mx, chunk.X);
        my = std::min(my, chunk.Y);
    }
    Width = 0;
    Height = 0;
    for (RoomBlock& chunk : chunks) {
        chunk.X += 6 - mx;
        chunk.Y += 6 - my;
        Width = std::max(Width, chunk.X + chunk.Width);
        Height = std::max(Height, chunk.Y + chunk.Height);
    }
}

}  // namespace structure
