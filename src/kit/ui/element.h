#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "ui/slide.h"
#include "zarn/entities/doodad.h"
#include "zarn/render/font.h"
#include "zarn/render/renderable.h"

// Plain HUD elements: an entity with a position and one renderable on the
// HUD heap, which can be swapped, redrawn and slid sideways.
//
//   auto panel = ui::NewUI({}, 591, 389, icon, 0);
//   panel->Slide(676);               // out of view at 2 pixels a frame
//   panel->SetRenderable(newIcon);   // swapped mid-slide, it keeps sliding
namespace ui {

// The layer an element's renderable is (re)drawn at: above the rest of the
// HUD.
inline constexpr int ElementLayer = 50000;

class UI : public zarn::entities::Doodad, public Sliding {
public:
    // Writes the cells and moves the renderable there.
    void SetPos(double x, double y) override;
    double X() const override { return Doodad::X(); }
    double Y() const override { return Doodad::Y(); }

    // The renderable shown now; nothing for none. Read R through this once
    // other tasks may swap it.
    std::shared_ptr<zarn::render::Renderable> GetRenderable() const;

    // Undraws the current renderable, keeps r, moves it to the element's
    // position and draws it on the HUD heap at ElementLayer. A missing r
    // leaves the element without one.
    void SetRenderable(std::shared_ptr<zarn::render::Renderable> r);
    // Draws the current renderable again on the HUD heap at ElementLayer.
    void Draw();
    // Replaces every binding of the element with one slide toward goalX, so
    // a slide under way stops where it is and this one takes over.
    void Slide(double goalX);

private:
    // R changes on one task while a slide moves it on another.
    mutable std::mutex mutex_;
};

// An element at (x, y) showing r (drawn on the HUD heap at the layer when
// present). With the global identifier the element registers itself and
// uses its new identifier; with another, nothing is registered.
std::shared_ptr<UI> NewUI(zarn::event::CID cid, double x, double y, std::shared_ptr<zarn::render::Renderable> r,
                          int layer);

// An element showing text in the font, the left end of its baseline at
// (x, y). Without a font it is logged and shows nothing.
std::shared_ptr<UI> NewText(std::shared_ptr<zarn::render::Font> font, std::string text, double x, double y,
                            int layer);

// As NewText, showing the value the integer holds at every draw, so the
// display follows the variable with no further calls.
std::shared_ptr<UI> NewIntText(std::shared_ptr<zarn::render::Font> font,
                               std::shared_ptr<const std::atomic<int>> value, double x, double y, int layer);

}  // namespace ui
