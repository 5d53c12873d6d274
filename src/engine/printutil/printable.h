#pragma once

#include <string>
#include <string_view>

namespace printutil {

// The bytes as they may safely reach a terminal: printable ASCII as it is,
// every other byte (controls, escape sequences, bytes past 0x7e) and the
// backslash itself as \xNN, so what a message quotes from a file or a line
// of input can neither move the cursor nor be mistaken for an escape.
std::string Printable(std::string_view bytes);

}  // namespace printutil
