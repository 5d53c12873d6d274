#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "zarn/fileutil/dir_entry.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/zarnerr/zarnerr.h"

// File access that asks the asset bundle compiled into the executable first
// and the disk second. Bundle paths are relative to the working directory
// (Wd); a path that cannot be made relative goes straight to the disk.
//
//   auto in = fileutil::Open(dir + "/" + name);   // bundle, else disk
namespace zarn::fileutil {

// A stream over the bundle's bytes when it has the file, else the disk file.
Result<std::unique_ptr<std::istream>> Open(const std::string& path);

// Once the bundle hook is installed its answer is final, miss included: the
// font and the folder aliases must come from the bundle alone. A file of
// more than maxBytes bytes, in the bundle or on disk, is an error.
Result<std::vector<std::uint8_t>> ReadFile(const std::string& path,
                                           std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// The bundle's names in its own order (a name without "." is a directory),
// else the disk's listing sorted by name.
Result<std::vector<DirEntry>> ReadDir(const std::string& path);

}  // namespace zarn::fileutil
