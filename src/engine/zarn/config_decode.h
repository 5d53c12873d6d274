#pragma once

#include <string_view>

#include "zarn/config.h"
#include "zarn/zarnerr/zarnerr.h"

namespace zarn {

// Decodes a JSON object into `out`, which the caller starts all empty. A key
// matches its field exactly or, failing that, without regard to letter case;
// unknown keys are ignored and null leaves a field as it is. Keys are taken
// in the order the text gives them: at the first value of the wrong type
// decoding stops with an error naming the source and the key
// ("config: zarn.config: screen.width: want an integer, got string") and
// `out` keeps what was decoded before it. Text that is not JSON is an error
// naming the source, line and column ("config: zarn.config:3:14: parse
// error: ...") that leaves `out` untouched.
Status DecodeConf(std::string_view json, zarnConfig& out, std::string_view source = "zarn.config");

}  // namespace zarn
