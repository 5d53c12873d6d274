/*
 * Makes the boxes, backgrounds and texts that inventory panels are built from, plus the click
 * bindings on their boxes. A spare item gets a compact 52 x 52 background. When it is selected,
 * that same box can be widened in place to the 160 x 64 panel, keeping its clicks. All the
 * backgrounds share the bottom edge y + 41.
 */
#include "tools/panel.h"

#include <utility>

#include "ui/draw.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/mouse/event.h"
#include "zarn/render/boxes.h"
#include "zarn/render/empty.h"

namespace tools {

namespace {
constexpr int kIconSize = 32;
constexpr int kCompactSize = 52;
constexpr int kPanelW = 160;
constexpr int kPanelH = 64;
}  // namespace

std::shared_ptr<zarn::render::Modifiable> IconCopy(const std::shared_ptr<zarn::render::Modifiable>& icon) {
    return icon ? icon->Copy() : zarn::render::EmptyRenderable();
}

std::shared_ptr<ui::Uibox> IconBox(const std::shared_ptr<zarn::render::Modifiable>& icon, double x, double y,
                                   int layer) {
    // With no icon, a 1 x 1 box still gives the slot a box that can be bound.
    const double size = icon ? kIconSize : 1;
    return ui::NewBox({}, x, y, size, size, IconCopy(icon), layer);
}

Rendering CompactRender(const std::shared_ptr<zarn::render::Modifiable>& icon, zarn::render::Color background,
                        double x, double y, int layer) {
    Rendering out;
    // The icon goes one layer above its background, and comes first among the boxes.
    out.second.push_back(IconBox(icon, x, y, layer + 1));
    // The box spans x - 10 to x + 42 and y - 11 to y + 41. That leaves 10 pixels on each side of a
    // 32 pixel icon, 11 above it and 9 below.
    out.second.push_back(ui::NewBox({}, x - 10, y - 11, kCompactSize, kCompactSize,
                                    zarn::render::NewColorBox(kCompactSize, kCompactSize, background), layer));
    return out;
}

std::shared_ptr<ui::Uibox> PanelBackground(zarn::render::Color color, double x, double y, int layer) {
    // The box spans x - 10 to x + 150 and y - 23 to y + 41. It has the compact box's left and
    // bottom edges and grows up and to the right.
    return ui::NewBox({}, x - 10, y - 23, kPanelW, kPanelH, zarn::render::NewColorBox(kPanelW, kPanelH, color), layer);
}

void WidenBackground(ui::Uibox& background, zarn::render::Color color, double x, double y, int layer) {
    // Without this, the old compact colour box would stay drawn under the new one.
    if (background.R) background.R->UnDraw();
    background.R = zarn::render::NewColorBox(kPanelW, kPanelH, color);
    background.SetPos(x - 10, y - 23);
    ui::StaticDraw(background.R, layer);
}

std::shared_ptr<zarn::render::Text> DrawText(const std::shared_ptr<zarn::render::Font>& font, std::string s,
                                             double x, double y, int layer) {
    // font must not be null; callers get it from FontAt or check it first.
    return ui::StaticDraw(font->NewStrText(std::move(s), x, y), layer);
}

std::shared_ptr<zarn::render::Font> FontAt(const Fonts& fonts, std::size_t i, const std::string& panel) {
    // An index past the end and a null entry both give no font.
    if (i < fonts.size() && fonts[i]) return fonts[i];
    zarn::dlog::Error(panel, "panel has no font", i, "; its texts are left out");
    return nullptr;
}

void BindButtonClick(const ui::Uibox& box, std::string onRight, std::string otherwise) {
    box.CID.Bind(
        [onRight = std::move(onRight), otherwise = std::move(otherwise)](zarn::event::CID, const std::any&) {
            // The button is read from the latest mouse event when the release arrives, not from
            // the payload.
            zarn::event::Trigger(zarn::mouse::LastMouseEvent().Button == "RightMouse" ? onRight : otherwise);
            // The binding stays, so every later release fires again.
            return zarn::event::KeepBinding;
        },
        "MouseReleaseOn");
}

void BindClick(const ui::Uibox& box, std::string event, std::any payload) {
    box.CID.Bind(
        [event = std::move(event), payload = std::move(payload)](zarn::event::CID, const std::any&) {
            // Every click raises the same payload that was captured at binding time.
            zarn::event::Trigger(event, payload);
            return zarn::event::KeepBinding;
        },
        "MouseReleaseOn");
}

}  // namespace tools
