/*
 * Runs a rappel descent one frame at a time from rappelStep: 0 starts it, counts above 1 shift the
 * body down one pixel and count down, and 1 lands. HangFromRope draws the rope and raises the body
 * by RappelFrames pixels. The descent shifts RappelFrames − 1 of them back and Land the last one,
 * before the player returns to "Normal".
 */
#include "characters/player_rappel.h"

#include "characters/player.h"
#include "ui/draw.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/line.h"

namespace characters {
namespace {

const zarn::render::Color kRopeColor{200, 140, 0, 255};

// The first frame: the descent begins, from the rope the scene hung the
// player on, or from one hung now.
void StartRappel(Player& p) {
    // A rope already hung by the scene is kept, and the body is not raised a second time.
    if (!p.Rappel().rope) HangFromRope(p);
    p.rappelStep.store(RappelFrames);
}

void Land(Player& p) {
    const RappelProps props = p.Rappel();
    if (props.rope) {
        props.rope->SetLayer(-1000);
        props.rope->UnDraw();
    }
    // The helicopter gets its leaving handler on its own frame event.
    if (props.heli) props.heli->CID.Bind(heliLeave, "EnterFrame");
    // A value of -1 matches none of enterRappel's cases, so every later frame does nothing.
    p.rappelStep.store(-1);
    p.R->ShiftY(1);
    (void)p.Animation()->Set("standRT");
    p.EnterMode("Normal");
}

}  // namespace

void HangFromRope(Player& p) {
    const double x = p.X();
    const double y = p.Y();
    RappelProps props;
    props.rope = ui::Draw(zarn::render::NewLine(x + RopeOffsetX, y, x + RopeOffsetX, y - RopeLength, kRopeColor),
                          static_cast<int>(y) + 32);
    p.R->ShiftY(-RappelFrames);
    // Without a helicopter the rope is still hung; only the error is logged.
    if (auto heli = NewHelicopter(x, y)) props.heli = *heli;
    else zarn::dlog::Error("no helicopter for the rappel:", heli.error().Message());
    p.SetRappel(std::move(props));
}

int enterRappel(zarn::event::CID id, const std::any&) {
    const auto p = id.E<Player>();
    if (!p) return zarn::event::KeepBinding;
    const int step = p->rappelStep.load();
    if (step == 0) {
        StartRappel(*p);
    } else if (step > 1) {
        p->R->ShiftY(1);
        p->rappelStep.store(step - 1);
    } else if (step == 1) {
        Land(*p);
    }
    return zarn::event::KeepBinding;
}

}  // namespace characters
