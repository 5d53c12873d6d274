/*
 * Maps each ammunition kind to its hit effect: every bullet kind bursts into blood through the
 * same function, and each spray kind has its own spray effect. Both maps are built on the first
 * call and returned by reference.
 */
#include "tools/firearms/effect_maps.h"

#include "effects/sprays.h"

namespace tools::firearms {

const std::map<class_::Label, BurstFn>& shotEffectMap() {
    static const std::map<class_::Label, BurstFn> bursts{
        {class_::LabelBind, effects::Blood},   {class_::LabelSleep, effects::Blood},
        {class_::LabelPierce, effects::Blood}, {class_::LabelNormal, effects::Blood},
        {class_::LabelLaser, effects::Blood},
    };
    return bursts;
}

const std::map<class_::Label, SprayFn>& sprayEffectMap() {
    static const std::map<class_::Label, SprayFn> sprays{
        {class_::LabelSmoke, effects::SmokeSpray}, {class_::LabelWater, effects::ExtinguisherSpray},
        {class_::LabelOil, effects::OilSpray},     {class_::LabelFire, effects::FireSpray},
        {class_::LabelSorvik, effects::SorvikSpray},
    };
    return sprays;
}

}  // namespace tools::firearms
