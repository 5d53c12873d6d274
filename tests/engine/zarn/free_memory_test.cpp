#include "zarn/free_memory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "support/sanitized_heap.h"

namespace zarn {
namespace {

using ::testsupport::kHeapIsSanitizers;


// The allocator's arenas, as malloc_info lists them.
int Arenas() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (out == nullptr) return -1;
    malloc_info(0, out);
    std::fclose(out);
    const std::string xml(text, size);
    std::free(text);
    int heaps = 0;
    for (auto at = xml.find("<heap nr="); at != std::string::npos; at = xml.find("<heap nr=", at + 1)) ++heaps;
    return heaps;
}

// Sixteen threads alive at once, each allocating: without the limit each
// would get an arena of its own.
TEST(FreeMemory, ThreadsStartedAfterTheLimitShareItsArenas) {
    if (kHeapIsSanitizers) GTEST_SKIP() << "the sanitizer's allocator has no arenas to limit";
    const int before = Arenas();
    ASSERT_GT(before, 0);
    LimitAllocatorArenas();
    constexpr int kThreads = 16;
    std::latch allocated(kThreads);
    std::latch done(1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int i = 0; i < 64; ++i) blocks.push_back(std::make_unique<char[]>(1024));
            allocated.count_down();
            done.wait();
        });
    }
    allocated.wait();
    const int during = Arenas();
    done.count_down();
    for (auto& t : threads) t.join();
    // Arenas made before the limit (by earlier tests of the process) stay.
    EXPECT_LE(during, std::max(before, kAllocatorArenas));
}

}  // namespace
}  // namespace zarn
