/*
 * Keeps one process-wide collision index that spaces are placed into by rectangle, relabelled in
 * and searched by bounds; HitLabel returns the first other hit whose label is listed, or else an
 * empty Space.
 */
#include "zarn/collision/tree.h"

#include <algorithm>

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
    for (const Space& hit : Hits(sp)) {
        // A space can be among its own hits, so it is skipped.
        if (hit == sp) continue;
        if (std::find(labels.begin(), labels.end(), hit.GetLabel()) != labels.end()) return hit;
    }
    return Space();
}

}  // namespace zarn::collision
