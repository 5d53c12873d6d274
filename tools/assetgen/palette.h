#pragma once

#include "assetgen/canvas.h"

// Colours shared across the pictures: the outline, materials, and the
// ammunition kinds' own colours (the game tints their sprays and bursts
// with the same values).
namespace assetgen::pal {

inline constexpr Rgba kInk = Rgb(24, 20, 30);
inline constexpr Rgba kShadow = Rgb(0, 0, 0, 90);
// The one-pixel shadow under things lying on the floor: pickups and crates.
inline constexpr Rgba kDropShadow = Rgb(0, 0, 0, 120);
inline constexpr Rgba kSkin = Rgb(226, 176, 136);
inline constexpr Rgba kSteel = Rgb(150, 160, 172);
inline constexpr Rgba kGunmetal = Rgb(64, 70, 80);
// The lit top edge of a gun in hand and a knife's blade: bright enough to
// show inside the outline at 1x.
inline constexpr Rgba kGunmetalLit = Rgb(150, 162, 180);
inline constexpr Rgba kBlade = Rgb(226, 234, 244);
inline constexpr Rgba kWood = Rgb(150, 100, 58);
inline constexpr Rgba kBrass = Rgb(214, 170, 70);
inline constexpr Rgba kWhite = Rgb(240, 240, 236);
inline constexpr Rgba kRed = Rgb(206, 46, 40);
inline constexpr Rgba kSorvik = Rgb(70, 200, 200);

// The guard's uniform: dark enough to stand out from every floor of both
// climates, with tan webbing and helmet band to catch the eye.
inline constexpr Rgba kGuardUniform = Rgb(52, 58, 40);
inline constexpr Rgba kGuardTrousers = Rgb(46, 50, 36);
inline constexpr Rgba kGuardHelmet = Rgb(70, 76, 50);
inline constexpr Rgba kGuardWebbing = Rgb(178, 150, 102);

// Grenades: body and mark, shared by the inventory icons and the small
// images drawn while they fly.
inline constexpr Rgba kEmpBody = Rgb(60, 90, 150), kEmpMark = Rgb(150, 210, 255);
inline constexpr Rgba kFlashBody = Rgb(200, 200, 190), kFlashMark = Rgb(236, 200, 40);
inline constexpr Rgba kFireBody = Rgb(170, 50, 30), kFireMark = Rgb(255, 200, 40);
inline constexpr Rgba kSmokeBody = Rgb(90, 96, 90), kSmokeMark = Rgb(210, 210, 210);

// Ammunition kinds.
inline constexpr Rgba kSmoke = Rgb(50, 50, 50);
inline constexpr Rgba kBind = Rgb(130, 70, 200);
inline constexpr Rgba kSleep = Rgb(200, 70, 200);
inline constexpr Rgba kPierce = Rgb(200, 200, 70);
inline constexpr Rgba kNormal = Rgb(200, 200, 200);
inline constexpr Rgba kLaser = Rgb(200, 0, 0);
inline constexpr Rgba kWater = Rgb(150, 170, 200);
inline constexpr Rgba kOil = Rgb(50, 20, 90);
inline constexpr Rgba kFire = Rgb(90, 50, 20);
inline constexpr Rgba kElectric = Rgb(90, 170, 255);

// Keycards and encoders.
inline constexpr Rgba kKeyGreen = Rgb(60, 190, 80);
inline constexpr Rgba kKeyBlue = Rgb(60, 110, 220);
inline constexpr Rgba kKeyYellow = Rgb(236, 200, 40);
inline constexpr Rgba kKeyPurple = Rgb(150, 70, 200);

}  // namespace assetgen::pal
