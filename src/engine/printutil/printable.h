#pragma once

#include <string>
#include <string_view>

namespace printutil {

// The bytes as they may safely reach a terminal: printable ASCII as it is,
// every other byte (controls, escape sequences, bytes past 0x7e) and the
// backslash itself as \xNN in lower-case hex ("caf\xc3\xa9" for UTF-8), so
// what a message quotes from a file, a file name or a line of input can
// neither steer the terminal nor be mistaken for another byte.
std::string Printable(std::string_view bytes);

}  // namespace printutil
