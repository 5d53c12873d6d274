#pragma once

#include <memory>
#include <utility>

#include "class/labels.h"
#include "tile/basic_tile.h"
#include "zarn/collision/space.h"

namespace tile {

// A cell with a 16 x 16 collision box: a plain one is solid (label 0); the
// kinds below differ only in the label of the box and in IsTransient.
class CollisionTile : public BasicTile {
public:
    CollisionTile() = default;
    CollisionTile(std::shared_ptr<zarn::render::Renderable> r, int id, zarn::collision::Space space)
        : BasicTile(std::move(r), id), space_(std::move(space)) {}

    // The prepared picture, and a box of the kind's label at (0, 0) that is
    // not in the collision tree yet.
    Tile& AssignRenderable(int climate, int id) override;
    // The copy shares the box.
    std::shared_ptr<Tile> Copy() const override;
    // Takes the picture off and the box out of the collision tree.
    void Delete() override;
    // Both move the picture by (x, y) and place the box at (x, y) in the
    // collision tree: a tile is positioned once, from the origin, so moving
    // and placing agree. Nothing happens without a picture.
    Tile& SetPos(double x, double y) override;
    Tile& ShiftPos(double x, double y) override;

    // Moves the picture by (x, y) and gives the box its place there, without
    // putting it into the collision tree.
    void SetFirstPos(double x, double y);
    // The picture's position; (0, 0) without one.
    std::pair<double, double> GetPos() const;
    const zarn::collision::Space& GetSpace() const { return space_; }

protected:
    virtual zarn::collision::Label SpaceLabel() const { return class_::LabelSolid; }
    void setSpace(zarn::collision::Space space) { space_ = std::move(space); }
    void placeAt(double x, double y);

private:
    zarn::collision::Space space_;
};

// A collision tile whose box carries `Label`, copied as its own kind.
template <class Self, zarn::collision::Label Label, bool Transient>
class LabelledTile : public CollisionTile {
public:
    using CollisionTile::CollisionTile;

    std::shared_ptr<Tile> Copy() const override { return std::make_shared<Self>(static_cast<const Self&>(*this)); }
    bool IsTransient() const override { return Transient; }

protected:
    zarn::collision::Label SpaceLabel() const override { return Label; }
};

// The floor of crawl corridors: only a crawling character passes.
class GrateTile final : public LabelledTile<GrateTile, class_::LabelCrawlspace, false> {
    using LabelledTile::LabelledTile;
};
// The end of a chemical stream: it swallows the stream's particles.
class SinkTile final : public LabelledTile<SinkTile, class_::LabelSink, false> {
    using LabelledTile::LabelledTile;
};
// Puddles of the level's templates.
class WaterTile final : public LabelledTile<WaterTile, class_::LabelWater, true> {
    using LabelledTile::LabelledTile;
};
class OilTile final : public LabelledTile<OilTile, class_::LabelOil, true> {
    using LabelledTile::LabelledTile;
};
class FireTile final : public LabelledTile<FireTile, class_::LabelFire, true> {
    using LabelledTile::LabelledTile;
};
class SorvikTile final : public LabelledTile<SorvikTile, class_::LabelSorvik, true> {
    using LabelledTile::LabelledTile;
};

}  // namespace tile
