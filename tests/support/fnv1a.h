#pragma once

#include <cstdint>
#include <string_view>

// FNV-1a, 64 bits: a fingerprint for golden checks, where any changed byte
// must change it and nothing needs to be secret.
namespace zarn::testsupport {

class Fnv1a {
public:
    void Mix(std::uint8_t byte) {
        hash_ ^= byte;
        hash_ *= 1099511628211ull;
    }
    void Mix(std::string_view bytes) {
        for (const char c : bytes) Mix(static_cast<std::uint8_t>(c));
    }
    std::uint64_t Hash() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace zarn::testsupport
