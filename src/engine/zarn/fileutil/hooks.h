#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zarn/zarnerr/zarnerr.h"

// Where file access looks before the disk: the asset bundle's lookups, which
// the game's entry installs once before the engine starts, and the working
// directory that bundle paths are relative to. Both are read without a lock,
// so they must be set before any task uses file access.
namespace zarn::fileutil {

// A path relative to the working directory -> the file's whole content.
using BindataFnHook = std::function<Result<std::vector<std::uint8_t>>(const std::string& path)>;
// A directory path relative to the working directory -> the names inside it.
using BindataDirHook = std::function<Result<std::vector<std::string>>(const std::string& path)>;

void SetBindataFn(BindataFnHook hook);
void SetBindataDir(BindataDirHook hook);
// Removes both hooks, so that tests can start from disk-only access.
void ClearBindata();

// Empty functions while no hook is installed.
const BindataFnHook& BindataFn();
const BindataDirHook& BindataDir();

// The working directory taken at program start; empty when it could not be
// read. Tests point it elsewhere with SetWd.
const std::string& Wd();
void SetWd(std::string wd);

}  // namespace zarn::fileutil
