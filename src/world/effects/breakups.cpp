/*
 * Spawns sprite break-up bursts on the world entry, the robot version adding a black explosion.
 */
#include "effects/breakups.h"

#include "effects/bursts.h"
#include "effects/preset_options.h"
#include "ui/draw.h"
#include "zarn/render/images.h"
#include "zarn/render/particle/kind_options.h"
#include "zarn/render/particle/sprite.h"

namespace effects {

void ExplodeSprite(double x, double y, const std::string& sprite) {
    using namespace presets;
    namespace particle = zarn::render::particle;
    // Eight pieces per frame for 10 ms, each living 15 to 25, flung at any angle with speed 1.5 to
    // 2.5 and a fixed sprite rotation of 10.
    particle::NewSpriteGenerator({
                                     particle::NewPerFrame(Fixed(8)),
                                     particle::Pos(x, y),
                                     particle::LifeSpan(Between(15, 25)),
                                     particle::Angle(Between(-360, 360)),
                                     particle::Speed(Between(1.5, 2.5)),
                                     particle::Spread(3, 2),
                                     particle::Duration(Millis(10)),
                                     ParticleLayer(),
                                     particle::Sprite(zarn::render::LoadSprite(sprite)),
                                     particle::SpriteRotation(Fixed(10)),
                                 })
        ->Generate(ui::WorldEntry);
}

void ExplodeRobot(double x, double y) {
    ExplodeSprite(x, y, "raw/junk.png");
    // The robot's scrap reuses the sprite burst, then starts the shared explosion generator at the
    // same point.
    Explosion(x, y)->Generate(ui::WorldEntry);
}

// Wood splinters get no explosion.
void ExplodeWood(double x, double y) { ExplodeSprite(x, y, "raw/wood_junk.png"); }

}  // namespace effects
