/*
 * Builds the options every generator kind accepts. Each closure edits the base parameters through
 * BaseGenerator::Edit, which holds its lock. Pos is the exception: it writes the shared position
 * cells instead. Range options and Layer refuse a null value with an error and keep the old one.
 */
#include "zarn/render/particle/options.h"

#include <utility>

#include "zarn/dlog/dlog.h"

namespace zarn::render::particle {

namespace {

// A missing range would leave the source nothing to poll: refuse it.
template <class Range>
Option SetRange(const char* name, Range r, Range BaseParams::*field) {
    // The null check runs when the option is applied, not when it is made, so a null range still
    // yields an option that only logs.
    return [name, r = std::move(r), field](Generator& g) {
        if (!r) {
            dlog::Error("particle option", name, "given no range; it stays");
            return;
        }
        // Writes through a member pointer, so one helper serves every range field.
        g.GetBaseGenerator().Edit([&](BaseParams& p) { p.*field = r; });
    };
}

Option SetVector(double x, double y, physics::Vector BaseParams::*field) {
    return [x, y, field](Generator& g) {
        // Each application builds a fresh vector from x and y.
        g.GetBaseGenerator().Edit([&](BaseParams& p) { p.*field = physics::NewVector(x, y); });
    };
}

}  // namespace

Option NewPerFrame(floatrange::RangePtr r) { return SetRange("NewPerFrame", std::move(r), &BaseParams::NewPerFrame); }

Option Pos(double x, double y) {
    // Writes into the current position cells rather than replacing the vector, so whatever shares
    // them moves too.
    return [x, y](Generator& g) { g.SetPos(x, y); };
}

Option LifeSpan(floatrange::RangePtr r) { return SetRange("LifeSpan", std::move(r), &BaseParams::LifeSpan); }
Option Angle(floatrange::RangePtr r) { return SetRange("Angle", std::move(r), &BaseParams::Angle); }
Option Speed(floatrange::RangePtr r) { return SetRange("Speed", std::move(r), &BaseParams::Speed); }
Option Spread(double x, double y) { return SetVector(x, y, &BaseParams::Spread); }
Option Duration(intrange::RangePtr r) { return SetRange("Duration", std::move(r), &BaseParams::Duration); }
Option Gravity(double x, double y) { return SetVector(x, y, &BaseParams::Gravity); }
Option SpeedDecay(double x, double y) { return SetVector(x, y, &BaseParams::SpeedDecay); }

Option End(EndFn fn) {
    // An empty function is not refused: it replaces any end function set before.
    return [fn = std::move(fn)](Generator& g) { g.GetBaseGenerator().Edit([&](BaseParams& p) { p.EndFunc = fn; }); };
}

Option Layer(LayerFn fn) {
    return [fn = std::move(fn)](Generator& g) {
        if (!fn) {
            dlog::Error("particle option Layer given no function; it stays");
            return;
        }
        g.GetBaseGenerator().Edit([&](BaseParams& p) { p.LayerFunc = fn; });
    };
}

Option Seed(std::uint64_t seed) {
    // No option in this file clears a seed once it is set.
    return [seed](Generator& g) { g.GetBaseGenerator().Edit([&](BaseParams& p) { p.Seed = seed; }); };
}

}  // namespace zarn::render::particle
