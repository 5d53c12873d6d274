#pragma once

#include "assetgen/canvas.h"

// Ammunition kinds as the icons show them: the kind's own colour and a small
// emblem, shared by the pickups, magazines and inventory panels.
namespace assetgen {

enum class Kind { Normal, Pierce, Sleep, Laser, Bind, Smoke, Water, Oil, Fire, Sorvik, Electric };

Rgba KindColour(Kind kind);
// Whether the kind is a spray (canisters) rather than bullets.
bool IsSpray(Kind kind);
// A 5 x 5 emblem drawn at (x, y), each pixel scale x scale.
void Emblem(Canvas& c, Kind kind, int x, int y, int scale, Rgba colour);
// Ink or white, whichever reads on the colour.
Rgba Contrast(Rgba colour);

Canvas AmmoPickup(Kind kind);  // 16 x 16
Canvas Magazine(Kind kind);    // 16 x 16
Canvas KindPanel(Kind kind);   // 64 x 64, drawn over the panel background

// Weapon upgrades, square, at any size from 16 up.
Canvas CylinderIcon(int size);
Canvas ScopeIcon(int size);
Canvas SilencerIcon(int size);
Canvas StockIcon(int size);

}  // namespace assetgen
