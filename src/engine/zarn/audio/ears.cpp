/*
 * Works out a listener's pan and volume for a positioned sound, and keeps a font's current ears
 * behind a lock. Pan and volume read the listener's shared cells, with a missing cell counting as
 * 0. EarsSlot hands out and replaces its shared pointer whole under its mutex, so a reader always
 * gets one complete set of ears.
 */
#include "zarn/audio/ears.h"

#include <cmath>
#include <utility>

#include "zarn/dlog/dlog.h"

namespace zarn::audio {
namespace {

double Read(const physics::Cell& cell) { return cell ? cell->load() : 0.0; }

}  // namespace

int Ears::CalculatePan(double x) const {
    double listener = Read(X);
    // With PanWidth 640, listener 100 and x 420, p = 320 * 15.625 = 5000. A zero width away from
    // the listener gives ±infinity, which the clamps turn into ±10000.
    double p = (x - listener) * (10000 / PanWidth);
    // A zero width gives 0 * infinity right at the listener: centred.
    if (std::isnan(p)) p = 0;
    if (p < -10000) return -10000;
    if (p > 10000) return 10000;
    dlog::Verb("Pan", listener, x, p);
    return static_cast<int>(p);
}

double Ears::CalculateVolume(const physics::Vector& position) const {
    // Missing cells become fresh zero cells, so the distance is measured from the origin.
    physics::Vector listener(X ? X : physics::NewCell(0), Y ? Y : physics::NewCell(0));
    double d = listener.Distance(position);
    dlog::Verb("Vector Distance:", d, listener, position);
    // With SilenceRadius 1440 and d 360, s = 1080 / 1440 = 0.75. A radius of 0 or less always
    // gives silence.
    double s = SilenceRadius > 0 ? (SilenceRadius - d) / SilenceRadius : 0.0;
    // Past the radius s is negative. The negated test also turns NaN into 0.
    if (!(s > 0)) s = 0;
    dlog::Verb("Silence scale", s, SilenceRadius, d);
    return s;
}

EarsSlot& EarsSlot::operator=(const EarsSlot& other) {
    auto ears = other.Shared();  // not under both locks: a slot may be given itself
    std::lock_guard lock(mutex_);
    ears_ = std::move(ears);
    return *this;
}

std::shared_ptr<const Ears> EarsSlot::Get() const { return Shared(); }

std::shared_ptr<Ears> EarsSlot::Shared() const {
    std::lock_guard lock(mutex_);
    return ears_;
}

}  // namespace zarn::audio
