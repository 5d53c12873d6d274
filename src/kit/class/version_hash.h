#pragma once

#include <string>

#include "class/semver.h"
#include "zarn/zarnerr/zarnerr.h"

// The program's version as the release file gives it: the last released
// version with the commit hash as its build identifier.
namespace class_ {

// The record of "buildinfo.json"; a key the file lacks stays empty.
struct VersionHashJson {
    // "next-version": read, not used.
    std::string NextVersion = {};
    // "last-version".
    std::string LastVersion = {};
    // "hash".
    std::string Hash = {};

    bool operator==(const VersionHashJson&) const = default;
};

struct VersionHash {
    SemVer Version;
    std::string Hash = {};

    // The version's standard text, e.g. "1.2.3+abc".
    std::string String() const { return Version.String(); }
};

// Parses "last-version" + "+" + "hash" as a semantic version, so the hash
// becomes its build identifier; the parser's error otherwise.
zarn::Result<VersionHash> NewVersionHash(const VersionHashJson& record);

}  // namespace class_
