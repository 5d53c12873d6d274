#pragma once

// The allocator's hold on memory the program has freed. The engine's task
// pool starts threads as work comes and lets idle ones retire, and glibc
// gives threads arenas of their own (up to eight a core); an arena keeps
// the pages freed into it around whatever it still holds. Over a long play
// the resident memory then climbs arena by arena, though what is live stays
// flat.
namespace zarn {

// The arenas the process may have (the first, the main thread's, among
// them).
inline constexpr int kAllocatorArenas = 4;

// At most kAllocatorArenas arenas from now on: later threads share them.
// The engine's library calls it as the program loads, before any thread
// starts; it holds only while glibc has made no more than eight arenas.
void LimitAllocatorArenas();

// Gives the pages of freed memory in every arena back to the system. The
// scene loop calls it between two scenes, once the first has been emptied.
void ReturnFreeMemory();

}  // namespace zarn
