// The device's inventory panels.
#include "tools/devices/device.h"
#include "tools/panel.h"
#include "ui/draw.h"
#include "zarn/dlog/dlog.h"

namespace tools::devices {

namespace {

// Both panels use this green, because the active panel only widens the inactive panel's box.
constexpr zarn::render::Color kBackground{60, 150, 80, 255};
// Description wrap width in bytes, and line spacing in pixels.
constexpr int kLineBytes = 19;
constexpr double kLineHeight = 12;

}  // namespace

Rendering Device::InactiveRender(double x, double y, int layer, const Fonts&) const {
    return CompactRender(Icon, kBackground, x, y, layer);
}

Rendering Device::ActiveRender(double x, double y, int layer, const Fonts& fonts) const {
    return activeRender(x, y, layer, fonts, false);
}

Rendering Device::BindRender(double x, double y, int layer, const Fonts& fonts) const {
    return activeRender(x, y, layer, fonts, true);
}

// Built on the inactive panel: out.second[0] is taken as the icon's box and out.second[1] as the
// background, so CompactRender must keep that order.
Rendering Device::activeRender(double x, double y, int layer, const Fonts& fonts, bool bind) const {
    Rendering out = InactiveRender(x, y, layer, fonts);
    if (bind) BindButtonClick(*out.second[0], "PlayerDropDevice", "PlayerSwapDevice");
    WidenBackground(*out.second[1], kBackground, x, y, layer);

    const auto font = FontAt(fonts, 0, "Device");
    // Without a font the panel keeps its widened box but shows no name or description.
    if (!font) return out;
    // The description starts 40 pixels right of the panel corner and the name 10 pixels above it;
    // all text sits one layer above the panel.
    auto lines = font->NewStrText(Desc, x + 40, y + 3)->Wrap(kLineBytes, kLineHeight);
    // A failed wrap is logged and drops only the description; the name is still drawn.
    if (!lines) {
        zarn::dlog::Error("Device description:", lines.error().Message());
    } else {
        for (auto& line : *lines) out.first.push_back(ui::StaticDraw(line, layer + 1));
    }
    out.first.push_back(DrawText(font, Name, x, y - 10, layer + 1));
    return out;
}

}  // namespace tools::devices
