#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace printutil {

// The bytes as they may safely reach a terminal: printable ASCII as it is,
// every other byte (controls, escape sequences, bytes past 0x7e) and the
// backslash itself as \xNN in lower-case hex ("caf\xc3\xa9" for UTF-8), so
// what a message quotes from a file, a file name or a line of input can
// neither steer the terminal nor be mistaken for another byte.
std::string Printable(std::string_view bytes);

// The same for an excerpt: at most the first `most` bytes, and when there
// were more, "... (N more bytes)" ("byte" for one) after them, so that a message quoting a
// token of millions of bytes stays one short line ("12345... (15999995
// more bytes)").
std::string Printable(std::string_view bytes, std::size_t most);

}  // namespace printutil
