#pragma once

#include <cstdint>
#include <span>
#include <spanstream>
#include <utility>
#include <vector>

namespace zarn::fileutil {

namespace detail {
// A base, so the bytes exist before the stream that points into them.
struct BytesOwner {
    std::vector<std::uint8_t> bytes;
};
}  // namespace detail

// A seekable stream over bytes it owns: what a file found in the bundle is
// read through. Closing it has nothing to release.
class BytesStream : private detail::BytesOwner, public std::ispanstream {
public:
    explicit BytesStream(std::vector<std::uint8_t> data)
        : BytesOwner{std::move(data)},
          std::ispanstream(std::span<char>(reinterpret_cast<char*>(bytes.data()), bytes.size())) {}
};

}  // namespace zarn::fileutil
