#pragma once

#include <span>
#include <string>
#include <string_view>

// Text for people to read: compact real lists for the genetic-algorithm
// logs, and bytes from outside (a file's contents, a file name) in a form
// that is safe to print.
namespace printutil {

// "1, 2.5, 1.2346e+05, ∞": 5 significant digits in general notation, the
// largest finite real as "∞" (and its negative as "-∞"), since the
// algorithms use it to mean "unbounded"; true infinities print +Inf / -Inf.
std::string Stringf64(std::span<const double> values);

// The bytes with every one outside printable ASCII, and the backslash, as
// \xNN (lower-case hex): "a\x1b[2Jb" for an escape sequence, "caf\xc3\xa9"
// for UTF-8. Input that is no text, or text meant to steer a terminal,
// reaches no terminal as it is, and what is shown tells every byte apart.
std::string Printable(std::string_view bytes);

}  // namespace printutil
