/*
 * Holds each item kind's parameter bounds and turns a goody's parameters into a value or a
 * firearm. A static table of plain bounds is converted once into shared F vectors, and Goody::min
 * and max return references into that table. Parameters are read by position: usable kinds,
 * damage, delay, spread, ammunition per shot and an optional range. NewGoody draws a kind and its
 * parameters between those bounds, MakeGoody builds one as given, and Clone gives a goody fresh
 * cells.
 */
#include "structure/goody.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace structure {

namespace {

struct KindBounds {
    std::vector<double> min;
    std::vector<double> max;
};

// One row per typ in GoodyKind order. Each row's min and max have the same length, and that length
// is the kind's parameter count.
const std::array<KindBounds, GoodyKinds>& kindTable() {
    static const std::array<KindBounds, GoodyKinds> table{{
        {{0}, {1}},
        {{0}, {1}},
        {{0}, {1}},
        {{0}, {1}},
        {{0}, {5}},
        // kinds, damage, delay, spread, ammunition per shot (, range)
        {{1, 1, 10, 1, 1}, {6, 21, 40, 20, 40}},
        {{1, 1, 1, 1, 1}, {6, 10, 50, 40, 20}},
        {{1, 1, 1, 10, 1, 75}, {6, 5, 6, 85, 50, 500}},
    }};
    return table;
}

// The bounds as shared vectors, made once per kind.
struct SharedBounds {
    brellix::env::F min;
    brellix::env::F max;
};

// Every kind's bounds, made once, and last the empty bounds of an unknown
// kind: one table behind one guard, since the chooser asks for bounds in
// every parameter mutation.
const std::array<SharedBounds, GoodyKinds + 1>& sharedBounds() {
    // The lambda runs once, at the first call. The slot at GoodyKinds is never filled and keeps
    // default bounds.
    static const std::array<SharedBounds, GoodyKinds + 1> bounds = [] {
        std::array<SharedBounds, GoodyKinds + 1> out;
        for (std::size_t k = 0; k < GoodyKinds; ++k) {
            const KindBounds& kb = kindTable()[k];
            out[k].min = brellix::env::NewF(kb.min.size(), 0);
            out[k].max = brellix::env::NewF(kb.max.size(), 0);
            for (std::size_t i = 0; i < kb.min.size(); ++i) {
                out[k].min[i] = kb.min[i];
                out[k].max[i] = kb.max[i];
            }
        }
        return out;
    }();
    return bounds;
}

bool isFirearm(int typ) { return typ >= GoodyPistol && typ <= GoodySprayer; }

// A missing position reads as 0. Values truncate toward zero, so 3.7 reads as 3.
int part(const brellix::env::F& v, std::size_t i) { return i < v.size() ? static_cast<int>(v[i]) : 0; }

// Any typ outside 0..GoodyKinds-1 maps to the extra slot at index GoodyKinds.
const SharedBounds& boundsOf(int typ) {
    return sharedBounds()[typ >= 0 && typ < GoodyKinds ? static_cast<std::size_t>(typ) : GoodyKinds];
}

}  // namespace

const brellix::env::F& Goody::min() const { return boundsOf(typ).min; }
const brellix::env::F& Goody::max() const { return boundsOf(typ).max; }

double Goody::FirearmRate() const {
    if (!isFirearm(typ)) return 0;
    // The value of createFirearm's weapon, without building one.
    const int range = vars.size() > 5 ? part(vars, 5) : 0;
    return tools::firearms::FirearmValue(part(vars, 1), part(vars, 3), part(vars, 2), part(vars, 4), range,
                                         static_cast<double>(std::max(part(vars, 0), 0)));
}

tools::firearms::Firearm Goody::createFirearm(tools::firearms::Firearm f) const {
    auto kinds = std::make_shared<std::map<class_::Label, bool>>();
    // Kinds 0 to n-1 are enabled, where n is the integer part of the first parameter. n below 1
    // enables none.
    for (int k = 0; k < part(vars, 0); ++k) (*kinds)[k] = true;
    f.AmmoTypes = std::move(kinds);
    f.Damage = part(vars, 1);
    f.Delay = part(vars, 2);
    f.Spread = part(vars, 3);
    f.AmmoPerShot = part(vars, 4);
    f.Volume = 3;
    if (vars.size() > 5) f.Range = part(vars, 5);
    return f;
}

Goody Goody::Clone() const {
    Goody g = *this;
    // A plain copy shares vars' cells; cloning vars gives the copy cells of its own.
    g.vars = vars.Clone();
    return g;
}

Goody NewGoody(zarn::rng::Source& source) {
    Goody g;
    // The kind is uniform over all 8. The parameter count comes from that kind's bounds, and each
    // parameter is drawn between them.
    g.typ = static_cast<int>(source.Intn(GoodyKinds));
    g.vars = brellix::env::NewF(g.min().size(), 0);
    g.vars.Randomize(g.min(), g.max(), source);
    return g;
}

Goody MakeGoody(int typ, const std::vector<double>& vars) {
    Goody g;
    g.typ = typ;
    // The parameter count comes from the input, not from the kind's bounds.
    g.vars = brellix::env::NewF(vars.size(), 0);
    for (std::size_t i = 0; i < vars.size(); ++i) g.vars[i] = vars[i];
    return g;
}

}  // namespace structure
