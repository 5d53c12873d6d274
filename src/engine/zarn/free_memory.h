#pragma once

// The allocator's hold on memory the program has freed. The engine's task
// pool starts threads as work comes and lets idle ones retire, and glibc
// gives threads arenas of their own (up to eight a core); an arena keeps
// the pages freed into it around whatever it still holds. Over a long play
// the resident memory then climbs arena by arena, though what is live stays
// flat. Each thread also keeps a small cache of freed blocks that only its
// end gives back, which is why the scene loop retires the idle workers
// before it returns memory.
namespace zarn {

// The arenas the process may have (the first, the main thread's, among
// them). One: ten-minute soaks of whole runs, idle workers retired between
// scenes, kept the menu's memory within 8 % of the first run's with one
// arena; with two it climbed 12 %, and with four, before idle workers
// were retired, 22 %: every arena spreads the same live blocks over pages
// of its own. Most small blocks come from the threads' own caches, so the
// tasks' waits for the one arena did not show in a frame's time or a
// level's start.
inline constexpr int kAllocatorArenas = 1;

// At most kAllocatorArenas arenas from now on: later threads share them.
// The engine's library calls it as the program loads, before any thread
// starts; it holds only while glibc has made no more than eight arenas.
void LimitAllocatorArenas();

// Gives the pages of freed memory in every arena back to the system. The
// scene loop calls it between two scenes, once the first has been emptied.
void ReturnFreeMemory();

}  // namespace zarn
