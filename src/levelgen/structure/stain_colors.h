#pragma once

#include <cstdint>

#include "class/labels.h"
#include "structure/neighbours.h"
#include "zarn/collision/label.h"
#include "zarn/render/rgba.h"

// The colours the liquids stain the floor in, and the liquid a colour
// stands for.
namespace structure {

// Stain colour by label, straight (not premultiplied): 0 white, 26 water,
// 27 oil, 28 fire, 29 the sorvik chemical; any other label paints
// (0, 0, 0, 0).
zarn::render::Color colorMapping(zarn::collision::Label label);

// The liquid a stain colour labels its cell with: red above green and blue
// is fire, else green below blue water, else green below 2 oil, else the
// sorvik chemical. Inline: the fade asks it for every spreading pixel.
inline zarn::collision::Label StainLabel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (r > g && r > b) return class_::LabelFire;
    if (g < b) return class_::LabelWater;
    if (g < 2) return class_::LabelOil;
    return class_::LabelSorvik;
}

// The eight neighbours a fresh stain pixel spreads to: the cells' own
// neighbour offsets, in their order.
inline constexpr const auto& spreadMods = xyMods;

}  // namespace structure
