#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>

#include "zarn/physics/vector.h"

// A listener: where it stands decides how loud a positioned sound is and
// which side it comes from.
//
//   auto ears = std::make_shared<audio::Ears>(audio::Ears{player.XCell(), player.YCell(), 640, 1440});
namespace zarn::audio {

// Kept with the ears for callers that set it; volume and pan are linear.
enum class ScaleType { Linear };

struct Ears {
    // Shared cells, so ears attached to an entity follow it; missing cells
    // read as 0.
    physics::Cell X = nullptr;
    physics::Cell Y = nullptr;
    // Horizontal distance at which the pan is full.
    double PanWidth = 0;
    // Distance at which a sound is silent.
    double SilenceRadius = 0;
    ScaleType VolumeScale = ScaleType::Linear;
    ScaleType PanScale = ScaleType::Linear;

    // (x - listener x) * 10000 / PanWidth, clamped to -10000..10000.
    int CalculatePan(double x) const;
    // (SilenceRadius - distance) / SilenceRadius, at least 0: 1 at the
    // listener, 0 at the silence radius and beyond.
    double CalculateVolume(const physics::Vector& position) const;
};

// The listener of a sound font. The hub and every level give the game's
// font new ears while channels made earlier play through that font, so the
// ears are read and replaced whole, under a lock.
//
//   fonts["game"]->Ears = std::make_shared<audio::Ears>(audio::Ears{x, y, 640, 1440});
class EarsSlot {
public:
    EarsSlot() = default;
    EarsSlot(std::nullptr_t) {}
    EarsSlot(std::shared_ptr<audio::Ears> ears) : ears_(std::move(ears)) {}
    EarsSlot(const EarsSlot& other) : ears_(other.Shared()) {}
    EarsSlot& operator=(const EarsSlot& other);

    // The ears now; nothing when the font has none.
    std::shared_ptr<const audio::Ears> Get() const;

private:
    std::shared_ptr<audio::Ears> Shared() const;

    mutable std::mutex mutex_;
    std::shared_ptr<audio::Ears> ears_;
};

}  // namespace zarn::audio
