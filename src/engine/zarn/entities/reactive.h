#pragma once

#include <memory>
#include <string>

#include "zarn/collision/reactive.h"
#include "zarn/entities/doodad.h"
#include "zarn/entities/moving.h"

namespace zarn::entities {

// A Doodad with a size and a reactive space that moves with it: it acts on
// what it touches rather than being met.
class Reactive : public Doodad {
public:
    // Writes the cells, moves the renderable and moves the reactive space
    // (into the collision tree, if it was not there) to the position, W x H.
    void SetPos(double x, double y);

    // As Solid's: undraw, out of the tree, unbind, forget.
    void Destroy();

    std::string String() const;

    double W = 0;
    double H = 0;
    collision::ReactiveSpace RSpace;
};

// A Reactive with motion fields.
class Interactive : public Reactive, public vMoving {};

// Nothing is registered: the identifier is stored as given.
std::shared_ptr<Reactive> NewReactive(double x, double y, double w, double h, std::shared_ptr<render::Renderable> r,
                                      event::CID cid);
std::shared_ptr<Interactive> NewInteractive(double x, double y, double w, double h,
                                            std::shared_ptr<render::Renderable> r, event::CID cid, double friction);

namespace detail {
// What NewReactive does, on a record made elsewhere.
void FillReactive(Reactive& re, double x, double y, double w, double h, std::shared_ptr<render::Renderable> r,
                  event::CID cid);
}  // namespace detail

}  // namespace zarn::entities
