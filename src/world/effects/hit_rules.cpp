/*
 * Every rule reaches its particle through ParticleOf, which looks it up in the particle table by
 * the index of its space's identifier. A null result means the particle is gone, and the rule
 * returns without effect. The rules change life, velocity or position in place on the shared
 * particle. effectOnHits combines stopOnHit with sending an event into one ready map.
 */
#include "effects/hit_rules.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "class/labels.h"
#include "effects/bursts.h"
#include "effects/consumer.h"
#include "effects/rotator.h"
#include "ui/draw.h"
#include "zarn/event/entity.h"
#include "zarn/render/particle/base_particle.h"
#include "zarn/render/particle/lookup.h"
#include "zarn/rng/rng.h"

namespace effects {

namespace {

using zarn::collision::Space;
using zarn::render::particle::Particle;

// The live colliding particle behind a particle's space.
std::shared_ptr<Particle> ParticleOf(const Space& particle) {
    return zarn::render::particle::ParticleByID(static_cast<int>(particle.GetCID().Index()));
}

void SetLife(const Space& particle, double life) {
    // Does nothing when the particle is no longer in the table.
    if (auto p = ParticleOf(particle)) p->GetBaseParticle().Life.store(life);
}

// Within 1 degree a stream counts as running along the rotator.
constexpr double kAligned = 1;
// Pixels a refused particle is pushed out of a character.
constexpr double kSidestep = 4;

}  // namespace

void stopOnHit(const Space& particle, const Space&) { SetLife(particle, 0); }

void eraseOnHit(const Space& particle, const Space&) { SetLife(particle, zarn::render::particle::Erased); }

zarn::collision::OnHit rotateOnHit(double baseRotation) {
    return [baseRotation](const Space& particle, const Space& touched) {
        const std::shared_ptr<Particle> p = ParticleOf(particle);
        const std::shared_ptr<Rotator> rotator = touched.GetCID().E<Rotator>();
        if (!p || !rotator) return;
        const double target = rotator->GetAngle();
        const double strength = rotator->GetRotationStrength();
        const zarn::physics::Vector& vel = p->GetBaseParticle().Vel;
        // The velocity's direction in degrees, within -180 to 180 as atan2 gives it, so it can be
        // compared with the rotator's angle.
        double angle = std::atan2(vel.Y(), vel.X()) * 180 / std::numbers::pi;
        const double d = std::abs(target - angle);
        // A stream already within kAligned of the target is not turned again, so repeated overlap
        // stops changing it.
        if (d < kAligned) return;
        // Example: a target of 170 and an angle of -170 give d 340, so the angle becomes 190;
        // since target < angle, the velocity is rotated by the negative amount.
        if (d > 180) angle += 360;
        if (target > angle) {
            vel.Rotate(baseRotation * strength);
        } else if (target < angle) {
            vel.Rotate(-baseRotation * strength);
        }
    };
}

zarn::collision::OnHit humanStatusOnHit(zarn::collision::Label effectType) {
    return [effectType](const Space& particle, const Space& touched) {
        const std::shared_ptr<EffectConsumer> character = touched.GetCID().E<EffectConsumer>();
        const std::shared_ptr<Particle> p = ParticleOf(particle);
        if (!character || !p) return;
        // The amount offered for this one particle.
        const double amount = effectType == class_::LabelFire ? 5 : 1;
        if (character->ConsumeStatus(effectType, amount)) {
            // Life 0 stops the particle as stopOnHit would, and the marker is placed at the
            // character's position rather than the particle's.
            p->GetBaseParticle().Life.store(0);
            StatusParticle(character->GetX(), character->GetY(), effectType)->Generate(ui::WorldEntry);
            return;
        }
        // Only the sideways part of a push out of the character is kept, so
        // a stream slides past a character standing in it.
        const auto [xOver, yOver] = particle.Overlap(touched);
        // Example: an overlap of (3, 4) gives length 5 and dx = -3 / 5 x 4 = -2.4, and the y part
        // is dropped. A zero overlap has no direction, so nothing moves.
        const double length = std::hypot(xOver, yOver);
        if (length == 0) return;
        double dx = -xOver / length * kSidestep;
        // When the character's box holds the particle wholly, a Float64 below 0.5 reverses dx.
        if (touched.Contains(particle) && zarn::rng::Float64() < 0.5) dx = -dx;
        p->ShiftX(dx);
    };
}

zarn::render::particle::OnHitMap effectOnHits(std::string name, int damage, zarn::event::CID user) {
    const auto character = [name = std::move(name), damage, user](const Space& particle, const Space& touched) {
        // The sprayer's own particles pass through it, with no stop and no event.
        if (touched.GetCID() == user) return;
        stopOnHit(particle, touched);
        // The damage travels as an int in the std::any.
        touched.GetCID().Trigger(name, damage);
    };
    // Walls and doors only stop particles and are sent no event.
    zarn::render::particle::OnHitMap hits{{class_::LabelSolid, stopOnHit}, {class_::LabelDoor, stopOnHit}};
    for (zarn::collision::Label l :
         {class_::LabelPlayer, class_::LabelGoon, class_::LabelTrashcan, class_::LabelRoomba, class_::LabelOrb}) {
        hits[l] = character;
    }
    return hits;
}

}  // namespace effects
