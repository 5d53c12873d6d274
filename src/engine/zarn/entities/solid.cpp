/*
 * Ties a collision space to a Doodad's position. Each move goes through SetPos, which updates the
 * cells, the renderable and the space together. FillSolid sets the fields and builds a space that
 * is not yet in the tree.
 */
#include "zarn/entities/solid.h"

#include <utility>

#include "zarn/collision/tree.h"
#include "zarn/event/entity.h"

namespace zarn::entities {

void Solid::SetPos(double x, double y) {
    Doodad::SetPos(x, y);
    collision::UpdateSpace(X(), Y(), W, H, Space);
}

// Shifts go through SetPos, so the space and the renderable follow too.
void Solid::ShiftX(double dx) { SetPos(X() + dx, Y()); }

void Solid::ShiftY(double dy) { SetPos(X(), Y() + dy); }

void Solid::SetSpace(collision::Space space) {
    // The old space leaves the tree before the new one joins, so the record never has two spaces
    // in it.
    collision::Remove(Space);
    Space = std::move(space);
    collision::Add(Space);
}

void Solid::Destroy() {
    if (R) R->UnDraw();
    collision::Remove(Space);
    // The global identifier's unbind-all would empty the whole bus.
    if (!CID.IsGlobal()) CID.UnbindAll();
    event::ForgetEntity(CID);
}

std::string Solid::String() const {
    return "Solid:\n{" + Doodad::String() + "},\nW: " + detail::Fixed(W) + ", H: " + detail::Fixed(H) + ",\nS:{" +
           Space.String() + "}";
}

std::shared_ptr<Solid> NewSolid(double x, double y, double w, double h, std::shared_ptr<render::Renderable> r,
                                event::CID cid) {
    auto s = std::make_shared<Solid>();
    detail::FillSolid(*s, x, y, w, h, std::move(r), cid);
    return s;
}

namespace detail {

void FillSolid(Solid& s, double x, double y, double w, double h, std::shared_ptr<render::Renderable> r,
               event::CID cid) {
    // Registering here needs s to be held by a std::shared_ptr, which the makers ensure by calling
    // make_shared first.
    if (cid.IsGlobal()) cid = s.Init();
    FillDoodad(s, x, y, std::move(r), cid);
    s.W = w;
    s.H = h;
    s.Space = collision::NewSpace(x, y, w, h, cid);
}

}  // namespace detail

}  // namespace zarn::entities
