#include "zarn/free_memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zarn {

void LimitAllocatorArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kAllocatorArenas);
#endif
}

namespace {

// Before main, while the process has one thread: glibc settles its limit
// the first time it makes an arena beyond eight, and a limit set after
// that is never read, so the engine's start would come too late in a
// program that ran tasks before it.
[[maybe_unused]] const bool arenasLimited = (LimitAllocatorArenas(), true);

}  // namespace

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace zarn
