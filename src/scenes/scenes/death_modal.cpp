/*
 * Draws the "Game Over" panel on the HUD from pieces at fixed positions: a coloured box, a centred
 * title, a progress track and a "Continue" text box. DrawProgress turns zonesCleared into a green
 * cleared segment, a purple remainder and one tick per zone boundary. BindDeathModal draws a new
 * panel on every "PlayerDead". "Continue" reaches the player only through a weak reference, so a
 * click does nothing once the player is gone.
 */
#include "scenes/death_modal.h"

#include <cstdint>
#include <utility>

#include "class/registries.h"
#include "scenes/run_state.h"
#include "ui/draw.h"
#include "ui/element.h"
#include "ui/text_box.h"
#include "zarn/event/bus.h"
#include "zarn/render/boxes.h"
#include "zarn/render/line.h"
#include "zarn/render/rgba.h"
#include "zarn/render/text.h"

namespace scenes {

namespace {

// Zones a run crosses.
constexpr int TotalZones = 2;

constexpr zarn::render::Color PanelColour{250, 100, 100, 255};
constexpr zarn::render::Color ButtonColour{90, 90, 90, 255};
constexpr zarn::render::Color Done{0, 255, 0, 255};
constexpr zarn::render::Color ToDo{100, 0, 100, 255};
constexpr zarn::render::Color TickDone{100, 255, 100, 255};

// Over everything else on the HUD.
constexpr int TextLayer = 60001;
constexpr int TickLayer = 60002;

// The track runs from 216 to 384 on the row at 264.
constexpr double TrackLeft = 216;
// With 2 zones, each zone takes 168 / 2 = 84 pixels of track.
constexpr double TrackWidth = 168;
constexpr double TrackY = 264;

// A string's width in whole pixels: its advance in 26.6, rounded.
double TextWidth(const std::shared_ptr<zarn::render::Font>& font, const char* s) {
    if (!font) return 0;
    // The advance is 26.6 fixed point, so adding 32 before shifting by 6 rounds to nearest. For
    // example, 1000 becomes 1032 >> 6 = 16.
    return static_cast<double>((font->MeasureString(s) + 32) >> 6);
}

void DrawLine(double x1, double y1, double x2, double y2, zarn::render::Color c, int thickness, int layer) {
    ui::StaticDraw(zarn::render::NewThickLine(x1, y1, x2, y2, c, thickness), layer);
}

void DrawProgress(int cleared) {
    const double step = TrackWidth / TotalZones;
    // For cleared = 1, reached is 216 + 84 = 300. The purple line then runs from 302 to 383, the
    // green line from 217 to 298, and the 2-pixel gaps frame the tick at 300.
    const double reached = TrackLeft + cleared * step;
    DrawLine(reached + 2, TrackY, TrackLeft + TrackWidth - 1, TrackY, ToDo, 1, TextLayer);
    DrawLine(TrackLeft + 1, TrackY, reached - 2, TrackY, Done, 1, TextLayer);
    for (int k = 1;; ++k) {
        const double x = TrackLeft + k * step;
        // The loop stops past the track's right end plus one pixel, so the end tick at 384 is
        // still drawn. With 2 zones, that gives ticks at 300 and 384.
        if (x > TrackLeft + TrackWidth + 1) break;
        // A tick counts as reached when it lies within one pixel of the reached point. For cleared
        // = 1, the tick at 300 is drawn green and the tick at 384 purple.
        DrawLine(x, TrackY - 4, x, TrackY + 4, x <= reached + 1 ? TickDone : ToDo, 0, TickLayer);
    }
}

}  // namespace

void DrawDeathModal(std::weak_ptr<characters::Player> player) {
    const auto menu = class_::Font("menu");
    ui::NewUI({}, 200, 160, zarn::render::NewColorBox(200, 200, PanelColour), 0);
    // The panel spans 200 to 400, so subtracting half the text width centres the title on x = 300.
    if (menu) ui::StaticDraw(menu->NewStrText("Game Over", 300 - TextWidth(menu, "Game Over") / 2, 190), TextLayer);
    DrawProgress(zonesCleared.load());

    auto button = ui::NewTextBox({}, 220, 308, 160, 32, (160 - TextWidth(menu, "Continue")) / 2, 8, menu,
                                 zarn::render::NewColorBox(160, 32, ButtonColour), 1);
    button->SetString("Continue");
    button->CID.Bind(
        [player = std::move(player)](zarn::event::CID, const std::any&) {
            // Sets the flag only if the player still exists; the binding stays for further clicks.
            if (const auto p = player.lock()) p->Dead.store(true);
            return zarn::event::KeepBinding;
        },
        "MouseReleaseOn");
}

void BindDeathModal(std::weak_ptr<characters::Player> player) {
    zarn::event::GlobalBind(
        [player = std::move(player)](zarn::event::CID, const std::any&) {
            DrawDeathModal(player);
            return zarn::event::KeepBinding;
        },
        "PlayerDead");
}

}  // namespace scenes
