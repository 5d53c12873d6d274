/*
 * Keeps the bundle hooks and the working directory in file-scope variables, which the setters
 * overwrite and the getters hand out by reference, with no lock.
 */
#include "zarn/fileutil/hooks.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace zarn::fileutil {
namespace {

// Gives an empty string when the current directory cannot be read, so start-up does not fail here.
std::string StartDir() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    return ec ? std::string() : dir.generic_string();
}

BindataFnHook bindataFn;
BindataDirHook bindataDir;
// Taken once, during static initialisation: a later chdir leaves it as it was, and only SetWd
// changes it.
std::string wd = StartDir();

}  // namespace

void SetBindataFn(BindataFnHook hook) { bindataFn = std::move(hook); }
void SetBindataDir(BindataDirHook hook) { bindataDir = std::move(hook); }

void ClearBindata() {
    bindataFn = nullptr;
    bindataDir = nullptr;
}

const BindataFnHook& BindataFn() { return bindataFn; }
const BindataDirHook& BindataDir() { return bindataDir; }

const std::string& Wd() { return wd; }
void SetWd(std::string dir) { wd = std::move(dir); }

}  // namespace zarn::fileutil
