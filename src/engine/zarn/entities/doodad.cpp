/*
 * Builds and describes Doodad records: the maker fills a new shared-owned record through
 * FillDoodad, which stores the identifier without registering it; only Init registers.
 */
#include "zarn/entities/doodad.h"

#include <cstdio>
#include <utility>

namespace zarn::entities {

event::CID Doodad::Init() {
    CID = Register();
    return CID;
}

void Doodad::SetPos(double x, double y) {
    Point::SetPos(x, y);
    // A Doodad without a renderable moves only its cells.
    if (R) R->SetPos(x, y);
}

std::string Doodad::String() const {
    return "Doodad: \nP{ " + Point::String() + " }\nR:{ " + detail::RenderableText(R) + " }\nID:{ " + CID.String() +
           " }";
}

std::shared_ptr<Doodad> NewDoodad(double x, double y, std::shared_ptr<render::Renderable> r, event::CID cid) {
    auto d = std::make_shared<Doodad>();
    detail::FillDoodad(*d, x, y, std::move(r), cid);
    return d;
}

namespace detail {

void FillDoodad(Doodad& d, double x, double y, std::shared_ptr<render::Renderable> r, event::CID cid) {
    // The renderable is moved before it is stored, so it starts at (x, y) rather than where it
    // was.
    if (r) r->SetPos(x, y);
    static_cast<Point&>(d) = Point(physics::NewVector(x, y));
    d.CID = cid;
    d.R = std::move(r);
}

std::string RenderableText(const std::shared_ptr<render::Renderable>& r) { return r ? r->String() : "<nil>"; }

std::string Fixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace detail

}  // namespace zarn::entities
