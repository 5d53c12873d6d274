#include "zarn/collision/index.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/event/entity.h"

namespace zarn::collision {

namespace {

// Why s may not enter a tree of the current scene; nothing when it may.
const char* Refusal(const Space& s) {
    if (s.GetEpoch() != SceneEpoch()) return "made in an ended scene";
    if (event::IsStale(s.GetCID())) return "owned by an identifier of an ended scene";
    return nullptr;
}

}  // namespace

bool Index::admit(const Space& s) const {
    if (const char* why = Refusal(s)) {
        dlog::Verb("ignoring space", s, why);
        return false;
    }
    return true;
}

void Index::Reset() {
    rtree::Rtree old = rtree::NewRtree();
    {
        std::unique_lock lock(lock_);
        std::swap(old, tree_);
    }
    // The old spaces are let go here, outside the lock.
}

void Index::Add(const Space& s) {
    if (!s) return;
    std::unique_lock lock(lock_);
    if (admit(s)) tree_.Insert(s.Data());
}

void Index::Remove(const Space& s) {
    if (!s) return;
    std::unique_lock lock(lock_);
    tree_.Delete(*s.Data());
}

void Index::Update(const rtree::Rect& box, const Space& s) {
    if (!s) return;
    std::unique_lock lock(lock_);
    if (!admit(s)) return;
    tree_.Delete(*s.Data());
    s.Data()->SetLocation(box);
    tree_.Insert(s.Data());
}

void Index::Relabel(const Space& s, Label l) {
    if (!s) return;
    std::unique_lock lock(lock_);
    if (!admit(s)) return;
    tree_.Delete(*s.Data());
    s.Data()->label.store(l);
    tree_.Insert(s.Data());
}

std::vector<Space> Index::Search(const rtree::Rect& box) const {
    // The hits are gathered first, so the list is allocated once at its final
    // size; the gathering list is the thread's own and keeps its room.
    thread_local std::vector<const std::shared_ptr<rtree::Spatial>*> hits;
    hits.clear();
    std::vector<Space> spaces;
    std::shared_lock lock(lock_);
    tree_.Search(box, [&](const std::shared_ptr<rtree::Spatial>& obj) {
        hits.push_back(&obj);
        return true;
    });
    spaces.reserve(hits.size());
    for (const auto* obj : hits) spaces.push_back(Found(*obj).Keep());
    return spaces;
}

int Index::Size() const {
    std::shared_lock lock(lock_);
    return tree_.Size();
}

}  // namespace zarn::collision
