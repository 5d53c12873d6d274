/*
 * Gives every person one shared set of ground-status foot handlers and builds a person's body.
 * NewHuman makes the compound first and returns its error before it writes to ch or h. It then
 * hands the body to the status record and adds every shared handler to ch's foot.
 */
#include "characters/human.h"

#include <utility>

#include "characters/status_intake.h"
#include "class/labels.h"

namespace characters {

const std::map<zarn::collision::Label, zarn::collision::OnHit>& humanoidCollisionBindings() {
    // The lambda runs only on the first call, and C++ runs that initialiser once even if calls
    // race, so every caller gets the same map.
    static const std::map<zarn::collision::Label, zarn::collision::OnHit> table = [] {
        std::map<zarn::collision::Label, zarn::collision::OnHit> made;
        for (const zarn::collision::Label l : {class_::LabelWater, class_::LabelFire, class_::LabelSorvik,
                                               class_::LabelOil, class_::LabelBind, class_::LabelSleep}) {
            made[l] = effectGroundBindable(l, 1);
        }
        return made;
    }();
    return table;
}

zarn::Status NewHuman(Human& h, zarn::render::Compound::States animationMap, const std::string& startAnimation,
                      Character& ch, zarn::rng::Source& random) {
    auto body = zarn::render::NewCompound(0, 0, std::move(animationMap), startAnimation);
    if (!body) return std::unexpected(body.error());
    ch.R = *body;
    h.GetEffected().Prepare(*body, zarn::rng::Derive(random), ch.GetVitals());
    for (const auto& [label, handler] : humanoidCollisionBindings()) ch.FootSpace.AddOnHit(label, handler);
    return {};
}

}  // namespace characters
