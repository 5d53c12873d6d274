#include "scenes/level_noise.h"

#include <cmath>
#include <utility>
#include <vector>

#include "characters/enemy_brain.h"
#include "zarn/event/bus.h"
#include "zarn/event/payload.h"

namespace scenes {

namespace {

// A search this close to the noise is already looking in the right place.
constexpr double SameSpot = 32;

bool Hears(characters::AI& ai, double x, double y, double volume) {
    const double radius = ai.HearingRadius.load();
    if (radius <= 0) return false;
    return volume > std::hypot(ai.X() - x, ai.Y() - y) - radius;
}

}  // namespace

void HearNoise(const LevelEnemies& enemies, const class_::NoisePayload& noise) {
    const auto [x, y, volume] = noise;
    // The snapshot keeps the listeners alive until their paths are stored.
    const auto everyone = enemies.Snapshot();
    std::vector<characters::AI*> listeners;
    for (const auto& enemy : everyone) {
        characters::AI& ai = enemy->GetAI();
        if (ai.Dead() || !Hears(ai, x, y, volume)) continue;
        if (ai.State.load() == characters::StateAlertSearch) {
            const auto [px, py] = ai.PlayerPos();
            if (std::hypot(px - x, py - y) <= SameSpot) continue;
        }
        listeners.push_back(&ai);
    }
    // Everyone who heard it searches toward the same tile: one search serves
    // them all.
    characters::SearchAtTogether(listeners, x, y);
}

void BindNoiseDetector(std::shared_ptr<const LevelEnemies> enemies) {
    zarn::event::GlobalBind(
        [enemies = std::move(enemies)](zarn::event::CID, const std::any& payload) {
            if (const auto* noise = zarn::event::Payload<class_::NoisePayload>(payload)) HearNoise(*enemies, *noise);
            return zarn::event::KeepBinding;
        },
        "Noise");
}

}  // namespace scenes
