#pragma once

#include "zarn/event/cid.h"

// Particle identifiers come in blocks: a source owns one block of BlockSize
// identifiers, block * BlockSize + slot, so that a particle can be found again
// from nothing but its identifier (a collision space carries it). The table
// of blocks lives for the whole process; a lookup, which every colliding
// particle's hit makes, reads it under a shared lock only when a block was
// taken or freed since the task's last lookup of that block.
namespace zarn::render::particle {

inline constexpr int BlockSize = 2048;

// Records owner as the owner of the lowest free block and returns it.
int TakeBlock(event::CID owner);

// Gives a block back; it is the next one handed out unless a lower one is
// free too. A block that is not taken is ignored.
void FreeBlock(int block);

// The owner of the block that holds identifier pID; the global caller when
// no one owns it (or pID is negative).
event::CID BlockOwner(int pID);

}  // namespace zarn::render::particle
