#pragma once

#include <map>
#include <string>
#include <vector>

#include "zarn/rng/rng.h"
#include "zarn/state.h"

// Names of the levels offered in the hub.
namespace text {

// Level names by language; only the engine's language 0 has any.
extern const std::map<zarn::Language, std::vector<std::string>> names;

// A uniformly random name of the current language (zarn::Lang); an empty
// name, logged at ERROR, for a language without names.
std::string GenerateLevelName(zarn::rng::Source& source);

}  // namespace text
