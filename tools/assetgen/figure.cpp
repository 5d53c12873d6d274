#include "assetgen/figure.h"

#include <cmath>

#include "assetgen/draw.h"
#include "assetgen/palette.h"

namespace assetgen {

namespace {

constexpr double kArm = 2.2;
constexpr double kLeg = 2.7;

Point Add(Point a, Point b, double k = 1) { return {a.x + b.x * k, a.y + b.y * k}; }

void Limb(Canvas& c, Point from, Point to, double width, Rgba colour) {
    Thick(c, from.x, from.y, to.x, to.y, width, colour);
}

void Hand(Canvas& c, Point p, Rgba skin) { Fill(c, static_cast<int>(p.x - 0.5), static_cast<int>(p.y - 0.5), 2, 2, skin); }

void Boot(Canvas& c, Point foot, Rgba boots, int toe) {
    const int x = static_cast<int>(std::floor(foot.x - 1)), y = static_cast<int>(std::floor(foot.y - 1));
    Fill(c, x, y, 3, 2, boots);
    if (toe != 0) c.Set(toe > 0 ? x + 3 : x - 1, y + 1, boots);
}

void HeldThing(Canvas& c, const Pose& pose) {
    const Point h = pose.nearHand;
    const Point d = pose.aim;
    Point muzzle = h;
    switch (pose.held) {
        case Held::Nothing:
            return;
        case Held::Pistol: {
            if (d.y > 0 && d.x == 0) {
                // Pointed at the viewer: the gun shows end on between the
                // hands, the slide lit on top and the muzzle dark below.
                const int x = static_cast<int>(h.x) + 1, y = static_cast<int>(h.y) - 1;
                Fill(c, x, y, 2, 4, pal::kGunmetal);
                Fill(c, x, y, 2, 1, Shade(pal::kGunmetal, 1.6));
                Fill(c, x, y + 3, 2, 1, pal::kInk);
                muzzle = {x + 1.0, y + 3.0};
                break;
            }
            // Side on or pointing away: a slide five pixels long and two
            // across from the fist, its top (or, held up, its left) edge lit
            // so it shows against the outline and dark cloth.
            const int hx = static_cast<int>(std::floor(h.x)), hy = static_cast<int>(std::floor(h.y));
            if (d.x != 0) {
                const int x0 = d.x > 0 ? hx : hx - 4;
                Fill(c, x0, hy - 1, 5, 2, pal::kGunmetal);
                Fill(c, x0, hy - 1, 5, 1, pal::kGunmetalLit);
                c.Set(hx, hy + 1, Shade(pal::kGunmetal, 0.7));  // the grip below the fist
                muzzle = {d.x > 0 ? x0 + 4.5 : x0 + 0.5, hy - 0.5};
            } else {
                const int y0 = d.y < 0 ? hy - 4 : hy;
                Fill(c, hx - 1, y0, 2, 5, pal::kGunmetal);
                Fill(c, hx - 1, y0, 1, 5, pal::kGunmetalLit);
                muzzle = {static_cast<double>(hx), d.y < 0 ? y0 + 0.5 : y0 + 4.5};
            }
            break;
        }
        case Held::Rifle: {
            // Stock behind the hand, a long barrel ahead: always longer than
            // the pistol, and across the body when it is held diagonally.
            muzzle = Add(h, d, 7.0);
            Limb(c, Add(h, d, -4.5), Add(h, d, -0.5), 2.0, pal::kWood);
            Limb(c, h, muzzle, 1.7, pal::kGunmetal);
            Line(c, static_cast<int>(Add(h, d, 1.5).x), static_cast<int>(Add(h, d, 1.5).y) - 1,
                 static_cast<int>(Add(h, d, 6.0).x), static_cast<int>(Add(h, d, 6.0).y) - 1,
                 Shade(pal::kGunmetal, 1.7));  // light along the barrel's top, so it shows on dark cloth
            const Point mag = Add(h, d, 2.0);
            c.Set(static_cast<int>(mag.x), static_cast<int>(mag.y + 1), Shade(pal::kGunmetal, 0.7));
            break;
        }
        case Held::Knife: {
            // A dark hilt in the fist and four bright pixels of blade beyond
            // it: a thin steel line vanishes against the outline.
            const Point hilt = Add(h, d, 1.0), tip = Add(h, d, 4.0);
            Line(c, static_cast<int>(std::floor(h.x)), static_cast<int>(std::floor(h.y)),
                 static_cast<int>(std::floor(hilt.x)), static_cast<int>(std::floor(hilt.y)), pal::kInk);
            Line(c, static_cast<int>(std::floor(hilt.x)), static_cast<int>(std::floor(hilt.y)),
                 static_cast<int>(std::floor(tip.x)), static_cast<int>(std::floor(tip.y)), pal::kBlade);
            muzzle = tip;
            break;
        }
        case Held::Grenade:
            Ellipse(c, h.x, h.y - 1, 1.6, 1.6, Rgb(70, 96, 60));
            c.Set(static_cast<int>(h.x), static_cast<int>(h.y - 3), pal::kSteel);
            break;
    }
    if (pose.flash) {
        Glow(c, muzzle.x + d.x * 1.5, muzzle.y + d.y * 1.5, 3.5, Rgb(255, 240, 150, 255));
        c.Set(static_cast<int>(muzzle.x + d.x), static_cast<int>(muzzle.y + d.y), pal::kWhite);
    }
}

// Head in a 6 x 8 box at (x, y); face towards the facing.
void Head(Canvas& c, int x, int y, const Look& look, Facing facing) {
    const Ramp hair = MakeRamp(look.hair);
    Fill(c, x, y + 1, 6, 7, look.skin);
    Fill(c, x + 1, y, 4, 1, look.hair);
    Fill(c, x, y + 1, 6, 2, look.hair);
    c.Set(x + 1, y + 1, hair.light);
    if (facing != Facing::Right) c.Set(x + 4, y + 1, hair.light);  // lit from above, so a mirror keeps it
    if (facing == Facing::Up) {
        Fill(c, x, y + 3, 6, 4, look.hair);
        Fill(c, x + 1, y + 7, 4, 1, Shade(look.skin, 0.85));
    } else if (facing == Facing::Down) {
        c.Set(x, y + 3, look.hair);
        c.Set(x + 5, y + 3, look.hair);
        c.Set(x + 1, y + 4, pal::kInk);
        c.Set(x + 4, y + 4, pal::kInk);
        c.Set(x + 2, y + 6, Shade(look.skin, 0.8));
        c.Set(x + 3, y + 6, Shade(look.skin, 0.8));
        if (look.goggles) {
            Fill(c, x, y + 4, 6, 1, look.accent);
            c.Set(x + 1, y + 4, Shade(look.accent, 1.5));
            c.Set(x + 4, y + 4, Shade(look.accent, 1.5));
        }
    } else {
        Fill(c, x, y + 3, 3, 3, look.hair);
        c.Set(x + 6, y + 5, look.skin);  // nose
        c.Set(x + 4, y + 4, pal::kInk);
        if (look.goggles) {
            Fill(c, x, y + 4, 6, 1, look.accent);
            c.Set(x + 4, y + 4, Shade(look.accent, 1.5));
        }
    }
    if (look.helmet) {
        const Ramp helmet = MakeRamp(look.accent);
        Fill(c, x, y - 1, 6, 4, helmet.mid);
        Fill(c, x + 1, y - 2, 4, 1, helmet.mid);
        Fill(c, x - 1, y + 2, 8, 1, helmet.dark);
        c.Set(x + 1, y - 1, helmet.shine);
        c.Set(x + 2, y - 2, helmet.light);
        if (facing == Facing::Right) c.Set(x - 1, y + 2, helmet.mid);
        if (look.webbing != kClear) Fill(c, x, y + 1, 6, 1, look.webbing);  // the band round the helmet
    }
}

// Torso in a box at (x, y) of w x 9: lit from the left in side view, and
// from above (the same on both sides) in front and back view, whose walk
// frames the game also shows mirrored.
void Torso(Canvas& c, int x, int y, int w, const Look& look, Facing facing) {
    const Ramp shirt = MakeRamp(look.shirt);
    Fill(c, x, y, w, 9, shirt.mid);
    if (facing == Facing::Right) {
        Fill(c, x, y, 1, 8, shirt.light);
        Fill(c, x + w - 1, y, 1, 9, shirt.dark);
    } else {
        Fill(c, x, y, w, 1, shirt.light);
        Fill(c, x, y + 1, 1, 8, shirt.dark);
        Fill(c, x + w - 1, y + 1, 1, 8, shirt.dark);
    }
    c.Set(x, y, kClear);
    c.Set(x + w - 1, y, kClear);
    const bool webbing = look.webbing != kClear;
    Fill(c, x, y + 7, w, 1, webbing ? look.webbing : look.accent);  // belt
    if (webbing) {  // shoulder straps down to the belt
        const int left = facing == Facing::Right ? x + w / 2 : x + 1;
        Fill(c, left, y, 1, 7, look.webbing);
        if (facing != Facing::Right) Fill(c, x + w - 2, y, 1, 7, look.webbing);
    }
    if (facing == Facing::Down) {
        Fill(c, x + w / 2 - 1, y, 2, 2, Shade(look.skin, 0.9));  // collar
        Fill(c, x + w / 2 - 1, y + 7, 2, 1, pal::kBrass);
    }
    if (facing == Facing::Up && look.pack) {
        const Ramp pack = MakeRamp(Shade(look.shirt, 0.75));
        Fill(c, x + 1, y + 1, w - 2, 5, pack.mid);
        Fill(c, x + 1, y + 1, w - 2, 1, pack.light);
        Fill(c, x + 1, y + 5, w - 2, 1, pack.dark);
    }
}

Canvas ShadowUnder(double cx, double cy, double rx) {
    Canvas c(16, 32);
    Ellipse(c, cx, cy, rx, 1.6, pal::kShadow);
    return c;
}

}  // namespace

Look PlayerLook() {
    return {pal::kSkin, Rgb(58, 40, 32), Rgb(54, 62, 86), Rgb(40, 44, 60), Rgb(28, 28, 34), pal::kSorvik,
            false, true, true};
}

Look GuardLook() {
    return {Rgb(214, 160, 120), Rgb(80, 56, 36), pal::kGuardUniform, pal::kGuardTrousers, Rgb(36, 28, 22),
            pal::kGuardHelmet, true, false, false, pal::kGuardWebbing};
}

Pose Standing(Facing facing, int step) {
    Pose p;
    p.facing = facing;
    if (facing == Facing::Right) {
        p.nearHand = {8.0 - 2.5 * step, 19.5};
        p.farHand = {7.0 + 2.5 * step, 19.0};
        p.nearFoot = {8.0 + 3.0 * step, 28.5};
        p.farFoot = {7.0 - 3.0 * step, 28.5};
        if (step != 0) p.lift = -1;
        return p;
    }
    p.nearHand = {3.5, 19.5};
    p.farHand = {12.5, 19.5};
    p.nearFoot = {6.0, 28.5};
    p.farFoot = {10.0, 28.5};
    if (step != 0) {
        // One knee comes up 2.5 px while the other leg carries the body a
        // pixel higher; the arm on the other side swings forward (lower and
        // in over the body), its partner back (higher and out).
        p.lift = -1;
        Point& up = step > 0 ? p.nearFoot : p.farFoot;
        up.y -= 2.5;
        Point& forward = step > 0 ? p.farHand : p.nearHand;
        Point& backward = step > 0 ? p.nearHand : p.farHand;
        const double in = forward.x < 8 ? 1 : -1;
        forward = {forward.x + in, forward.y + 1.5};
        backward = {backward.x - 0.5 * in, backward.y - 1.5};
    }
    return p;
}

Pose Aiming(Facing facing, Held held) {
    Pose p = Standing(facing);
    p.held = held;
    switch (facing) {
        case Facing::Right:
            p.aim = {1, 0};
            p.nearHand = held == Held::Rifle ? Point{9.0, 17.0} : Point{10.5, 15.5};
            p.farHand = held == Held::Rifle ? Point{12.0, 16.5} : Point{10.0, 16.0};
            break;
        case Facing::Down:
            p.aim = {0, 1};
            p.nearHand = {6.0, 18.5};
            p.farHand = {10.0, 18.5};
            break;
        case Facing::Up:
            p.aim = {0, -1};
            p.nearHand = {12.5, 15.0};
            p.farHand = {12.5, 17.0};
            break;
    }
    if (held == Held::Rifle && facing != Facing::Right) {
        // Held diagonally across the body, stock at one hip and muzzle past
        // the other shoulder (mirrored from behind).
        const double dx = facing == Facing::Down ? 1 : -1;
        p.aim = {0.67 * dx, -0.74};
        p.nearHand = {8 - 0.5 * dx, 18.0};
        p.farHand = {8 + 1.5 * dx, 15.8};
    }
    return p;
}

namespace {

// A leg from the hip to the foot; a raised foot shows its knee coming up
// towards the viewer as a lit pixel.
void Leg(Canvas& c, Point hip, Point foot, const Ramp& pants, Rgba colour) {
    Limb(c, hip, {foot.x, foot.y - 1}, kLeg, colour);
    if (foot.y < 27.5) c.Set(static_cast<int>(foot.x), static_cast<int>(foot.y - 3), pants.light);
}

}  // namespace

Canvas DrawFigure(const Look& look, const Pose& pose) {
    Canvas body(16, 32);
    const Ramp pants = MakeRamp(look.pants);
    const Ramp shirt = MakeRamp(look.shirt);
    const int lift = pose.lift;
    auto lifted = [lift](Point p) { return Point{p.x, p.y + lift}; };
    const Pose held{pose.facing, lifted(pose.nearHand), {}, {}, {}, pose.held, pose.aim, 0, pose.flash};
    if (pose.facing == Facing::Right) {
        const Point shoulder{7.5, 13.5 + lift}, hip{7.5, 21.0 + lift};
        Limb(body, shoulder, lifted(pose.farHand), kArm, shirt.dark);
        Hand(body, lifted(pose.farHand), Shade(look.skin, 0.8));
        Limb(body, hip, {pose.farFoot.x, pose.farFoot.y - 1}, kLeg, pants.dark);
        Boot(body, pose.farFoot, Shade(look.boots, 0.8), 1);
        Torso(body, 5, 12 + lift, 6, look, Facing::Right);
        if (look.pack) Bevel(body, 3, 13 + lift, 3, 6, MakeRamp(Shade(look.shirt, 0.75)));
        Limb(body, hip, {pose.nearFoot.x, pose.nearFoot.y - 1}, kLeg, pants.mid);
        Boot(body, pose.nearFoot, look.boots, 1);
        // An arm wound up to throw passes behind the head, not across the face.
        const bool windUp = pose.nearHand.y < 12 && pose.nearHand.x < 7;
        const auto nearArm = [&] {
            Limb(body, shoulder, lifted(pose.nearHand), kArm, shirt.light);
            HeldThing(body, held);
            Hand(body, lifted(pose.nearHand), look.skin);
        };
        if (windUp) nearArm();
        Head(body, 5, 4 + lift, look, Facing::Right);
        if (!windUp) nearArm();
    } else {
        // Front and back: the same tones on both sides, so that a frame and
        // its mirror image differ only in the pose.
        const bool back = pose.facing == Facing::Up;
        const bool across = pose.held == Held::Rifle;
        const Point nearShoulder{3.5, 13.5 + lift}, farShoulder{12.5, 13.5 + lift};
        if (back) HeldThing(body, held);
        Leg(body, {6.0, 21.0 + lift}, pose.nearFoot, pants, pants.mid);
        Leg(body, {10.0, 21.0 + lift}, pose.farFoot, pants, pants.mid);
        Boot(body, pose.nearFoot, look.boots, 0);
        Boot(body, pose.farFoot, look.boots, 0);
        Torso(body, 4, 12 + lift, 8, look, pose.facing);
        if (across && !back) HeldThing(body, held);
        Limb(body, nearShoulder, lifted(pose.nearHand), kArm, shirt.mid);
        Limb(body, farShoulder, lifted(pose.farHand), kArm, shirt.mid);
        Hand(body, lifted(pose.farHand), look.skin);
        Head(body, 5, 4 + lift, look, pose.facing);
        if (!back && !across) HeldThing(body, held);
        Hand(body, lifted(pose.nearHand), look.skin);
    }
    Outline(body, pal::kInk);
    Canvas out = ShadowUnder(8, 30.2, 5);
    out.Paste(body, 0, 0);
    return out;
}

Canvas DrawLyingSide(const Look& look, int phase, Held held, bool dead) {
    Canvas body(32, 16);
    const Ramp pants = MakeRamp(look.pants);
    const Ramp shirt = MakeRamp(look.shirt);
    const double kick = phase == 0 ? 0 : 2.5;
    // Far limbs first.
    Limb(body, {20, 11}, {dead ? 24.0 : 23.0 - kick, 13.5}, kArm, shirt.dark);
    Limb(body, {11, 11.5}, {4.0 + kick, dead ? 12.5 : 12.0 - kick}, kLeg, pants.dark);
    // Torso and hips, lying on the belly.
    Fill(body, 11, 8, 12, 5, shirt.mid);
    Fill(body, 11, 8, 12, 1, shirt.light);
    Fill(body, 11, 12, 12, 1, shirt.dark);
    Fill(body, 11, 8, 1, 5, look.accent);
    if (look.pack && !dead) Bevel(body, 14, 6, 6, 3, MakeRamp(Shade(look.shirt, 0.75)));
    Limb(body, {11, 11}, {3.0 + (phase == 0 ? 0 : -1), 11.5}, kLeg, pants.mid);
    Fill(body, 1, 10, 2, 3, look.boots);
    // Head, raised a little to look ahead (or slumped when dead).
    const int hy = dead ? 8 : 6;
    Fill(body, 23, hy, 6, 6, look.skin);
    Fill(body, 23, hy, 6, 2, look.hair);
    Fill(body, 23, hy, 2, 5, look.hair);
    if (look.goggles && !dead) Fill(body, 25, hy + 2, 4, 1, look.accent);
    if (dead) {
        body.Set(27, hy + 3, pal::kInk);
        body.Set(26, hy + 2, pal::kInk);
        body.Set(28, hy + 2, pal::kInk);
        body.Set(26, hy + 4, pal::kInk);
        body.Set(28, hy + 4, pal::kInk);
    } else {
        body.Set(27, hy + 3, pal::kInk);
    }
    // Near arm, reaching forward when holding something.
    const Point shoulder{20, 10};
    const Point hand = held != Held::Nothing ? Point{26.0, 12.5} : Point{dead ? 18.0 : 21.0 + kick, 13.5};
    Limb(body, shoulder, hand, kArm, shirt.light);
    if (held != Held::Nothing) {
        HeldThing(body, Pose{Facing::Right, hand, {}, {}, {}, held, {1, 0}, 0, false});
    }
    Fill(body, static_cast<int>(hand.x - 0.5), static_cast<int>(hand.y - 0.5), 2, 1, look.skin);
    Outline(body, pal::kInk);
    Canvas out(32, 16);
    if (dead) {
        Ellipse(out, 17, 13.5, 9, 2.2, Rgb(110, 12, 16, 200));
    } else {
        Ellipse(out, 16, 14, 14, 1.6, pal::kShadow);
    }
    out.Paste(body, 0, 0);
    return out;
}

Canvas DrawLyingTop(const Look& look, bool headUp, Held held) {
    Canvas body(16, 32);
    const Ramp pants = MakeRamp(look.pants);
    const Ramp shirt = MakeRamp(look.shirt);
    // Legs, then torso, then arms, then the back of the head.
    Limb(body, {6, 17}, {5.5, 26}, kLeg, pants.mid);
    Limb(body, {10, 17}, {10.5, 26}, kLeg, pants.dark);
    Fill(body, 4, 26, 3, 2, look.boots);
    Fill(body, 9, 26, 3, 2, look.boots);
    Fill(body, 4, 8, 8, 10, shirt.mid);
    Fill(body, 4, 8, 1, 10, shirt.light);
    Fill(body, 11, 8, 1, 10, shirt.dark);
    Fill(body, 4, 16, 8, 1, look.accent);
    if (look.pack) Bevel(body, 5, 9, 6, 5, MakeRamp(Shade(look.shirt, 0.75)));
    if (held != Held::Nothing) {
        Limb(body, {4, 9}, {4.5, 5.0}, kArm, shirt.light);
        Limb(body, {12, 9}, {11.5, 3.5}, kArm, shirt.dark);
        HeldThing(body, Pose{Facing::Up, {4.5, 5.0}, {}, {}, {}, held, {0, -1}, 0, false});
        Fill(body, 4, 4, 2, 2, look.skin);
        Fill(body, 11, 3, 2, 2, look.skin);
    } else {
        Limb(body, {4, 9}, {2.5, 4}, kArm, shirt.light);
        Limb(body, {12, 9}, {13.5, 4}, kArm, shirt.dark);
        Fill(body, 2, 3, 2, 2, look.skin);
        Fill(body, 13, 3, 2, 2, look.skin);
    }
    Fill(body, 5, 2, 6, 6, look.hair);
    body.Set(6, 3, MakeRamp(look.hair).light);
    if (look.goggles) Fill(body, 5, 5, 6, 1, look.accent);
    Outline(body, pal::kInk);
    Canvas out(16, 32);
    Ellipse(out, 8, 16, 6.5, 13, WithAlpha(pal::kShadow, 50));
    out.Paste(body, 0, 0);
    return headUp ? out : out.MirrorY();
}

}  // namespace assetgen
