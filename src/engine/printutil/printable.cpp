/*
 * Escapes bytes into printable ASCII, with an optional cap on how many bytes are quoted.
 */
#include "printutil/printable.h"

namespace printutil {

std::string Printable(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so every \x in the output marks an escape.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
        }
    }
    return out;
}

std::string Printable(std::string_view bytes, std::size_t most) {
    if (bytes.size() <= most) return Printable(bytes);
    const std::size_t cut = bytes.size() - most;
    // The cap counts input bytes, not output characters. For example, 10 bytes with most = 3 give
    // the first 3 bytes escaped, then "... (7 more bytes)".
    return Printable(bytes.substr(0, most)) + "... (" + std::to_string(cut) + (cut == 1 ? " more byte)" : " more bytes)");
}

}  // namespace printutil
