#pragma once

#include <vector>

namespace structure {

struct RoomBlock;

// Lays blocks out in rows, in their order, with `gap` free cells between
// neighbours and between rows; rows are about as wide as the blocks' area is
// square, and never narrower than the widest block. One pass, so it always
// ends, and the first block sits at (0, 0).
void spreadInRows(std::vector<RoomBlock>& blocks, int gap);

}  // namespace structure
