#include "brellix/env/f.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

#include "printutil/printutil.h"

namespace brellix::env {

namespace {

// The blocks that cells are made in, kept by each thread when they are let
// go of and handed out again: a genetic algorithm makes and drops parameter
// vectors in every generation, and they come in a few small sizes. Sizes
// are rounded up to classes of kGrain bytes; a class keeps at most kKeep
// blocks, and larger blocks go to the heap directly.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 8;
constexpr std::size_t kKeep = 512;

struct FreeBlock {
    FreeBlock* next;
};

struct BlockPool {
    std::array<FreeBlock*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
    ~BlockPool();
};

// Set once the thread's pool is gone (a block let go of later, at the
// thread's end, goes back to the heap); trivially destroyed, so it can be
// read at any time.
thread_local bool poolGone = false;
thread_local BlockPool pool;

BlockPool::~BlockPool() {
    poolGone = true;
    for (FreeBlock* head : heads) {
        while (head) {
            FreeBlock* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
}

std::size_t classOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

void* takeBlock(std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    if (!poolGone && pool.heads[c]) {
        FreeBlock* block = pool.heads[c];
        pool.heads[c] = block->next;
        --pool.counts[c];
        return block;
    }
    return ::operator new((c + 1) * kGrain);
}

void giveBlock(void* p, std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    if (c >= kClasses || poolGone || pool.counts[c] >= kKeep) {
        ::operator delete(p);
        return;
    }
    auto* block = ::new (p) FreeBlock{pool.heads[c]};
    pool.heads[c] = block;
    ++pool.counts[c];
}

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    explicit PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(takeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { giveBlock(p, n * sizeof(T)); }
    friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

static_assert(alignof(std::max_align_t) >= alignof(double));

}  // namespace

void F::Randomize(const F& min, const F& max, zarn::rng::Source& source) {
    const std::size_t n = std::min({size(), min.size(), max.size()});
    for (std::size_t i = 0; i < n; ++i) cells_[i] = min[i] + (max[i] - min[i]) * source.Float64();
}

std::string F::String() const {
    std::string out = "[";
    for (std::size_t i = 0; i < size(); ++i) {
        const std::array<double, 1> value{cells_[i]};
        out += printutil::Stringf64(value) + " ";
    }
    return out + "]";
}

F F::Clone() const {
    F copy = NewF(size_, 0);
    for (std::size_t i = 0; i < size_; ++i) copy.cells_[i] = cells_[i];
    return copy;
}

F NewF(std::size_t size, double baseVal) {
    return F(std::allocate_shared<double[]>(PoolAllocator<double>(), size, baseVal), size);
}

}  // namespace brellix::env
