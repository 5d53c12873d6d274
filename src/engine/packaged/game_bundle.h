#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "packaged/bundle.h"
#include "zarn/zarnerr/zarnerr.h"

namespace packaged {

// The game's own files, generated at build time from the asset folder.
const Bundle& GameBundle();

// The lookups the game installs as the engine's file hooks: the inflated bytes
// of a file, and the names inside a folder, of the game's bundle.
zarn::Result<std::vector<std::uint8_t>> Asset(std::string_view name);
zarn::Result<std::vector<std::string>> AssetDir(std::string_view name);
// Asset in a buffer not zeroed before inflating: the sound layer's hook.
zarn::Result<zarn::Bytes> AssetBytes(std::string_view name);

// Installs both as the file hooks of the engine's images and fonts and of
// its sound layer, so that every asset path reads the bundle where no file
// on disk answers.
void InstallGameBundle();

}  // namespace packaged
