#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "zarn/fileutil/dir_entry.h"
#include "zarn/zarnerr/zarnerr.h"

// Plain disk access, used when the bundle is absent or has no answer. Every
// failure is an error naming the path and the reason; nothing throws.
namespace zarn::fileutil::disk {

Result<std::unique_ptr<std::istream>> Open(const std::string& path);
Result<std::vector<std::uint8_t>> ReadFile(const std::string& path);
// Sorted by name, byte-wise, so that a listing does not depend on the file
// system's order.
Result<std::vector<DirEntry>> ReadDir(const std::string& path);

}  // namespace zarn::fileutil::disk
