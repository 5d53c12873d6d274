#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// A byte buffer whose growth leaves the new bytes unwritten: for a buffer
// that something fills right away (an inflater, a file read), so that its
// pages are written once instead of being zeroed first. Otherwise it is a
// std::vector: copy, compare and hand it on as one.
//
//   zarn::Bytes out;
//   out.resize(n);            // n bytes, not yet written
//   inflate(into out.data());
namespace zarn {

template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    // No arguments: default-initialised, which leaves a byte unwritten.
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        std::construct_at(p, std::forward<Args>(args)...);
    }
};

using Bytes = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

// The same bytes, whichever vector holds them (found through the
// allocator's namespace, so tests may compare with a plain vector).
inline bool operator==(const Bytes& a, const std::vector<std::uint8_t>& b) { return std::ranges::equal(a, b); }

}  // namespace zarn
