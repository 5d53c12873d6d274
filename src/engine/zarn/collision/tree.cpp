/*
 * Keeps one process-wide Index, created on first use, and forwards each collision call to it. A
 * no-space handle gives a no-op or an empty result.
 */
#include "zarn/collision/tree.h"

#include "zarn/collision/rect.h"

namespace zarn::collision {

Index& Tree() {
    // Never destroyed: tasks may still query it while the process ends.
    static auto* tree = new Index;
    return *tree;
}

void Clear() { Tree().Reset(); }

void UpdateSpace(double x, double y, double w, double h, const Space& s) {
    if (!s) return;
    Tree().Update(NewRect(x, y, w, h), s);
}

void UpdateLabel(const Space& s, Label l) { Tree().Relabel(s, l); }

std::vector<Space> Hits(const Space& sp) {
    if (!sp) return {};
    return Tree().Search(sp.Bounds());
}

Space HitLabel(const Space& sp, std::span<const Label> labels) {
    if (!sp) return Space();
    Space hit;
    Tree().Visit(sp.Bounds(), [&](const Index::Found& found) {
        const detail::SpaceData& d = found.Data();
        // Skips sp by record address and skips any label not listed, returning true to go on.
        // Returning false ends the walk at the first match.
        if (&d == sp.Data().get() || !OneOf(labels, d.label.load())) return true;
        hit = found.Keep();
        return false;
    });
    return hit;
}

}  // namespace zarn::collision
