#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "rtree/rect.h"
#include "rtree/spatial.h"
#include "zarn/collision/label.h"
#include "zarn/epoch.h"
#include "zarn/event/cid.h"
#include "zarn/physics/vector.h"

// A labelled box that the collision tree (or the mouse index) can hold.
//
//   Space wall = NewLabeledSpace(64, 32, 16, 16, wallLabel);
//   Add(wall);
//   UpdateSpace(80, 32, 16, 16, wall);   // moves it inside the tree
namespace zarn::collision {

namespace detail {

// What a Space handle refers to. The tree reads the box through Bounds()
// while it holds its index's lock; the box only changes while that lock is
// held for writing, and also under the record's own mutex so that readers
// outside the tree take that one instead. A space therefore belongs to one
// index at a time: moving it in another would change its box under the
// first index's feet.
class SpaceData final : public rtree::Spatial {
public:
    SpaceData(const rtree::Rect& location, Label label, event::CID cid, int type);

    const rtree::Rect& Bounds() const override { return location_; }

    rtree::Rect Location() const;
    // Only with the owning index's write lock held.
    void SetLocation(const rtree::Rect& location);
    // The box of the same size with its corner at (x, y), under the same
    // rule. A box whose size was lost (moved so far out that its width or
    // height no longer shows) stays where it is. The box it ends with comes
    // back, so a caller that goes on to search with it needs no second lock.
    rtree::Rect MoveTo(double x, double y);

    std::atomic<Label> label;
    const event::CID cid;
    const int type;
    // The scene the space was made in; it may enter no later scene's tree.
    const Epoch epoch;

private:
    mutable std::mutex mutex_;
    rtree::Rect location_;
};

}  // namespace detail

// A handle: copies refer to the same space, and spaces compare by identity.
// The default value is "no space"; reads of it give zeros.
class Space {
public:
    Space() = default;
    explicit Space(std::shared_ptr<detail::SpaceData> data) : data_(std::move(data)) {}

    explicit operator bool() const { return data_ != nullptr; }
    friend bool operator==(const Space& a, const Space& b) { return a.data_ == b.data_; }

    // A copy of the box: from (x, y, 0) to (x + w, y + h, 1).
    rtree::Rect Bounds() const;
    double GetX() const;
    double GetY() const;
    double GetW() const;
    double GetH() const;

    Label GetLabel() const;
    // The owning entity; the global caller (0) for none.
    event::CID GetCID() const;
    // 0 when made with a label only, 1 when made for an entity.
    int GetType() const;
    Epoch GetEpoch() const;

    // other lies wholly inside this space; shared borders count as inside.
    bool Contains(const Space& other) const;
    // The signed overlap on each axis, each axis on its own: positive when
    // this space reaches into other from the low side, negative from the
    // high side, 0 when they do not overlap on that axis.
    std::pair<double, double> Overlap(const Space& other) const;
    // (-xOver, -yOver): the push that takes this space out of other.
    physics::Vector OverlapVector(const Space& other) const;

    // Takes the space out of the collision tree, relabels it and puts it
    // back, so it is in the tree afterwards in any case.
    void UpdateLabel(Label l) const;

    // "x,y,w,h", two decimals each.
    std::string String() const;

    const std::shared_ptr<detail::SpaceData>& Data() const { return data_; }

private:
    std::shared_ptr<detail::SpaceData> data_;
};

std::ostream& operator<<(std::ostream& os, const Space& s);

// None of these puts the space into a tree. A width or height that is not
// positive ends the process (see NewRect).
Space NewLabeledSpace(double x, double y, double w, double h, Label l);
Space NewUnassignedSpace(double x, double y, double w, double h);
Space NewFullSpace(double x, double y, double w, double h, Label l, event::CID cID);
Space NewSpace(double x, double y, double w, double h, event::CID cID);

}  // namespace zarn::collision

template <>
struct std::hash<zarn::collision::Space> {
    std::size_t operator()(const zarn::collision::Space& s) const noexcept {
        return std::hash<const void*>()(s.Data().get());
    }
};
