#pragma once

#include <atomic>
#include <memory>

#include "effects/rotator.h"
#include "tile/collision_tile.h"
#include "zarn/event/entity.h"

namespace tile {

// A bend of a chemical stream: the stream rules find the rotator through
// the identifier its box carries and turn the stream toward its angle.
class RotatorTile final : public zarn::event::Entity, public CollisionTile, public effects::Rotator {
public:
    RotatorTile() = default;
    RotatorTile(const RotatorTile& other);
    RotatorTile& operator=(const RotatorTile&) = delete;

    // The prepared picture; registers the rotator (a new identifier, which
    // only its box keeps), sets the strength to 1 and makes the box. Level
    // generation sets the angle before and the strength after this call.
    Tile& AssignRenderable(int climate, int id) override;
    std::shared_ptr<Tile> Copy() const override;
    zarn::event::CID Init() override;

    double GetAngle() const override { return angle_.load(); }
    double GetRotationStrength() const override { return rotationStrength_.load(); }
    void SetAngle(double degrees) { angle_.store(degrees); }
    void SetRotationStrength(double strength) { rotationStrength_.store(strength); }

private:
    // Read by the particles' hit rules on their own tasks.
    std::atomic<double> angle_ = 0;
    std::atomic<double> rotationStrength_ = 0;
};

}  // namespace tile
