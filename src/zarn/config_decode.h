#pragma once

#include <string_view>

#include "zarn/config.h"
#include "zarn/zarnerr/zarnerr.h"

namespace zarn {

// Decodes a JSON object into `out`, which the caller starts all empty. A key
// matches its field exactly or, failing that, without regard to letter case;
// unknown keys are ignored and null leaves a field as it is. Keys are taken
// in the order the text gives them: at the first value of the wrong type
// decoding stops with an error and `out` keeps what was decoded before it.
// Text that is not JSON is an error that leaves `out` untouched.
Status DecodeConf(std::string_view json, zarnConfig& out);

}  // namespace zarn
