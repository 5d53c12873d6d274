#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "tools/pickup.h"
#include "ui/box.h"
#include "zarn/render/font.h"
#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"
#include "zarn/render/text.h"

// The pieces that the inventory panels of firearms, devices and grenades
// are built from. Everything lands on the HUD heap at screen positions, and
// every call makes its own copies, texts and boxes, which the caller undraws
// and destroys when the inventory closes.
namespace tools {

// What an item is drawn with: a copy of icon (never the icon itself, which
// other slots and the HUD share), or the empty renderable for no icon.
std::shared_ptr<zarn::render::Modifiable> IconCopy(const std::shared_ptr<zarn::render::Modifiable>& icon);

// A 32 x 32 box at (x, y) showing a copy of icon at the layer; 1 x 1 with
// the empty renderable when there is no icon.
std::shared_ptr<ui::Uibox> IconBox(const std::shared_ptr<zarn::render::Modifiable>& icon, double x, double y,
                                   int layer);

// The compact rendering of a spare item: the icon box at (x, y) on
// layer + 1, then a 52 x 52 background of the colour at (x - 10, y - 11) on
// the layer. No renderables of its own.
Rendering CompactRender(const std::shared_ptr<zarn::render::Modifiable>& icon, zarn::render::Color background,
                        double x, double y, int layer);

// A box showing the 160 x 64 background of a selected item's panel, placed
// for an item at (x, y): at (x - 10, y - 23), on the layer.
std::shared_ptr<ui::Uibox> PanelBackground(zarn::render::Color color, double x, double y, int layer);

// Turns the compact background into the 160 x 64 panel background at
// (x - 10, y - 23), drawn on the layer: the selected item's panel is the
// compact one grown to hold its text.
void WidenBackground(ui::Uibox& background, zarn::render::Color color, double x, double y, int layer);

// s in the font with its baseline starting at (x, y), drawn on the layer.
std::shared_ptr<zarn::render::Text> DrawText(const std::shared_ptr<zarn::render::Font>& font, std::string s,
                                             double x, double y, int layer);

// The font a panel writes its i-th kind of text in; nothing, logged, when
// the caller passed fewer fonts, and the texts in it are then left out.
std::shared_ptr<zarn::render::Font> FontAt(const Fonts& fonts, std::size_t i, const std::string& panel);

// A release on the box raises onRight for everyone when the latest mouse
// event's button is "RightMouse", else otherwise; no payload.
void BindButtonClick(const ui::Uibox& box, std::string onRight, std::string otherwise);
// A release on the box, with any button, raises the event for everyone
// with the payload.
void BindClick(const ui::Uibox& box, std::string event, std::any payload);

}  // namespace tools
