#pragma once

#include <array>
#include <map>

#include "class/labels.h"
#include "zarn/render/rgba.h"

// The ammunition kinds. The collision labels 19 to 29 double as kinds, and
// the player's ammunition slot of a kind is the kind minus 19. Every table
// indexed by position follows ammoTypes (bullets) or sprayTypes (sprays).
namespace tools::firearms {

using class_::Label;

inline constexpr std::array<Label, 5> ammoTypes{class_::LabelBind, class_::LabelSleep, class_::LabelNormal,
                                                class_::LabelPierce, class_::LabelLaser};
inline constexpr std::array<Label, 5> sprayTypes{class_::LabelOil, class_::LabelFire, class_::LabelWater,
                                                 class_::LabelSorvik, class_::LabelSmoke};

// The ammunition slot of each entry of ammoTypes and sprayTypes.
inline constexpr std::array<int, 5> playerAmmoMap{2, 3, 5, 4, 6};
inline constexpr std::array<int, 5> sprayAmmoMap{8, 9, 7, 10, 1};

// Shot line colours of kinds 20 to 29, all opaque.
const std::map<Label, zarn::render::Color>& shotColorMap();

}  // namespace tools::firearms
