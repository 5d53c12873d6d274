/*
 * Keeps a locked list of member renderables and passes drawing, removal, copying and modification
 * on to each one, adding the composite's own position to any offset it is drawn at. Every
 * forwarding method loops over the snapshot that Members() copies under the lock, so an
 * AppendOffset on another task does not disturb a loop in progress.
 */
#include "zarn/render/composite.h"

#include <algorithm>
#include <utility>

namespace zarn::render {

Composite::Composite(physics::Vector v, int layer, std::vector<std::shared_ptr<Modifiable>> rs)
    : LayeredPoint(std::move(v), layer), rs_(std::move(rs)) {
    // Null members are dropped here and refused by AppendOffset, so the loops below call through
    // every element without checking.
    std::erase(rs_, nullptr);
}

std::vector<std::shared_ptr<Modifiable>> Composite::Members() const {
    std::lock_guard lock(membersMutex_);
    return rs_;
}

void Composite::AppendOffset(std::shared_ptr<Modifiable> r, const physics::Vector& v) {
    if (!r) return;
    // The member's position is set before the lock is taken, so its SetPos runs outside
    // membersMutex_.
    r->SetPos(v.X(), v.Y());
    std::lock_guard lock(membersMutex_);
    rs_.push_back(std::move(r));
}

void Composite::SetOffsets(const std::vector<physics::Vector>& vs) {
    auto members = Members();
    const std::size_t n = std::min(vs.size(), members.size());
    // Surplus vectors or members are left alone: with 3 members and 2 vectors, member 2 keeps its
    // position.
    for (std::size_t i = 0; i < n; ++i) members[i]->SetPos(vs[i].X(), vs[i].Y());
}

void Composite::Draw(RGBA& buffer) {
    const double x = GetX();
    const double y = GetY();
    for (const auto& r : Members()) r->DrawOffset(buffer, x, y);
}

void Composite::DrawOffset(RGBA& buffer, double xOff, double yOff) {
    const double x = GetX() + xOff;
    const double y = GetY() + yOff;
    for (const auto& r : Members()) r->DrawOffset(buffer, x, y);
}

void Composite::UnDraw() {
    LayeredPoint::UnDraw();
    for (const auto& r : Members()) r->UnDraw();
}

std::shared_ptr<Modifiable> Composite::Copy() const {
    std::vector<std::shared_ptr<Modifiable>> copies;
    for (const auto& r : Members()) copies.push_back(r->Copy());
    return std::make_shared<Composite>(Vec(), GetLayer(), std::move(copies));
}

Composite& Composite::Modify(const std::vector<Modification>& mods) {
    for (const auto& r : Members()) r->Modify(mods);
    return *this;
}

std::string Composite::String() const {
    std::string s = "Composite{";
    for (const auto& r : Members()) {
        s += r->String();
        s += '\n';
    }
    s += '}';
    return s;
}

std::shared_ptr<Composite> NewComposite(double x, double y, std::vector<std::shared_ptr<Modifiable>> rs) {
    return std::make_shared<Composite>(physics::NewVector(x, y), 0, std::move(rs));
}

}  // namespace zarn::render
