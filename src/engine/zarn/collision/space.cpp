/*
 * Each space is a shared record holding its box, label, owner, kind and scene epoch, and a Space
 * handle reads that record. The box sits behind the record's mutex: Location and SetLocation copy
 * it under the lock, while the Bounds override hands the tree a bare reference for use under the
 * tree's own lock. Each handle query copies the box once through Space::Bounds. Every factory goes
 * through Make and NewRect, so a size that is not positive ends the process.
 */
#include "zarn/collision/space.h"

#include <cstdio>
#include <ostream>

#include "zarn/collision/rect.h"
#include "zarn/collision/tree.h"

namespace zarn::collision {

namespace detail {

// The epoch is read once here, so the space stays tied to the scene that was running when it was
// made.
SpaceData::SpaceData(const rtree::Rect& location, Label l, event::CID c, int t)
    : label(l), cid(c), type(t), epoch(SceneEpoch()), location_(location) {}

rtree::Rect SpaceData::Location() const {
    std::lock_guard lock(mutex_);
    return location_;
}

void SpaceData::SetLocation(const rtree::Rect& location) {
    std::lock_guard lock(mutex_);
    location_ = location;
}

rtree::Rect SpaceData::MoveTo(double x, double y) {
    std::lock_guard lock(mutex_);
    // Width, height and depth come from the old corners: a box from (0,0,0) to (16,8,1) moved to
    // (4,5) asks for corner (4,5,0) with size 16 x 8 x 1.
    const auto moved =
        rtree::NewRect({x, y, location_.p[2]}, {location_.q[0] - location_.p[0], location_.q[1] - location_.p[1],
                                                location_.q[2] - location_.p[2]});
    if (moved) location_ = *moved;
    return location_;
}

}  // namespace detail

namespace {

// One axis of Overlap: s from sMin to sMax against o from oMin to oMax.
double AxisOverlap(double sMin, double sMax, double oMin, double oMax) {
    // For s 10..20 against o 5..15, s starts inside o, which gives 10 - 15 = -5. For s 0..10
    // against o 5..15, the result is 10 - 5 = 5.
    if (sMin > oMin) return oMax > sMin ? sMin - oMax : 0;
    return sMax > oMin ? sMax - oMin : 0;
}

Space Make(double x, double y, double w, double h, Label l, event::CID cid, int type) {
    return Space(std::make_shared<detail::SpaceData>(NewRect(x, y, w, h), l, cid, type));
}

}  // namespace

rtree::Rect Space::Bounds() const { return data_ ? data_->Location() : rtree::Rect{}; }
double Space::GetX() const { return Bounds().p[0]; }
double Space::GetY() const { return Bounds().p[1]; }

double Space::GetW() const {
    const rtree::Rect r = Bounds();
    return r.q[0] - r.p[0];
}

double Space::GetH() const {
    const rtree::Rect r = Bounds();
    return r.q[1] - r.p[1];
}

Label Space::GetLabel() const { return data_ ? data_->label.load() : LabelUnassigned; }
event::CID Space::GetCID() const { return data_ ? data_->cid : event::CID(); }
int Space::GetType() const { return data_ ? data_->type : 0; }
Epoch Space::GetEpoch() const { return data_ ? data_->epoch : 0; }

bool Space::Contains(const Space& other) const {
    const rtree::Rect s = Bounds();
    const rtree::Rect o = other.Bounds();
    return s.p[0] <= o.p[0] && o.q[0] <= s.q[0] && s.p[1] <= o.p[1] && o.q[1] <= s.q[1];
}

std::pair<double, double> Space::Overlap(const Space& other) const {
    const rtree::Rect s = Bounds();
    const rtree::Rect o = other.Bounds();
    return {AxisOverlap(s.p[0], s.q[0], o.p[0], o.q[0]), AxisOverlap(s.p[1], s.q[1], o.p[1], o.q[1])};
}

physics::Vector Space::OverlapVector(const Space& other) const {
    const auto [xOver, yOver] = Overlap(other);
    // An overlap of (5, -3) gives the vector (-5, 3).
    return physics::NewVector(-xOver, -yOver);
}

void Space::UpdateLabel(Label l) const { collision::UpdateLabel(*this, l); }

std::string Space::String() const {
    const rtree::Rect r = Bounds();
    const double values[] = {r.p[0], r.p[1], r.q[0] - r.p[0], r.q[1] - r.p[1]};
    std::string text;
    char buffer[64];
    for (double v : values) {
        // Each value is narrowed to float first, so the text shows the float's rounding.
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(static_cast<float>(v)));
        if (!text.empty()) text += ',';
        text += buffer;
    }
    return text;
}

std::ostream& operator<<(std::ostream& os, const Space& s) { return os << s.String(); }

Space NewLabeledSpace(double x, double y, double w, double h, Label l) {
    return Make(x, y, w, h, l, event::CID(), 0);
}

Space NewUnassignedSpace(double x, double y, double w, double h) {
    return NewLabeledSpace(x, y, w, h, LabelUnassigned);
}

Space NewFullSpace(double x, double y, double w, double h, Label l, event::CID cID) {
    return Make(x, y, w, h, l, cID, 1);
}

Space NewSpace(double x, double y, double w, double h, event::CID cID) {
    return NewFullSpace(x, y, w, h, LabelUnassigned, cID);
}

}  // namespace zarn::collision
