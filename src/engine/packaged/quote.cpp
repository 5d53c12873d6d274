#include "packaged/quote.h"

#include <cstdint>
#include <cstdio>

namespace packaged {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], 0 if none.
std::size_t Utf8Length(std::string_view text, std::size_t i, char32_t& rune) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    char32_t min = 0;
    // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 and above only values
    // past U+10FFFF, so they are refused here.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, rune = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, rune = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, rune = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        rune = (rune << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, values past U+10FFFF and surrogates are refused: E0 80 80 decodes to 0,
    // below the 0x800 minimum, so the length is 0.
    if (rune < min || rune > 0x10FFFF || (rune >= 0xD800 && rune <= 0xDFFF)) return 0;
    return length;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s%0*x", prefix, digits, value);
    out += buffer;
}

}  // namespace

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0x80) {
            char32_t rune = 0;
            const std::size_t length = Utf8Length(text, i, rune);
            // A bad byte is escaped alone and the scan resumes at the next byte, so a broken
            // sequence cannot swallow the ASCII after it; byte 0xFF gives \xff.
            if (length == 0) {
                AppendHex(out, "\\x", c, 2);
                ++i;
            } else if (rune <= 0x9F) {  // the C1 controls print as nothing useful
                AppendHex(out, "\\u", rune, 4);
                i += length;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    AppendHex(out, "\\x", c, 2);
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace packaged
