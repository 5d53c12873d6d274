#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "zarn/audio/channel.h"
#include "zarn/collision/space.h"
#include "zarn/event/cid.h"
#include "zarn/event/entity.h"
#include "zarn/render/renderable.h"

namespace effects {

// Run where a thrown object comes to its end.
using ThrownEffect = std::function<void(double x, double y)>;

// A thrown object (a grenade): it flies 9 pixels a frame toward its target,
// slows by `decel` each frame, bounces off walls and doors with a sound,
// comes to rest once its whole speed is below 0.2, and after life + 1
// frames runs its effect where it lies and removes itself.
class Thrown final : public zarn::event::Entity {
public:
    // Registers the object, makes its space and binds its frame step.
    zarn::event::CID Init() override;

    double X() const;
    double Y() const;
    double Dx() const;
    double Dy() const;
    int Life() const;
    zarn::event::CID GetCID() const;
    zarn::collision::Space GetSpace() const;
    const std::shared_ptr<zarn::render::Renderable>& R() const { return r_; }

private:
    friend std::shared_ptr<Thrown> NewThrown(double, double, double, double, std::shared_ptr<zarn::render::Renderable>,
                                             ThrownEffect, int);

    // A bounce sound to send once the step's state is settled.
    struct Bounce {
        bool sound = false;
        double x = 0;
        double y = 0;
    };
    int frame();
    // The step's moves, under the lock; false once the object has expired.
    bool move(Bounce& bounce);
    void expire(const ThrownEffect& effect, double x, double y);

    // The frame step writes these; tests and the draw of its renderable
    // read them from other tasks.
    mutable std::mutex mutex_;
    double x_ = 0;
    double y_ = 0;
    double dx_ = 0;
    double dy_ = 0;
    double decel_ = 0;
    int life_ = 0;
    bool expired_ = false;
    zarn::event::CID cid_;

    zarn::collision::Space space_;
    std::shared_ptr<zarn::render::Renderable> r_;
    ThrownEffect effect_;
    zarn::audio::WavChannel soundCh_;
};

// Throws r from (x1, y1) toward (x2, y2), drawn on the world heap at
// int(y1) + 48; a target equal to the start throws straight down. Its
// 10 x 10 LabelThrown space enters the collision tree at its first move.
std::shared_ptr<Thrown> NewThrown(double x1, double y1, double x2, double y2,
                                  std::shared_ptr<zarn::render::Renderable> r, ThrownEffect effect, int life);

}  // namespace effects
