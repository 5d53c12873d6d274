#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "zarn/fileutil/bytes.h"
#include "zarn/zarnerr/zarnerr.h"

// Where sound files come from: the asset bundle through a hook, else the
// disk. The game's entry installs the hook once before the engine starts;
// it is read without a lock afterwards.
namespace winaudio {

// A path relative to the working directory -> the file's bytes.
using BindataHook = std::function<zarn::Result<zarn::Bytes>(const std::string& path)>;

void SetBindataFn(BindataHook hook);
// Empty while no hook is installed.
const BindataHook& BindataFn();

// With a hook and a path that can be made relative to the working directory,
// the hook's bytes; a hook miss logs "File not found" with the relative path
// and falls through to the disk, whose error is returned when it fails too.
zarn::Result<std::unique_ptr<std::istream>> Open(const std::string& path);

// The whole file, found the same way as Open; the hook's bytes are handed
// on as they came.
zarn::Result<zarn::Bytes> ReadAll(const std::string& path);

}  // namespace winaudio
