/*
 * Parses last-version, '+' and hash as one semantic version, and keeps the hash text beside it.
 */
#include "class/version_hash.h"

namespace class_ {

zarn::Result<VersionHash> NewVersionHash(const VersionHashJson& record) {
    auto version = ParseSemVer(record.LastVersion + "+" + record.Hash);
    if (!version) return std::unexpected(version.error());
    return VersionHash{std::move(*version), record.Hash};
}

}  // namespace class_
