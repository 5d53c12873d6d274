/*
 * Keeps an actor's status record. Offers move three gradients by chance, and a once-per-frame step
 * reacts, decays and switches six statuses from them with hysteresis. ConsumeStatus and Step work
 * on the same gradients and flags under one mutex, and both stop once the shared dead latch is
 * set. Step only reports the switches and the damage due; the caller tints, raises events and
 * hurts afterwards, outside the lock.
 */
#include "characters/effected.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "class/labels.h"
#include "zarn/dlog/dlog.h"

namespace characters {

namespace {

// How a status follows its gradient: on once sign x gradient passes start,
// off again once it falls below stop.
struct Rule {
    Status status;
    // A pointer to member, so one table can drive all three gradients; Step reads it as
    // gradients_.*gradient.
    double Gradients::*gradient;
    // +1 watches the positive side of the gradient and -1 the negative side, so each gradient
    // feeds two opposing statuses.
    double sign;
    double start;
    // It is lower than start so a status near its threshold does not flicker: Wet turns on above
    // 0.55 and stays on until moisture falls under 0.4.
    double stop;
};

// Step walks this table in order, so FrameStep::changes lists switches in this order.
constexpr std::array<Rule, 6> kRules{{
    {Status::Wet, &Gradients::moisture, 1, 0.55, 0.4},
    {Status::OnFire, &Gradients::moisture, -1, 0.55, 0.4},
    {Status::Oiled, &Gradients::oil, 1, 0.55, 0.4},
    {Status::Sorviked, &Gradients::oil, -1, 0.55, 0.4},
    {Status::Stunned, &Gradients::stun, 1, 0.55, 0.3},
    {Status::Slept, &Gradients::stun, -1, 0.55, 0.3},
}};

// Each frame keeps 99.9% of every gradient: a gradient of 0.6 with nothing feeding it falls under
// a stop of 0.4 after about 406 frames.
constexpr double kDecay = 0.999;
// An offer's factor is in ten-thousandths of a gradient.
constexpr double kIntakeScale = 0.0001;
// This is the whole chance for bind and sleep; the four element labels scale it by the gradients.
constexpr double kBaseChance = 0.05;

std::size_t Index(Status s) { return static_cast<std::size_t>(s); }

// The integer part, toward zero, kept within int.
int Truncate(double v) {
    const double t = std::trunc(v);
    // The bounds are tested while the value is still a double, because converting an out-of-range
    // double to int is undefined. A NaN fails the first test and yields int max.
    if (!(t < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    if (!(t > static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

}  // namespace

// Until this runs, random_ is null, so every offer is refused with a logged error, and with no
// life the record never counts as dead.
void Effected::Prepare(std::shared_ptr<zarn::render::Compound> animation, std::shared_ptr<zarn::rng::Source> random,
                       std::shared_ptr<const Vitals> life) {
    std::lock_guard lock(mutex_);
    animation_ = std::move(animation);
    random_ = std::move(random);
    life_ = std::move(life);
}

// Every caller already holds mutex_.
bool Effected::deadLocked() const { return life_ && life_->dead.load(); }

bool Effected::ConsumeStatus(zarn::collision::Label effectType, double factor) {
    // A factor of 65 moves the gradient by 0.0065 when the offer is taken.
    const double x = factor * kIntakeScale;
    bool taken = false;
    {
        std::lock_guard lock(mutex_);
        auto& [m, o, s] = gradients_;
        double chance = 0;
        double* gradient = nullptr;
        double change = x;
        switch (effectType) {
            case class_::LabelBind:
                // Binding an already stunned actor, or putting a sleeper to sleep, is refused
                // before any draw.
                if (on_[Index(Status::Stunned)]) return false;
                chance = kBaseChance;
                gradient = &s;
                break;
            case class_::LabelSleep:
                if (on_[Index(Status::Slept)]) return false;
                chance = kBaseChance;
                gradient = &s;
                change = -x;
                break;
            case class_::LabelWater:
                // With moisture and oil both 0 the chance is 0.05 x 8 = 0.4; at m + o = 1 it falls
                // to 0.05.
                chance = kBaseChance * (8 - 7 * (m + o));
                gradient = &m;
                break;
            case class_::LabelOil:
                chance = kBaseChance * (8 - 7 * (m - o));
                gradient = &o;
                break;
            // At m = o = 0 the chance is 0.4; at m = -1, o = 0 it is 0.05 x 1 = 0.05.
            case class_::LabelFire:
                chance = kBaseChance * (8 + 7 * (m + o));
                gradient = &m;
                change = -x;
                break;
            case class_::LabelSorvik:
                chance = kBaseChance * (8 - 7 * (o - m));
                gradient = &o;
                change = -x;
                break;
            default:
                return false;
        }
        // This check comes after the switch, so an unknown label or an already held stun status is
        // refused before the latch is read. No refusal draws a number.
        if (deadLocked()) return false;
        if (!random_) {
            zarn::dlog::Error("a status record without a random source refused label", effectType);
            return false;
        }
        // One draw per offer that got this far. The gradient changes only when the offer is taken
        // and is not clamped here; Step caps it at 1 from above.
        taken = random_->Float64() < chance;
        if (taken) *gradient += change;
    }
    // Logged after the lock is released.
    zarn::dlog::Verb("We were hit with particle of", effectType, "and it was consumed:", taken);
    return taken;
}

FrameStep Effected::Step() {
    FrameStep out;
    std::lock_guard lock(mutex_);
    // A dead record does not react, decay or switch: it reports its frozen gradients with no
    // changes and no damage.
    if (deadLocked()) {
        out.gradients = gradients_;
        return out;
    }
    auto& [m, o, s] = gradients_;
    const auto on = [&](Status st) { return on_[Index(st)]; };
    // The reactions read last frame's flags, before this frame's switching below. Oiled and
    // burning at m = -0.6, o = 0.7 turns m into -0.6 - 0.07 = -0.67 and o into 0.63.
    if (on(Status::Oiled) && on(Status::OnFire)) {
        m = m - o * (1 - OIL_CONVERSION);
        o = o * OIL_CONVERSION;
    }
    if (on(Status::Wet) && on(Status::Sorviked)) {
        o = o - m * (1 - WATER_CONVERSION);
        m = m * WATER_CONVERSION;
    }
    // Stun moves toward 0, so a sleeper's negative stun reaches the 0.3 stop sooner.
    if (on(Status::Slept) && (on(Status::Sorviked) || on(Status::OnFire))) s = s * SLEEP_CONVERSION;
    // Decay comes first, then the cap. The cap is only from above, so the negative sides are not
    // bounded here.
    for (double* g : {&m, &o, &s}) {
        *g *= kDecay;
        if (*g > 1) *g = 1;
    }
    for (const Rule& rule : kRules) {
        bool& flag = on_[Index(rule.status)];
        const double g = rule.sign * (gradients_.*rule.gradient);
        if (g > rule.start && !flag) {
            flag = true;
            out.changes.push_back({rule.status, true});
        } else if (flag && g < rule.stop) {
            flag = false;
            out.changes.push_back({rule.status, false});
        }
    }
    // The sorvik chemical wins when both statuses hold. Damage is the truncation of 4 x -o: o =
    // -0.7 gives 2. For fire, m = -0.45 gives trunc(0.9) = 0, which is still reported.
    if (on(Status::Sorviked)) {
        out.damage = Truncate(-4 * o);
    } else if (on(Status::OnFire)) {
        out.damage = Truncate(-2 * m);
    }
    out.gradients = gradients_;
    return out;
}

bool Effected::Has(Status s) const {
    std::lock_guard lock(mutex_);
    return on_[Index(s)];
}

Gradients Effected::GetGradients() const {
    std::lock_guard lock(mutex_);
    return gradients_;
}

void Effected::SetGradients(Gradients g) {
    std::lock_guard lock(mutex_);
    // A dead record ignores writes, so its reported gradients stay as they were at death.
    if (deadLocked()) return;
    gradients_ = g;
}

void Effected::ScaleGradients(double moisture, double oil, double stun) {
    std::lock_guard lock(mutex_);
    if (deadLocked()) return;
    gradients_.moisture *= moisture;
    gradients_.oil *= oil;
    gradients_.stun *= stun;
}

std::shared_ptr<zarn::render::Compound> Effected::Animation() const {
    std::lock_guard lock(mutex_);
    return animation_;
}

}  // namespace characters
