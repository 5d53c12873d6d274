#pragma once

#include <string>
#include <string_view>

namespace packaged {

// Quotes text the way the bundle's error messages show a path: in double
// quotes, with backslash escapes for quotes, backslashes, control characters
// and bytes that are not UTF-8, so a key with odd bytes still reads clearly.
std::string Quote(std::string_view text);

}  // namespace packaged
