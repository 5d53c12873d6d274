/*
 * Free functions that forward each lookup to the game's bundle, and an installer that registers
 * them as the file hooks of the engine's file utilities and its sound layer; every hook call
 * reaches GameBundle() anew, taking the std::string path as a view for the call.
 */
#include "packaged/game_bundle.h"

#include <string>

#include "winaudio/open.h"
#include "zarn/fileutil/hooks.h"

namespace packaged {

zarn::Result<std::vector<std::uint8_t>> Asset(std::string_view name) {
    return GameBundle().Asset(name);
}

zarn::Result<zarn::Bytes> AssetBytes(std::string_view name) { return GameBundle().AssetBytes(name); }

zarn::Result<std::vector<std::string>> AssetDir(std::string_view name) {
    return GameBundle().AssetDir(name);
}

void InstallGameBundle() {
    zarn::fileutil::SetBindataFn([](const std::string& p) { return Asset(p); });
    zarn::fileutil::SetBindataDir([](const std::string& p) { return AssetDir(p); });
    winaudio::SetBindataFn([](const std::string& p) { return AssetBytes(p); });
}

}  // namespace packaged
