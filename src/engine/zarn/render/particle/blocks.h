#pragma once

#include "zarn/event/cid.h"

// Particle identifiers come in blocks: a source owns one block of BlockSize
// identifiers, block * BlockSize + slot, so that a particle can be found again
// from nothing but its identifier (a collision space carries it). One task
// owns the table of blocks for the life of the process; everyone else asks
// it, so the table needs no lock and answers never cross.
namespace zarn::render::particle {

inline constexpr int BlockSize = 2048;

// Waits for the lowest free block, records owner as its owner and returns it.
int TakeBlock(event::CID owner);

// Gives a block back; it is the next one handed out unless a lower one is
// free too. A block that is not taken is ignored.
void FreeBlock(int block);

// The owner of the block that holds identifier pID; the global caller when
// no one owns it (or pID is negative).
event::CID BlockOwner(int pID);

}  // namespace zarn::render::particle
