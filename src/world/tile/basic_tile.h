#pragma once

#include <memory>

#include "tile/tile.h"

namespace tile {

// A plain drawn cell: a floor, a wall piece, a doodad's picture, or nothing
// at all (the empty cells of a new level, the blocked cells of templates).
class BasicTile : public Tile {
public:
    BasicTile() = default;
    BasicTile(std::shared_ptr<zarn::render::Renderable> r, int id) : r_(std::move(r)), id_(id) {}

    Tile& AssignRenderable(int climate, int id) override;
    Tile& AssignCellRenderable(int climate, int id, int x, int y) final;
    std::shared_ptr<Tile> Copy() const override;
    void Delete() override;
    void Draw() override;
    void FloorDraw() override;
    std::shared_ptr<zarn::render::Renderable> GetR() const override { return r_; }
    int Id() const override { return id_; }
    bool IsFloor() const override;
    bool IsNil() const override { return r_ == nullptr; }
    bool IsPatrolNode() const override { return patrol_; }
    bool IsTransient() const override { return false; }
    Tile& SetLayer(int layer) override;
    void SetPatrolNode(bool patrol) override { patrol_ = patrol; }
    Tile& SetPos(double x, double y) override;
    Tile& ShiftPos(double dx, double dy) override;

protected:
    void setRenderable(std::shared_ptr<zarn::render::Renderable> r, int id) {
        r_ = std::move(r);
        id_ = id;
    }

private:
    std::shared_ptr<zarn::render::Renderable> r_;
    int id_ = 0;
    bool patrol_ = false;
};

}  // namespace tile
