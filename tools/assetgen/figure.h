#pragma once

#include "assetgen/canvas.h"

// The people of the game, drawn from a few joints so that every pose of the
// guard and player sheets is one short description. Cells are 16 x 32 with
// the feet on row 29 and a soft shadow under them.
namespace assetgen {

enum class Facing { Right, Down, Up };
enum class Held { Nothing, Pistol, Rifle, Knife, Grenade };

struct Look {
    Rgba skin, hair, shirt, pants, boots, accent;
    bool helmet;   // a rounded helmet over the hair
    bool goggles;  // a band across the eyes in the accent colour
    bool pack;     // a small pack on the back
    Rgba webbing = kClear;  // shoulder straps, belt and helmet band, if any
};

Look PlayerLook();
Look GuardLook();

struct Point {
    double x, y;
};

// Where the hands and feet are, in cell pixels. "Near" is the side towards
// the viewer in side view and the figure's right hand (the viewer's left)
// otherwise.
struct Pose {
    Facing facing = Facing::Down;
    Point nearHand, farHand, nearFoot, farFoot;
    Held held = Held::Nothing;
    Point aim{0, 0};  // direction the held thing points
    int lift = 0;     // whole body raised (negative) or lowered (positive)
    bool flash = false;  // muzzle flash at the end of the gun
};

// A standing pose for the facing; step -1 or 1 is the passing pose of a
// walk: one knee up, the opposite arm forward and the body a pixel higher.
Pose Standing(Facing facing, int step = 0);
// Standing with a weapon raised towards the facing.
Pose Aiming(Facing facing, Held held);

Canvas DrawFigure(const Look& look, const Pose& pose);

// Lying poses. Side view in a 32 x 16 cell, head to the right; `phase` moves
// the limbs for crawling, and with `held` the near hand reaches forward.
Canvas DrawLyingSide(const Look& look, int phase, Held held, bool dead = false);
// Seen from above in a 16 x 32 cell, full length, head up (or down when
// !headUp); with `held` the arms reach past the head.
Canvas DrawLyingTop(const Look& look, bool headUp, Held held);

}  // namespace assetgen
