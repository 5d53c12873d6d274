#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "zarn/fileutil/dir_entry.h"
#include "zarn/zarnerr/zarnerr.h"

// Plain disk access, used when the bundle is absent or has no answer, and
// the one way the engine writes a file. Every failure is an error naming the
// path and the reason; nothing throws. Only regular files are read: a FIFO would block for ever and a device such as
// /dev/zero never ends, so anything else is refused before it is read.
namespace zarn::fileutil::disk {

// The most a small text file read whole may hold (the configuration, the
// release file, a folder's alias list): far above any real one, and small
// enough that a runaway file costs nothing.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{1} << 20;

Result<std::unique_ptr<std::istream>> Open(const std::string& path);
// The whole file. One of more than maxBytes bytes is an error, found from
// its size or, for a file that grows or reports no size, by reading at most
// one chunk past the bound.
Result<std::vector<std::uint8_t>> ReadFile(const std::string& path,
                                           std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
// What is left to read on fd, which stays open: standard input, a pipe.
// More than maxBytes bytes is an error, found by reading at most one chunk
// past the bound. Errors name the input as name.
Result<std::vector<std::uint8_t>> ReadDescriptor(int fd, const std::string& name, std::size_t maxBytes);
// Sorted by name, byte-wise, so that a listing does not depend on the file
// system's order.
Result<std::vector<DirEntry>> ReadDir(const std::string& path);

// Creates or replaces the file with exactly these bytes. Success means every
// byte was handed to the system and the file closed without complaint: a
// missing folder, a path that cannot be written and a full disk are errors
// ("cannot write <path>: <reason>").
Status WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
// As WriteFile, but the bytes go to a new file beside path that then takes
// its name in one step: on any failure the file at path is as it was, and
// no half-written file is left. A symbolic link is followed, and the file it
// names is replaced in its own folder, except where the kernel would refuse
// to follow it (another user's link in a sticky folder open to all, such as
// /tmp); a target that exists and is not a regular file (a folder, a device,
// a FIFO) is refused before anything is written. A replaced file keeps its
// owner, group and mode where the caller may give them (root may; others
// lose the set-user-ID and set-group-ID bits of a file not theirs); a new
// one, or one whose name came to hold something else while it was written,
// gets 0666 less the umask, as any file open(2) makes.
Status ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);
// The refusal ReplaceFile would give for what is at path now (no name, a
// folder, a device, a FIFO, a loop of links, a link not to be followed, a
// missing folder or one the caller may not write), found without writing
// anything, so a program can turn a bad target away before the work that
// would fill it.
Status CheckReplaceable(const std::string& path);

}  // namespace zarn::fileutil::disk
