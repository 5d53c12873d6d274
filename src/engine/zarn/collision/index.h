#pragma once

#include <memory>
#include <shared_mutex>
#include <vector>

#include "rtree/rtree.h"
#include "zarn/collision/space.h"
#include "zarn/rwlock.h"

namespace zarn::collision {

// An R-tree of spaces behind its own lock: the collision tree and the mouse
// index are one each. Changes take the lock for writing, searches for
// reading, so searches run side by side and none sees a space half-moved.
// Under the lock only the scene epoch, the logger and the engine's own
// visitors (Visit) run; Search copies its results out before any caller code
// runs.
//
// A space made in an earlier scene, or owned by an identifier of an earlier
// entity table, is refused (logged at VERBOSE): tasks of an ended scene that
// wake late must not fill the new scene's tree.
class Index {
public:
    Index() = default;
    Index(const Index&) = delete;
    Index& operator=(const Index&) = delete;

    // An empty tree in place of the current one.
    void Reset();

    // Stores s once more (a space added twice is stored twice). No space,
    // or one of an ended scene, is ignored.
    void Add(const Space& s);
    // Removes one stored copy; absent spaces are ignored.
    void Remove(const Space& s);
    // Takes s out, gives it the box and puts it in again, in one step; a
    // space that was not stored is stored afterwards.
    void Update(const rtree::Rect& box, const Space& s);
    // The same with a new label in place of a new box.
    void Relabel(const Space& s, Label l);

    // A space met by Visit: its record is read in place, and Keep makes a
    // handle only for the spaces a visitor wants to hold on to.
    class Found {
    public:
        explicit Found(const std::shared_ptr<rtree::Spatial>& obj) : obj_(obj) {}

        // Only spaces ever enter an index.
        const detail::SpaceData& Data() const { return static_cast<const detail::SpaceData&>(*obj_); }
        Space Keep() const { return Space(std::static_pointer_cast<detail::SpaceData>(obj_)); }

    private:
        const std::shared_ptr<rtree::Spatial>& obj_;
    };

    // Every stored space whose box overlaps box (touching is not
    // overlapping), in tree order.
    std::vector<Space> Search(const rtree::Rect& box) const;

    // Calls visit(const Found&) with each space Search would list, in the
    // same order, until visit returns false. It runs under the read lock, so
    // it must be short, must not block and must not call into any index (a
    // writer waiting for the lock would leave it waiting for itself).
    template <class Visitor>
    void Visit(const rtree::Rect& box, Visitor&& visit) const {
        std::shared_lock lock(lock_);
        tree_.Search(box, [&](const std::shared_ptr<rtree::Spatial>& obj) { return static_cast<bool>(visit(Found(obj))); });
    }

    // Calls read(const rtree::Rtree&) once, under one read lock, for work
    // that asks the tree many questions in a row (a ray's probes): one lock
    // for all of them, and none taken or given back between two. read is
    // held to the rules of Visit.
    template <class Read>
    void ReadTree(Read&& read) const {
        std::shared_lock lock(lock_);
        read(static_cast<const rtree::Rtree&>(tree_));
    }

    int Size() const;

private:
    // With the write lock held: the epoch is checked there so that a scene
    // end cannot slip in between the check and the insert.
    bool admit(const Space& s) const;

    mutable WriterPreferringMutex lock_;
    rtree::Rtree tree_;
};

}  // namespace zarn::collision
