#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "zarn/render/layered.h"
#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

namespace zarn::render {

// One image at a layered position: the plain picture renderable.
//
//   auto s = NewSprite(10, 20, img);
//   s->Modify({FlipX, Fade(64)});   // s now shows a new, faded image
class Sprite : public LayeredPoint, public Modifiable {
public:
    Sprite(physics::Vector v, int layer, std::optional<RGBA> img);
    Sprite(double x, double y, std::optional<RGBA> img);

    std::optional<RGBA> GetRGBA() const override;
    void SetRGBA(std::optional<RGBA> img);
    // No image at all (an empty image is still an image).
    bool IsNil() const;

    // The image bounds' maximum corner, so width and height for images made
    // from (0, 0); 6 x 6 without an image. Final, as are the two painters,
    // so that the world heap may size and paint a sprite from its own copy
    // of the image exactly as these do.
    Dims GetDims() const final;
    static Dims DimsOf(const std::optional<RGBA>& img);
    void Draw(RGBA& buffer) final;
    void DrawOffset(RGBA& buffer, double xOff, double yOff) final;

    // New cells holding the raw position, the same layer, and a new image
    // record over the same pixel memory.
    std::shared_ptr<Modifiable> Copy() const override;
    std::shared_ptr<Sprite> CopySprite() const;
    // A sprite without an image stays without one.
    Sprite& Modify(const std::vector<Modification>& mods) override;

private:
    // Modify swaps the record on a logic task while the draw task reads it;
    // each swap moves Revision on.
    mutable std::mutex imgMutex_;
    std::optional<RGBA> img_;
};

std::shared_ptr<Sprite> NewSprite(double x, double y, RGBA img);

}  // namespace zarn::render
