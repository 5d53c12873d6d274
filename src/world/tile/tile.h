#pragma once

#include <memory>

#include "zarn/render/renderable.h"

// A level cell. Every cell of the level grid holds one, whatever it is: a
// plain picture, a box that collides, a door, a rotator or an emitter. Tiles
// are held by std::shared_ptr; the operations that give "the tile itself"
// return a reference to it so that calls chain on the caller's pointer.
//
//   auto t = tile::TileTypes().at(id).T->Copy();
//   t->AssignRenderable(climate, id).ShiftPos(16 * x, 16 * y).SetLayer(1);
namespace tile {

class Tile {
public:
    virtual ~Tile() = default;

    // Takes the prepared picture of id in the climate and becomes tile id.
    virtual Tile& AssignRenderable(int climate, int id) = 0;
    // As AssignRenderable, for the level cell in column x, row y: where id's
    // cells vary (see ParseCellRenderable), the tile shows the cell's own
    // picture instead of the prepared one.
    virtual Tile& AssignCellRenderable(int climate, int id, int x, int y) = 0;
    // A new tile of the same kind and fields.
    virtual std::shared_ptr<Tile> Copy() const = 0;
    // Takes the tile out of the world: its picture and anything it placed.
    virtual void Delete() = 0;
    // Onto the world heap, or onto the floor list; nothing without a picture.
    virtual void Draw() = 0;
    virtual void FloorDraw() = 0;
    virtual std::shared_ptr<zarn::render::Renderable> GetR() const = 0;
    virtual int Id() const = 0;
    virtual bool IsFloor() const = 0;
    // True without a picture: such a cell draws nothing and counts as empty.
    virtual bool IsNil() const = 0;
    virtual bool IsPatrolNode() const = 0;
    // True for the puddle kinds, which come and go during play.
    virtual bool IsTransient() const = 0;
    virtual Tile& SetLayer(int layer) = 0;
    virtual void SetPatrolNode(bool patrol) = 0;
    virtual Tile& SetPos(double x, double y) = 0;
    virtual Tile& ShiftPos(double dx, double dy) = 0;
};

using TilePtr = std::shared_ptr<Tile>;

// True for no tile and for a tile without a picture.
inline bool IsNil(const TilePtr& t) { return t == nullptr || t->IsNil(); }

}  // namespace tile
