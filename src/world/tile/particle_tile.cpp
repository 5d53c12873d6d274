/*
 * Draws a liquid emitter tile and runs its particle stream beside the picture. The generator is
 * rebuilt from the picture's position and angle_ on assignment and on every Draw. Each Draw also
 * starts a fresh source and stops the previous one. Position and layer changes are passed on to
 * the current source. mutex_ guards gen_, angle_ and src_.
 */
#include "tile/particle_tile.h"

#include <any>
#include <utility>

#include "effects/over_draw.h"
#include "tile/ids.h"
#include "tile/renderables.h"
#include "ui/draw.h"
#include "zarn/event/payload.h"

namespace tile {

// src_ is not copied, so a copy has no running stream until it is drawn.
ParticleTile::ParticleTile(const ParticleTile& other) : BasicTile(other) {
    std::lock_guard lock(other.mutex_);
    gen_ = other.gen_;
    angle_ = other.angle_;
}

std::shared_ptr<Tile> ParticleTile::Copy() const { return std::make_shared<ParticleTile>(*this); }

double ParticleTile::Angle() const {
    std::lock_guard lock(mutex_);
    return angle_;
}

void ParticleTile::SetAngle(double degrees) {
    std::lock_guard lock(mutex_);
    angle_ = degrees;
}

std::shared_ptr<zarn::render::particle::Source> ParticleTile::Source() const {
    std::lock_guard lock(mutex_);
    return src_;
}

Tile& ParticleTile::AssignRenderable(int climate, int id) {
    setRenderable(ParseTileRenderable(climate, id), id);
    const auto r = GetR();
    std::lock_guard lock(mutex_);
    // Without a picture there is no generator. Draw rebuilds the generator anyway, so a later
    // SetAngle takes effect on the next draw.
    gen_ = r ? ParseParticleGen(id, r->GetX(), r->GetY(), angle_) : nullptr;
    return *this;
}

void ParticleTile::Draw() {
    const auto r = GetR();
    if (!r) return;
    ui::Draw(r, r->GetLayer());
    std::shared_ptr<zarn::render::particle::Source> src;
    std::shared_ptr<zarn::render::particle::Source> previous;
    {
        std::lock_guard lock(mutex_);
        gen_ = ParseParticleGen(Id(), r->GetX(), r->GetY(), angle_);
        // An identifier without a stream returns here, leaving src_ and any earlier source
        // untouched.
        if (!gen_) return;
        // The old source is only taken here; it is stopped after the lock is released.
        previous = std::exchange(src_, gen_->Generate(ui::WorldEntry));
        src = src_;
    }
    // One stream per cell: drawn again, the cell starts over rather than
    // leaving an endless stream that nothing could stop.
    if (previous) previous->Stop();
    // Only fire streams respond to the IR goggles event. The handler holds the source weakly, so
    // the binding does not keep it alive.
    if (!src || Id() != Fire) return;
    const std::weak_ptr<zarn::render::particle::Source> weak = src;
    src->GetCID().Bind(
        [weak](zarn::event::CID, const std::any& payload) {
            const auto* on = zarn::event::Payload<bool>(payload);
            if (const auto s = weak.lock(); on && s) effects::OverDrawTrigger(*on, s->GetGenerator());
            return zarn::event::KeepBinding;
        },
        "IRGoggles");
}

void ParticleTile::Delete() {
    const auto r = GetR();
    if (!r) return;
    r->UnDraw();
    if (const auto src = Source()) src->Stop();
}

Tile& ParticleTile::SetLayer(int layer) {
    BasicTile::SetLayer(layer);
    if (const auto src = Source()) src->SetLayer(layer);
    return *this;
}

Tile& ParticleTile::SetPos(double x, double y) {
    const auto r = GetR();
    if (!r) return *this;
    // The deltas are taken before the picture moves: moving from (16, 0) to (48, 32) shifts the
    // source by (32, 32).
    const double dx = x - r->GetX();
    const double dy = y - r->GetY();
    BasicTile::SetPos(x, y);
    // The stream starts from the middle of the cell, not from its corner,
    // so it moves by as much as the picture did.
    if (const auto src = Source()) {
        src->ShiftX(dx);
        src->ShiftY(dy);
    }
    return *this;
}

Tile& ParticleTile::ShiftPos(double dx, double dy) {
    BasicTile::ShiftPos(dx, dy);
    if (const auto src = Source()) {
        src->ShiftX(dx);
        src->ShiftY(dy);
    }
    return *this;
}

}  // namespace tile
