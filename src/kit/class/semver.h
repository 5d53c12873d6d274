#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zarn/zarnerr/zarnerr.h"

// Semantic versions as Semantic Versioning 2.0.0 writes them, parsed
// strictly: "1.2.3", "1.0.0-rc.1", "1.2.3+abc". No leading "v", no missing
// part, no leading zero in a number, no empty identifier.
namespace class_ {

struct SemVer {
    std::uint64_t Major = 0;
    std::uint64_t Minor = 0;
    std::uint64_t Patch = 0;
    std::vector<std::string> Pre = {};
    std::vector<std::string> Build = {};

    // The standard text: "1.2.3", then "-" and the pre-release identifiers
    // joined by ".", then "+" and the build identifiers joined by ".".
    std::string String() const;

    bool operator==(const SemVer&) const = default;
};

// The version that text spells; an error naming what is wrong otherwise.
zarn::Result<SemVer> ParseSemVer(std::string_view text);

}  // namespace class_
