#pragma once

#include <vector>

#include "rtree/rtree.h"
#include "zarn/collision/space.h"
#include "zarn/rwlock.h"

namespace zarn::collision {

// An R-tree of spaces behind its own lock: the collision tree and the mouse
// index are one each. Changes take the lock for writing, searches for
// reading, so searches run side by side and none sees a space half-moved.
// Under the lock only the scene epoch and the logger are consulted, and
// results are copied out before any caller code runs.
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

    // Every stored space whose box overlaps box (touching is not
    // overlapping), in tree order.
    std::vector<Space> Search(const rtree::Rect& box) const;
    int Size() const;

private:
    // With the write lock held: the epoch is checked there so that a scene
    // end cannot slip in between the check and the insert.
    bool admit(const Space& s) const;

    mutable WriterPreferringMutex lock_;
    rtree::Rtree tree_;
};

}  // namespace zarn::collision
