#pragma once

#include <memory>
#include <string>

#include "zarn/collision/space.h"
#include "zarn/entities/doodad.h"

namespace zarn::entities {

// A Doodad with a size and a collision space that moves with it.
class Solid : public Doodad {
public:
    // Writes the cells, moves the renderable and moves the space (into the
    // collision tree, if it was not there) to the position, W x H.
    void SetPos(double x, double y);
    void ShiftX(double dx);
    void ShiftY(double dy);

    // Takes the current space out of the collision tree and puts this one
    // in its place, in the tree.
    void SetSpace(collision::Space space);

    // Undraws the renderable, takes the space out of the collision tree,
    // drops every binding of the identifier and forgets its table entry.
    void Destroy();

    std::string String() const;

    double W = 0;
    double H = 0;
    collision::Space Space;
};

// A Solid of w x h at (x, y) whose new space (unlabelled, not yet in the
// tree) belongs to cid. With the global identifier the new record itself is
// registered first, so the identifier's E() is this very record.
std::shared_ptr<Solid> NewSolid(double x, double y, double w, double h, std::shared_ptr<render::Renderable> r,
                                event::CID cid);

namespace detail {
// What NewSolid does, on a shared-owned record made elsewhere (a kind built
// on Solid), which is the one registered.
void FillSolid(Solid& s, double x, double y, double w, double h, std::shared_ptr<render::Renderable> r,
               event::CID cid);
}  // namespace detail

}  // namespace zarn::entities
