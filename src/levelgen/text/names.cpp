/*
 * Picks a level name at random from the current language's list, logging an error and giving an
 * empty name when the language has no entry or an empty list.
 */
#include "text/names.h"

#include "zarn/dlog/dlog.h"

namespace text {

const std::map<zarn::Language, std::vector<std::string>> names = {
    {0, {"Abandoned Warehouse", "Dark Cave", "Downtown Armory"}},
};

std::string GenerateLevelName(zarn::rng::Source& source) {
    const auto it = names.find(zarn::Lang);
    if (it == names.end() || it->second.empty()) {
        zarn::dlog::Error("No level names for language", zarn::Lang);
        return {};
    }
    return it->second[static_cast<std::size_t>(source.Intn(static_cast<std::int64_t>(it->second.size())))];
}

}  // namespace text
