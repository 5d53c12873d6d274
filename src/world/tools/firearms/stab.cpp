#include "class/payloads.h"
#include "effects/bursts.h"
#include "tools/firearms/fire.h"
#include "ui/draw.h"
#include "zarn/audio/channel.h"

namespace tools::firearms {

namespace {

constexpr double kReach = 20;
// A stab strikes with the pierce kind for a fixed 10.
constexpr class_::HitPayload kStabHit{class_::LabelPierce, 10};

// The player's own body and feet, doors and clean floor are never struck.
bool Unstabbable(class_::Label l) {
    return l == class_::LabelPlayer || l == class_::LabelFoot || l == class_::LabelDoor || l == class_::LabelFloor;
}

}  // namespace

zarn::collision::Point Stab(Firearm& f, double x, double y, double angle, zarn::event::CID, zarn::rng::Source&) {
    const std::vector<zarn::collision::Point> met = zarn::collision::RayCast(x, y, angle, kReach);
    for (const auto& p : met) {
        if (p.IsNil()) continue;
        const class_::Label l = p.Zone.GetLabel();
        if (Unstabbable(l)) continue;
        const bool flesh = l == class_::LabelGoon || l == class_::LabelBleeding;
        (flesh ? effects::Blood(p.X(), p.Y(), angle) : effects::Debris(p.X(), p.Y(), angle))->Generate(ui::WorldEntry);
        p.Zone.GetCID().Trigger("onHit", kStabHit);
    }
    f.soundCh.Send(zarn::audio::PosSignal(0, x, y));
    return met.empty() ? zarn::collision::Point{} : met.front();
}

}  // namespace tools::firearms
