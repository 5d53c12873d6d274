#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "characters/healthy.h"
#include "characters/status.h"
#include "zarn/collision/label.h"
#include "zarn/render/compound.h"
#include "zarn/rng/rng.h"

// An actor's status record: three gradients that hits and floors feed by
// chance, and six statuses that switch on and off with them. Moisture is
// wet on its positive side and burning on its negative side; oil is oiled
// and sorviked; stun is stunned and asleep. Hit and foot handlers feed it
// while the actor's frame step reacts and decays it, all on tasks of their
// own, so every read and change goes through the record's small lock. The
// lock is never held while the record's animation is tinted, an event is
// raised or the actor is hurt: the caller does those with what Step
// decided.
//
//   Effected e;
//   e.Prepare(anim, zarn::rng::Derive(*zarn::SceneRandom()), body.GetVitals());
//   e.ConsumeStatus(class_::LabelFire, 65);
namespace characters {

// Burning oil feeds the fire: each frame of both, the fire takes a tenth of
// the oil and the oil keeps the rest.
inline constexpr double OIL_CONVERSION = 0.9;
// Water dilutes the sorvik chemical the same way.
inline constexpr double WATER_CONVERSION = 0.9;
// A sleeper wakes faster while burning or sorviked.
inline constexpr double SLEEP_CONVERSION = 0.8;

struct Gradients {
    double moisture = 0;
    double oil = 0;
    double stun = 0;
    bool operator==(const Gradients&) const = default;
};

// A status that one frame step switched on (started) or off.
struct StatusChange {
    Status status;
    bool started;
    bool operator==(const StatusChange&) const = default;
};

// What one frame step decided, for the caller to show and deal out.
struct FrameStep {
    // The gradients after reactions and decay.
    Gradients gradients;
    // In the order the statuses are decided.
    std::vector<StatusChange> changes;
    // The damage of burning or of the sorvik chemical, 0 included; none
    // when neither status holds.
    std::optional<int> damage;
};


class Effected {
public:
    // Takes nothing in and tints nothing until prepared.
    Effected() = default;
    Effected(const Effected&) = delete;
    Effected& operator=(const Effected&) = delete;

    // The animation that the statuses tint (may be none), the source that
    // intake draws from (owned by the record from now on; none refuses every
    // intake) and the health whose dead latch stops the record.
    void Prepare(std::shared_ptr<zarn::render::Compound> animation, std::shared_ptr<zarn::rng::Source> random,
                 std::shared_ptr<const Vitals> life);

    // Offers the status named by the label (21 bind, 22 sleep, 26 water,
    // 27 oil, 28 fire, 29 sorvik) with the strength factor; true when the
    // record took it, changing its gradient by factor / 10000. The chance
    // depends on the gradients; one number is drawn for an offer that can be
    // taken at all. Any other label, and every offer once the actor is dead,
    // is refused without a draw.
    bool ConsumeStatus(zarn::collision::Label effectType, double factor);

    // One logic frame: the reactions between statuses, the decay, and the
    // switching of each status with its hysteresis. Nothing once the actor
    // is dead.
    FrameStep Step();

    bool Has(Status s) const;
    bool Wet() const { return Has(Status::Wet); }
    bool OnFire() const { return Has(Status::OnFire); }
    bool Oiled() const { return Has(Status::Oiled); }
    bool Sorviked() const { return Has(Status::Sorviked); }
    bool Stunned() const { return Has(Status::Stunned); }
    bool Slept() const { return Has(Status::Slept); }

    Gradients GetGradients() const;
    // Sets the gradients; the statuses follow at the next Step. Nothing once
    // the actor is dead.
    void SetGradients(Gradients g);
    // Multiplies each gradient by its factor in one step (a hurt sleeper
    // wakes sooner, a crawling burner smothers the flames). Nothing once the
    // actor is dead.
    void ScaleGradients(double moisture, double oil, double stun);

    std::shared_ptr<zarn::render::Compound> Animation() const;

private:
    bool deadLocked() const;

    mutable std::mutex mutex_;
    std::shared_ptr<zarn::render::Compound> animation_;
    std::shared_ptr<zarn::rng::Source> random_;
    std::shared_ptr<const Vitals> life_;
    Gradients gradients_;
    std::array<bool, 6> on_{};
};

}  // namespace characters
