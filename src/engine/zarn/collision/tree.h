#pragma once

#include <array>
#include <concepts>
#include <span>
#include <vector>

#include "zarn/collision/index.h"
#include "zarn/collision/space.h"

// The collision tree: every solid, trigger, pickup and body of the running
// scene. It exists from the first use and is replaced by an empty one at
// every scene end (Clear). Every call here is safe from any task.
namespace zarn::collision {

// The collision tree itself, for the services built on it.
Index& Tree();

// An empty tree in place of the current one; the scene loop calls it at
// every scene end, after the scene epoch has moved on.
void Clear();

// Inserts each space in order; no-space values and spaces of an ended scene
// are skipped. A space added twice is stored twice.
template <std::convertible_to<const Space&>... Spaces>
void Add(const Spaces&... sps) {
    (Tree().Add(static_cast<const Space&>(sps)), ...);
}

// Deletes each space; those not in the tree are skipped.
template <std::convertible_to<const Space&>... Spaces>
void Remove(const Spaces&... sps) {
    (Tree().Remove(static_cast<const Space&>(sps)), ...);
}

// Moves and resizes s in the tree (inserting it when it was not there). The
// box is made first, so a width or height that is not positive is fatal.
void UpdateSpace(double x, double y, double w, double h, const Space& s);

// Takes s out, sets its label and inserts it again.
void UpdateLabel(const Space& s, Label l);

// Every space of the tree that overlaps sp, in tree order; sp itself when
// it is in the tree.
std::vector<Space> Hits(const Space& sp);

// The first space in tree order, other than sp, that overlaps sp and has
// one of the labels; no space when there is none.
Space HitLabel(const Space& sp, std::span<const Label> labels);

template <std::convertible_to<Label>... Labels>
Space HitLabel(const Space& sp, Labels... labels) {
    const std::array<Label, sizeof...(Labels)> ls{static_cast<Label>(labels)...};
    return HitLabel(sp, std::span<const Label>(ls));
}

}  // namespace zarn::collision
