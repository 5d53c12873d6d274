#include "zarn/mouse/index.h"

#include "zarn/collision/rect.h"
#include "zarn/dlog/dlog.h"

namespace zarn::mouse {

collision::Index& Index() {
    // Never destroyed: the input task may still route while the process ends.
    static auto* index = new collision::Index;
    return *index;
}

void Init() {
    dlog::Verb("Mouse init started");
    Index().Reset();
    dlog::Verb("Mouse init done");
}

void Clear() {
    dlog::Verb("Mouse clear started ");
    Init();
    dlog::Verb("Mouse clear done");
}

void Add(const collision::Space& space) { Index().Add(space); }

void Remove(const collision::Space& space) { Index().Remove(space); }

void UpdateSpace(double x, double y, double w, double h, const collision::Space& space) {
    if (!space) return;
    Index().Update(collision::NewRect(x, y, w, h), space);
}

std::vector<collision::Space> Hits(const collision::Space& space) {
    if (!space) return {};
    return Index().Search(space.Bounds());
}

void Propagate(const std::string& eventName, const mouse::Event& event) {
    const rtree::Rect pointer = collision::NewRect(event.X, event.Y, 0.01, 0.01);
    for (const collision::Space& s : Index().Search(pointer)) {
        // A box without an owner has nobody to tell; the global caller's
        // handlers are not its owner.
        if (s.GetCID().IsGlobal()) continue;
        s.GetCID().Trigger(eventName, event);
    }
}

}  // namespace zarn::mouse
