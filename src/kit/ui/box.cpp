/*
 * Keeps a box's mouse space in the mouse index in step with the box. Building it adds the space,
 * every move updates it, a swap takes the old space out before putting the new one in, and
 * destruction takes it out before the Solid is torn down. spaceMutex_ serialises moves and swaps
 * so they never interleave.
 */
#include "ui/box.h"

#include <utility>

#include "ui/draw.h"
#include "zarn/event/entity.h"
#include "zarn/mouse/index.h"

namespace ui {

void Uibox::SetPos(double x, double y) {
    // The lock covers both the move and the index update, so UpdateSpace always sees the space
    // current at this move.
    std::lock_guard lock(spaceMutex_);
    Doodad::SetPos(x, y);
    zarn::mouse::UpdateSpace(X(), Y(), W, H, Space);
}

void Uibox::ShiftX(double dx) { SetPos(X() + dx, Y()); }

void Uibox::ShiftY(double dy) { SetPos(X(), Y() + dy); }

void Uibox::SetMouseSpace(zarn::collision::Space space) {
    std::lock_guard lock(spaceMutex_);
    zarn::mouse::Remove(Space);
    Space = std::move(space);
    zarn::mouse::Add(Space);
}

void Uibox::Destroy() {
    {
        // The lock is scoped to the removal alone, so it is released before Solid::Destroy runs.
        std::lock_guard lock(spaceMutex_);
        zarn::mouse::Remove(Space);
    }
    Solid::Destroy();
}

std::shared_ptr<Uibox> NewBox(zarn::event::CID cid, double x, double y, double w, double h,
                              std::shared_ptr<zarn::render::Renderable> r, int layer) {
    auto box = std::make_shared<Uibox>();
    if (cid.IsGlobal()) cid = box->Init();
    detail::BuildBox(*box, cid, x, y, w, h, std::move(r), layer);
    return box;
}

namespace detail {

void BuildBox(Uibox& box, zarn::event::CID cid, double x, double y, double w, double h,
              std::shared_ptr<zarn::render::Renderable> r, int layer) {
    // The Solid that NewSolid builds is copied over the box's Solid part, which gives the box that
    // identifier, its cells and its space. The mouse index can only take Space after this copy.
    static_cast<zarn::entities::Solid&>(box) = *zarn::entities::NewSolid(x, y, w, h, r, cid);
    zarn::mouse::Add(box.Space);
    if (r) StaticDraw(std::move(r), layer);
}

}  // namespace detail

}  // namespace ui
