#include "packaged/game_bundle.h"

namespace packaged {

zarn::Result<std::vector<std::uint8_t>> Asset(std::string_view name) {
    return GameBundle().Asset(name);
}

zarn::Result<std::vector<std::string>> AssetDir(std::string_view name) {
    return GameBundle().AssetDir(name);
}

}  // namespace packaged
