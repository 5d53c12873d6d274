#pragma once

#include <memory>
#include <mutex>

#include "zarn/collision/space.h"
#include "zarn/entities/solid.h"
#include "zarn/mouse/phase.h"
#include "zarn/render/renderable.h"

// Clickable HUD boxes. A box's space lives in the mouse index, never in the
// collision tree, so the pointer finds it and nothing in the world bumps
// into it: a release over the box reaches its identifier as
// "MouseReleaseOn", and the other pointer events likewise with "On" added.
//
//   auto slot = ui::NewBox({}, 30, 40, 32, 32, icon, 3);
//   slot->CID.Bind(onClick, "MouseReleaseOn");
namespace ui {

// A Solid whose space is its mouse space (unlabelled, owned by the box's
// identifier), with an enter/leave tracker that stays idle until someone
// turns tracking on (zarn::mouse::PhaseCollision).
class Uibox : public zarn::entities::Solid, public zarn::mouse::CollisionPhase {
public:
    // Writes the cells, moves the renderable and moves the mouse space to
    // the position (offsets included), W x H, within the mouse index.
    void SetPos(double x, double y);
    void ShiftX(double dx);
    void ShiftY(double dy);

    // Takes the current mouse space out of the index and puts this one in
    // its place.
    void SetMouseSpace(zarn::collision::Space space);
    // A box's space belongs in the mouse index: use SetMouseSpace.
    void SetSpace(zarn::collision::Space space) = delete;

    // Undraws the renderable, takes the mouse space out of the index, drops
    // every binding of the identifier and forgets its table entry.
    virtual void Destroy();

private:
    // A slide or a panel may move the box while another task swaps its
    // space; without this a move could put a replaced space back.
    std::mutex spaceMutex_;
};

// A box of w x h at (x, y) showing r (moved there and drawn on the HUD heap
// at the layer when present), its mouse space in the mouse index. With the
// global identifier the box registers itself and uses its new identifier;
// with another (a panel passing its own), nothing is registered. A width
// or height that is not positive ends the process, as every space does.
std::shared_ptr<Uibox> NewBox(zarn::event::CID cid, double x, double y, double w, double h,
                              std::shared_ptr<zarn::render::Renderable> r, int layer);

namespace detail {
// Makes box into such a box in place: the step NewBox and the text box
// share. The identifier must already be the final one.
void BuildBox(Uibox& box, zarn::event::CID cid, double x, double y, double w, double h,
              std::shared_ptr<zarn::render::Renderable> r, int layer);
}  // namespace detail

}  // namespace ui
