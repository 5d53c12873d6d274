#pragma once

#include <memory>
#include <string>

#include "zarn/entities/point.h"
#include "zarn/event/cid.h"
#include "zarn/event/entity.h"
#include "zarn/render/renderable.h"

// The base records that game objects embed to become entities on the bus.
// Each kind keeps its renderable and its space in step with its position.
//
// Entities live in std::shared_ptr: the entity table can only keep a record
// that is shared-owned, so the kinds are made by makers that return one
// (NewDoodad, NewSolid, ...), and a game object that embeds a kind is made
// with std::make_shared before its Init. Registering a record that is not
// shared-owned ends the program with a fatal line (event/entity.h).
namespace zarn::entities {

// A position, an identifier and a renderable (which may be absent).
class Doodad : public Point, public event::Entity {
public:
    // Registers this record and keeps the identifier. The record must be
    // held by a std::shared_ptr; one that is not is a fatal error.
    event::CID Init() override;

    // Writes the cells and moves the renderable there.
    void SetPos(double x, double y);

    std::string String() const;

    event::CID CID;
    std::shared_ptr<render::Renderable> R;
};

// Moves r (when present) to (x, y) and makes new cells holding (x, y). The
// identifier is stored as given: nothing is registered.
std::shared_ptr<Doodad> NewDoodad(double x, double y, std::shared_ptr<render::Renderable> r, event::CID cid);

namespace detail {
// What NewDoodad does, on a record made elsewhere.
void FillDoodad(Doodad& d, double x, double y, std::shared_ptr<render::Renderable> r, event::CID cid);
// The renderable's text, or "<nil>".
std::string RenderableText(const std::shared_ptr<render::Renderable>& r);
// Two decimals.
std::string Fixed(double value);
}  // namespace detail

}  // namespace zarn::entities
