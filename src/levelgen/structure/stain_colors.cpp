/*
 * Maps a collision label to the colour its stain is painted in; any label not listed gets fully
 * transparent black.
 */
#include "structure/stain_colors.h"

#include "class/labels.h"

namespace structure {

zarn::render::Color colorMapping(zarn::collision::Label label) {
    switch (label) {
        case 0:
            return {255, 255, 255, 255};
        case class_::LabelWater:
            return {0, 0, 255, 255};
        case class_::LabelOil:
            // {1, 1, 1} maps back to oil in StainLabel: r is not above g, g is not below b, and g
            // is below 2.
            return {1, 1, 1, 255};
        case class_::LabelFire:
            return {255, 0, 0, 255};
        case class_::LabelSorvik:
            return {0, 255, 200, 255};
        default:
            return {0, 0, 0, 0};
    }
}

}  // namespace structure
