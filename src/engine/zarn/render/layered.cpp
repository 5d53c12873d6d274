/*
 * Implements LayeredPoint, whose position lives in a vector record guarded by vecMutex_, while its
 * layer and revision count are atomics. Readers and SetPos hold the lock for each access. ShiftX
 * and ShiftY add atomically to the cells the record refers to, so holders of a copied record see
 * the move. SetVec swaps in a whole new record and then bumps the revision so that such holders
 * copy again.
 */
#include "zarn/render/layered.h"

#include <cstdio>
#include <ostream>
#include <utility>

namespace zarn::render {

std::ostream& operator<<(std::ostream& os, const Renderable& r) {
    return os << r.String();
}

LayeredPoint::LayeredPoint(physics::Vector v, int layer) : layered_(layer), vec_(std::move(v)) {}

LayeredPoint::LayeredPoint(double x, double y, int layer) : LayeredPoint(physics::NewVector(x, y), layer) {}

double LayeredPoint::GetX() const {
    std::lock_guard lock(vecMutex_);
    return vec_.X();
}

double LayeredPoint::GetY() const {
    std::lock_guard lock(vecMutex_);
    return vec_.Y();
}

std::pair<double, double> LayeredPoint::XY() const {
    std::lock_guard lock(vecMutex_);
    return {vec_.X(), vec_.Y()};
}

PixelBox LayeredPoint::Box() const {
    PixelBox box;
    {
        std::lock_guard lock(vecMutex_);
        box.x = ToPixel(vec_.X());
        box.y = ToPixel(vec_.Y());
    }
    // GetDims runs after the lock is released, so position and size are not read as one snapshot.
    box.dims = GetDims();
    return box;
}

void LayeredPoint::SetPos(double x, double y) {
    std::lock_guard lock(vecMutex_);
    vec_.SetPos(x, y);
}

void LayeredPoint::ShiftX(double d) {
    std::lock_guard lock(vecMutex_);
    // No Revise here: the record itself is unchanged, only its shared cell moves; a record without
    // an x cell ignores the shift.
    if (vec_.XCell()) vec_.XCell()->fetch_add(d);
}

void LayeredPoint::ShiftY(double d) {
    std::lock_guard lock(vecMutex_);
    if (vec_.YCell()) vec_.YCell()->fetch_add(d);
}

std::string LayeredPoint::String() const {
    // Single precision, as the positions were always shown.
    char text[128];
    std::snprintf(text, sizeof text, "X(): %.2f, Y(): %.2f, L: %d", static_cast<double>(static_cast<float>(GetX())),
                  static_cast<double>(static_cast<float>(GetY())), GetLayer());
    return text;
}

physics::Vector LayeredPoint::Vec() const {
    std::lock_guard lock(vecMutex_);
    return vec_;
}

void LayeredPoint::SetVec(physics::Vector v) {
    std::lock_guard lock(vecMutex_);
    vec_ = std::move(v);
    // The count moves only once the new record is in place and still under the lock, so a reader
    // that sees the new count and then calls Vec gets the new record.
    Revise();
}

std::shared_ptr<LayeredPoint> LayeredPoint::Copy() const {
    // Vec copies the record under the lock and its Copy gives new cells, so moving the copy leaves
    // this point where it is.
    return std::make_shared<LayeredPoint>(Vec().Copy(), GetLayer());
}

}  // namespace zarn::render
