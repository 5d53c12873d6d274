/*
 * Reactive records keep a reactive space in step with their position. The makers fill a new
 * shared-owned record through FillReactive, and Interactive gets fresh motion fields on top.
 */
#include "zarn/entities/reactive.h"

#include <utility>

#include "zarn/collision/tree.h"
#include "zarn/event/entity.h"

namespace zarn::entities {

void Reactive::SetPos(double x, double y) {
    Doodad::SetPos(x, y);
    // The space is placed where X() and Y() report after the move, offsets included, rather than
    // at the raw x and y.
    collision::UpdateSpace(X(), Y(), W, H, RSpace);
}

void Reactive::Destroy() {
    if (R) R->UnDraw();
    collision::Remove(RSpace);
    // The same guard as in Solid: the global identifier skips the unbind step but is still
    // forgotten.
    if (!CID.IsGlobal()) CID.UnbindAll();
    event::ForgetEntity(CID);
}

std::string Reactive::String() const {
    return "Reactive:\n{" + Doodad::String() + " }, \nW: " + detail::Fixed(W) + ", H: " + detail::Fixed(H) +
           ",\nS:{ " + RSpace.String() + "}";
}

std::shared_ptr<Reactive> NewReactive(double x, double y, double w, double h, std::shared_ptr<render::Renderable> r,
                                      event::CID cid) {
    auto re = std::make_shared<Reactive>();
    detail::FillReactive(*re, x, y, w, h, std::move(r), cid);
    return re;
}

std::shared_ptr<Interactive> NewInteractive(double x, double y, double w, double h,
                                            std::shared_ptr<render::Renderable> r, event::CID cid, double friction) {
    auto in = std::make_shared<Interactive>();
    detail::FillReactive(*in, x, y, w, h, std::move(r), cid);
    static_cast<vMoving&>(*in) = detail::NewMotion(friction);
    return in;
}

namespace detail {

void FillReactive(Reactive& re, double x, double y, double w, double h, std::shared_ptr<render::Renderable> r,
                  event::CID cid) {
    FillDoodad(re, x, y, std::move(r), cid);
    re.W = w;
    re.H = h;
    // Unlike FillSolid, a global cid is kept as it is: nothing is registered, and the space is
    // built for that cid.
    re.RSpace = collision::NewReactiveSpace(collision::NewSpace(x, y, w, h, cid));
}

}  // namespace detail

}  // namespace zarn::entities
