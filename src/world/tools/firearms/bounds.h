#pragma once

#include <array>

// The ranges that random weapons draw their numbers from, and the weights
// of their ammunition kinds. A statistic is min + a uniform integer below
// (max - min): the max itself is never drawn.
namespace tools::firearms {

inline constexpr int minPistolDamage = 1, maxPistolDamage = 20;
inline constexpr int minPistolDelay = 10, maxPistolDelay = 40;
inline constexpr int minPistolSpread = 1, maxPistolSpread = 20;
inline constexpr int minPistolAmmoPerShot = 1, maxPistolAmmoPerShot = 40;

inline constexpr int minRifleDamage = 1, maxRifleDamage = 10;
inline constexpr int minRifleDelay = 1, maxRifleDelay = 50;
inline constexpr int minRifleSpread = 1, maxRifleSpread = 40;
inline constexpr int minRifleAmmoPerShot = 1, maxRifleAmmoPerShot = 20;

inline constexpr int minSprayDamage = 1, maxSprayDamage = 4;
inline constexpr int minSprayDelay = 1, maxSprayDelay = 5;
inline constexpr int minSpraySpread = 10, maxSpraySpread = 85;
inline constexpr int minSprayAmmoPerShot = 1, maxSprayAmmoPerShot = 50;
inline constexpr int minSprayRange = 75, maxSprayRange = 500;

// Entry i of a count table weighs i + 1 kinds; entry i of a kind table
// weighs position i of ammoTypes (pistols, rifles) or sprayTypes (sprayers).
inline constexpr std::array<double, 5> pistolAmmoTypeCounts{0.3, 0.4, 0.3, 0.15, 0.1};
inline constexpr std::array<double, 5> pistolAmmoTypeWeights{0.4, 0.7, 0.6, 0.3, 0.2};
inline constexpr std::array<double, 5> rifleAmmoTypeCounts{0.4, 0.3, 0.2, 0.1, 0.05};
inline constexpr std::array<double, 5> rifleAmmoTypeWeights{0.3, 0.6, 0.7, 0.2, 0.1};
inline constexpr std::array<double, 5> sprayAmmoTypeCounts{0.4, 0.3, 0.2, 0.1, 0.05};
inline constexpr std::array<double, 5> sprayAmmoTypeWeights{0.3, 0.6, 0.7, 0.2, 0.1};

}  // namespace tools::firearms
