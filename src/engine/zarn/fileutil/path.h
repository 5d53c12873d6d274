#pragma once

#include <string>
#include <string_view>

#include "zarn/zarnerr/zarnerr.h"

// Path spelling shared by the bundle and disk lookups.
namespace zarn::fileutil {

// Backslashes become "/" and runs of "/" collapse to one. Callers join the
// game's image names ("16x32\goon_sheet.png") onto folders, so this is done
// only where a path reaches the bundle or the disk, never to cache keys.
std::string SlashPath(std::string_view path);

// `target` relative to `base`, made lexically: no link is resolved and
// neither path needs to exist. An empty base stands for ".". A relative
// target against an absolute base (or the reverse) fails, as does a base
// whose ".." steps cannot be walked back; a target outside the base gives a
// result starting with "..".
Result<std::string> Rel(std::string_view base, std::string_view target);

}  // namespace zarn::fileutil
