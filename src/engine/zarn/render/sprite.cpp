/*
 * Keeps one optional image at a layered position, guarding every access to it with one mutex so a
 * logic task can replace it while the draw task reads it. Draws and Modify take a copy of the
 * record under the lock and then work without it; SetRGBA swaps the record and calls Revise.
 * Without an image, drawing does nothing and the size is 6 x 6.
 */
#include "zarn/render/sprite.h"

#include <utility>

#include "zarn/render/blit.h"
#include "zarn/render/pixelpos.h"

namespace zarn::render {

Sprite::Sprite(physics::Vector v, int layer, std::optional<RGBA> img)
    : LayeredPoint(std::move(v), layer), img_(std::move(img)) {}

Sprite::Sprite(double x, double y, std::optional<RGBA> img)
    : Sprite(physics::NewVector(x, y), 0, std::move(img)) {}

std::optional<RGBA> Sprite::GetRGBA() const {
    std::lock_guard lock(imgMutex_);
    return img_;
}

void Sprite::SetRGBA(std::optional<RGBA> img) {
    std::lock_guard lock(imgMutex_);
    img_ = std::move(img);
    Revise();
}

bool Sprite::IsNil() const {
    std::lock_guard lock(imgMutex_);
    return !img_.has_value();
}

Dims Sprite::DimsOf(const std::optional<RGBA>& img) {
    if (!img) return Dims{6, 6};
    return Dims{img->Bounds().max.x, img->Bounds().max.y};
}

Dims Sprite::GetDims() const {
    std::lock_guard lock(imgMutex_);
    return DimsOf(img_);
}

void Sprite::Draw(RGBA& buffer) {
    auto img = GetRGBA();
    // The position is turned into whole pixels by ToPixel before blitting.
    if (img) BlitDraw(buffer, *img, ToPixel(GetX()), ToPixel(GetY()));
}

void Sprite::DrawOffset(RGBA& buffer, double xOff, double yOff) {
    auto img = GetRGBA();
    if (!img) return;
    const auto [x, y] = XY();
    BlitDraw(buffer, *img, ToPixel(xOff + x), ToPixel(yOff + y));
}

std::shared_ptr<Sprite> Sprite::CopySprite() const {
    // Vec().Copy() gives the copy position cells of its own, unlike a sequence's copy.
    return std::make_shared<Sprite>(Vec().Copy(), GetLayer(), GetRGBA());
}

std::shared_ptr<Modifiable> Sprite::Copy() const { return CopySprite(); }

Sprite& Sprite::Modify(const std::vector<Modification>& mods) {
    auto img = GetRGBA();
    if (!img) return *this;
    // Modifications can be slow; the draw task keeps drawing the old image
    // meanwhile.
    for (const auto& mod : mods) {
        // An empty modification is skipped; each applied one works on the previous one's result.
        if (mod) img = mod(*img);
    }
    // One swap for the whole list, so the draw task sees either the old image or the finished one.
    SetRGBA(std::move(img));
    return *this;
}

std::shared_ptr<Sprite> NewSprite(double x, double y, RGBA img) {
    return std::make_shared<Sprite>(x, y, std::move(img));
}

}  // namespace zarn::render
