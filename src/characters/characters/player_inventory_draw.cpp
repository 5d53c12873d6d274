/*
 * Builds the inventory screen as one page. A PageBuilder gathers every render call's renderables
 * and click boxes, and they become the InventoryPage that UndrawInventory later takes down. The
 * scene picks the layout: "gameLevel" gives small icons and the level's device spot, while any
 * other scene gives whole panels and the hub's spot. Spare pickups and grenades bind their clicks
 * on the first box of their rendering, and the device and firearm in use are drawn with
 * BindRender. Layers stack the pieces: background 1, spares 3, label 4 and items in use 6.
 */
#include "characters/player_inventory_draw.h"

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "characters/player.h"
#include "class/registries.h"
#include "tools/firearms/ammo_counters.h"
#include "tools/panel.h"
#include "ui/draw.h"
#include "zarn/event/bus.h"
#include "zarn/mouse/event.h"
#include "zarn/render/boxes.h"
#include "zarn/state.h"

namespace characters {
namespace {

struct Point {
    double x;
    double y;
};

constexpr Point kLevelDevice{30, 419};
constexpr Point kHubDevice{450, 279};
constexpr Point kSpareDeviceShift{20, -20};
constexpr Point kFirearm{450, 379};
constexpr Point kSpareFirearm{470, 359};
constexpr Point kPickupsBackground{15, 10};
constexpr Point kLevelPickupsSize{62, 320};
constexpr Point kHubPickupsSize{170, 382};
constexpr Point kPickupsLabel{24, 24};
constexpr Point kAmmo{280, 10};
constexpr double kPickupX = 30;
constexpr double kPickupTop = 40;
constexpr double kPickupStep = 60;
// A hub panel is taller than a level's icon: each slot moves down this
// much more than the last.
constexpr double kHubPickupExtra = 12;
constexpr double kGrenadeX = 460;
constexpr double kGrenadeStep = 40;
constexpr double kGrenadeY = 429;
constexpr int kPickupSlots = 5;
constexpr int kGrenadeSlots = 4;

constexpr int kOverlayLayer = -1;
constexpr int kBackgroundLayer = 1;
constexpr int kSpareLayer = 3;
constexpr int kLabelLayer = 4;
constexpr int kInUseLayer = 6;

constexpr zarn::render::Color kOverlay{100, 100, 100, 150};
constexpr zarn::render::Color kPickupsColor{140, 140, 140, 255};

// Collects what the render calls made into one page.
class PageBuilder {
public:
    // Moves both halves of a rendering into the page, keeping their order.
    void Add(tools::Rendering r) {
        for (auto& one : r.first) renderables_.push_back(std::move(one));
        for (auto& box : r.second) boxes_.push_back(std::move(box));
    }
    void Add(std::shared_ptr<zarn::render::Renderable> r) { renderables_.push_back(std::move(r)); }
    // Callable only on an rvalue, because it moves the vectors out; each builder therefore yields
    // a single page.
    InventoryPage Page() && {
        return {std::make_shared<zarn::render::CompositeR>(0, 0, 0, std::move(renderables_)), std::move(boxes_)};
    }

private:
    std::vector<std::shared_ptr<zarn::render::Renderable>> renderables_;
    std::vector<std::shared_ptr<ui::Uibox>> boxes_;
};

// Only a right click drops a spare item; other buttons leave it be.
void BindDrop(const ui::Uibox& box, int slot) {
    box.CID.Bind(
        [slot](zarn::event::CID, const std::any&) {
            if (zarn::mouse::LastMouseEvent().Button == "RightMouse") zarn::event::Trigger("PlayerDropPickup", slot);
            return zarn::event::KeepBinding;
        },
        "MouseReleaseOn");
}

// The first box of a rendering is the one that takes the slot's click.
void BindFirst(const tools::Rendering& r, const std::function<void(const ui::Uibox&)>& bind) {
    // A rendering with no boxes, or with a null first box, gets no binding.
    if (!r.second.empty() && r.second.front()) bind(*r.second.front());
}

void DrawPickups(const Player& p, bool level, const tools::Fonts& fonts, PageBuilder& page) {
    double y = kPickupTop;
    for (int i = 0; i < kPickupSlots; ++i) {
        const ToolPickup slot = p.GetPickup(i);
        // An empty slot is drawn as the no-device item, so all five slots are rendered.
        const tools::Pickup& item = slot.Item() ? *slot.Item() : tools::devices::NoDevice();
        tools::Rendering r;
        if (level) {
            r = item.InactiveRender(kPickupX, y, kSpareLayer, {});
        } else {
            // In the hub the extra is added before drawing: slot 0 sits at 40 + 12 = 52 and slot 1
            // at 52 + 60 + 12 = 124.
            y += kHubPickupExtra;
            r = item.ActiveRender(kPickupX, y, kSpareLayer, fonts);
        }
        BindFirst(r, [i](const ui::Uibox& box) { BindDrop(box, i); });
        page.Add(std::move(r));
        y += kPickupStep;
    }
    const Point size = level ? kLevelPickupsSize : kHubPickupsSize;
    auto background = zarn::render::NewColorBox(static_cast<int>(size.x), static_cast<int>(size.y), kPickupsColor);
    background->SetPos(kPickupsBackground.x, kPickupsBackground.y);
    page.Add(ui::StaticDraw(std::move(background), kBackgroundLayer));
}

}  // namespace

InventoryPage DrawInventory(const Player& p) {
    // The overlay covers the screen size read at the moment of drawing.
    auto overlay = zarn::render::NewColorBox(zarn::ScreenWidth.load(), zarn::ScreenHeight.load(), kOverlay);
    PageBuilder page;
    // Adding the overlay to the page means that undrawing the page removes it too.
    page.Add(overlay);

    const auto def = class_::Font("def");
    const auto black = class_::Font("black");
    const auto green = class_::Font("green");
    const bool level = zarn::CurrentScene() == "gameLevel";

    const Point device = level ? kLevelDevice : kHubDevice;
    // The device and firearm in use are drawn with BindRender, which binds their own clicks; the
    // spares are drawn with ActiveRender.
    page.Add(p.GetDevice(0).BindRender(device.x, device.y, kInUseLayer, {black}));
    page.Add(p.GetDevice(1).ActiveRender(device.x + kSpareDeviceShift.x, device.y + kSpareDeviceShift.y, kSpareLayer,
                                         {black}));
    page.Add(p.GetFirearm(0).BindRender(kFirearm.x, kFirearm.y, kInUseLayer, {black, green}));
    page.Add(p.GetFirearm(1).ActiveRender(kSpareFirearm.x, kSpareFirearm.y, kSpareLayer, {black, green}));

    DrawPickups(p, level, {black, green}, page);
    // The "Pickups" label is skipped when the "def" font is missing.
    if (def) page.Add(ui::StaticDraw(def->NewStrText("Pickups", kPickupsLabel.x, kPickupsLabel.y), kLabelLayer));

    for (int j = 0; j < kGrenadeSlots; ++j) {
        // Grenade j sits at x = 460 + 40 j, which gives 460, 500, 540 and 580.
        auto r = p.GetGrenade(j).InactiveRender(def, kGrenadeX + kGrenadeStep * j, kGrenadeY, kSpareLayer);
        BindFirst(r, [j](const ui::Uibox& box) { tools::BindClick(box, "PlayerSwapGrenade", j); });
        page.Add(std::move(r));
    }
    // The counters show a snapshot of the ammunition counts taken at draw time, so a later change
    // appears only after a redraw.
    page.Add(tools::firearms::RenderAmmo(def, p.AmmoSnapshot(), kAmmo.x, kAmmo.y));

    // Last, once everything above it is in place.
    ui::StaticDraw(overlay, kOverlayLayer);
    return std::move(page).Page();
}

void UndrawInventory(const InventoryPage& page) {
    if (page.inventory) page.inventory->UnDraw();
    for (const auto& box : page.inventoryUI) {
        if (box) box->Destroy();
    }
}

}  // namespace characters
