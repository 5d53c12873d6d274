#include "zarn/free_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zarn {

void LimitAllocatorArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kAllocatorArenas);
#endif
}

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace zarn
