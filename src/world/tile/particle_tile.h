#pragma once

#include <memory>
#include <mutex>

#include "tile/basic_tile.h"
#include "tile/particle_gens.h"
#include "zarn/render/particle/source.h"

namespace tile {

// An emitter cell: while drawn it runs the endless stream of its liquid
// (13 to 16) from its position toward Angle.
class ParticleTile final : public BasicTile {
public:
    explicit ParticleTile(double angle = 0) : angle_(angle) {}
    ParticleTile(const ParticleTile& other);
    ParticleTile& operator=(const ParticleTile&) = delete;

    // The prepared picture, and the stream made at the picture's position.
    Tile& AssignRenderable(int climate, int id) override;
    // The same picture, identifier, patrol flag and angle; the copy runs no
    // stream until it is drawn.
    std::shared_ptr<Tile> Copy() const override;
    // Draws the picture and starts the stream anew where the picture is now,
    // on the world heap. A fire stream also answers the infra-red goggles:
    // while they are on, its particles draw above the darkness.
    void Draw() override;
    // Takes the picture off and stops the stream; its particles die out.
    void Delete() override;
    // As for any tile, and the running stream goes along (by as much as the
    // picture moves, so it keeps starting from the middle of the cell).
    Tile& SetLayer(int layer) override;
    Tile& SetPos(double x, double y) override;
    Tile& ShiftPos(double dx, double dy) override;

    double Angle() const;
    void SetAngle(double degrees);
    // The running stream; none until drawn.
    std::shared_ptr<zarn::render::particle::Source> Source() const;

private:
    mutable std::mutex mutex_;
    GeneratorPtr gen_;
    std::shared_ptr<zarn::render::particle::Source> src_;
    double angle_ = 0;
};

}  // namespace tile
