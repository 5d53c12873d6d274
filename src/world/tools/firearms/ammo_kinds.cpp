/*
 * Holds the shot line colour of each bullet and spray kind in a map that is built on the first
 * call and shared after that; a kind without an entry has no colour here.
 */
#include "tools/firearms/ammo_kinds.h"

namespace tools::firearms {

const std::map<Label, zarn::render::Color>& shotColorMap() {
    static const std::map<Label, zarn::render::Color> colors{
        {class_::LabelSmoke, {50, 50, 50, 255}},    {class_::LabelBind, {130, 70, 200, 255}},
        {class_::LabelSleep, {200, 70, 200, 255}},  {class_::LabelPierce, {200, 200, 70, 255}},
        {class_::LabelNormal, {200, 200, 200, 255}}, {class_::LabelLaser, {200, 0, 0, 255}},
        {class_::LabelWater, {150, 170, 200, 255}}, {class_::LabelOil, {50, 20, 90, 255}},
        {class_::LabelFire, {90, 50, 20, 255}},     {class_::LabelSorvik, {70, 200, 200, 255}},
    };
    return colors;
}

}  // namespace tools::firearms
