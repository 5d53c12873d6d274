#pragma once

#include <string>

#include "assetgen/manifest.h"

namespace assetgen {

// A tracker song: one line of comma-separated integers starting with the
// format version 3, exactly entry.bytes long.
std::string SongText(const SongEntry& entry);

// The sound-effect work library: "name:parameters" lines with Windows line
// ends, exactly kWorkLibraryBytes long.
std::string WorkLibraryText();

}  // namespace assetgen
