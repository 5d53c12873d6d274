#pragma once

// How long the HUD's health fill and device charge bars are drawn.
namespace scenes {

// A full health fill, and the health that fills it.
inline constexpr int HealthMaxWidth = 117;
inline constexpr int PlayerMaxHealth = 100;
// A full charge bar, and the charge that fills it.
inline constexpr int BatteryMaxWidth = 51;
inline constexpr int PlayerMaxBattery = 10000;

// ceil(117 x health / 100), and never wider than the frame: rations heal
// past 100, and a fill that grew with them would spill out of the bar.
// Nothing for no health.
int HealthFillWidth(int health);

// ceil(51 x charge / 10000) within 0 to 51, so a bar stays inside its half
// of the frame.
int ChargeWidth(int charge);

}  // namespace scenes
