/*
 * Builds the "keybinds" scene: key boxes around one origin, a mouse with two buttons, a list of
 * descriptions and a Main Menu button. A control's colour from controlColorMap ties its box to its
 * description. Hovering a box draws a line of that colour to the first description row of the same
 * colour. A static_assert checks at compile time that every mapped colour has a row. Loop runs
 * until the button sets toMenu, and the scene then always goes to "menu".
 */
#include "scenes/keybind_scene.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "class/registries.h"
#include "scenes/run_state.h"
#include "ui/box.h"
#include "ui/draw.h"
#include "ui/element.h"
#include "ui/text_box.h"
#include "zarn/dlog/dlog.h"
#include "zarn/mouse/phase.h"
#include "zarn/render/boxes.h"
#include "zarn/render/line.h"
#include "zarn/render/shape_mods.h"
#include "zarn/scene.h"

namespace scenes {

namespace {

using zarn::render::Color;

// A key box: its offset from the layout origin, the extra offset of its
// label, and the label, which also names its colour.
struct keybind {
    // x and y are added to keybindsX and keybindsY. txtX and txtY are added to the label's inset
    // of 10.
    double x, y, txtX, txtY;
    std::string_view str;
};

struct description {
    // colorOf is looked up in controlColorMap; the row is then drawn in that label's colour.
    std::string_view colorOf;
    std::string_view text;
};

constexpr double keybindsX = 180;
constexpr double keybindsY = 100;

// For example, "A" at (-34, 34) lands at screen (146, 134). Only "W" moves its label, 4 px to the
// left.
constexpr std::array<keybind, 10> keybinds{{
    {0, 0, -4, 0, "W"},
    {-34, 34, 0, 0, "A"},
    {0, 34, 0, 0, "S"},
    {34, 34, 0, 0, "D"},
    {-34, 0, 0, 0, "Q"},
    {34, 0, 0, 0, "E"},
    {34, 68, 0, 0, "C"},
    {102, 0, 0, 0, "I"},
    {-102, 68, 0, 0, "Shift"},
    {-102, 102, 0, 0, "Ctrl"},
}};

struct labelColor {
    std::string_view label;
    Color c;
};

// W, A, S and D share one colour, so all four lines lead to the "Direction keys" row.
constexpr std::array<labelColor, 12> controlColorMap{{
    {"W", {255, 100, 0, 255}},
    {"A", {255, 100, 0, 255}},
    {"S", {255, 100, 0, 255}},
    {"D", {255, 100, 0, 255}},
    {"Q", {100, 255, 0, 255}},
    {"E", {100, 0, 255, 255}},
    {"C", {255, 0, 100, 255}},
    {"I", {0, 255, 100, 255}},
    {"Shift", {0, 100, 255, 255}},
    {"Ctrl", {255, 100, 255, 255}},
    {"LeftClick", {100, 255, 255, 255}},
    {"RightClick", {255, 255, 100, 255}},
}};

// Each description is written in the colour of the control it names.
constexpr std::array<description, 9> descriptionList{{
    {"W", "Direction keys"},
    {"Q", "Activate Devices"},
    {"E", "Stab and Interact in world"},
    {"C", "Toggle Crawl"},
    {"I", "Open inventory"},
    {"Shift", "Run"},
    {"Ctrl", "Free Aim"},
    {"LeftClick", "Shoot and Interact with UI"},
    {"RightClick", "Throw grenade in free aim"},
}};

// The lookup is linear, and an unknown label gets a default-constructed Color. It is constexpr so
// the static_assert below can run it.
constexpr Color ColorOf(std::string_view label) {
    for (const labelColor& entry : controlColorMap) {
        if (entry.label == label) return entry.c;
    }
    return {};
}

// The row of the first description in the label's colour: keys that share
// a colour share a description.
constexpr int DescriptionRow(std::string_view label) {
    for (std::size_t j = 0; j < descriptionList.size(); ++j) {
        // Rows are matched by colour, not by label, so "A" finds row 0 through "W".
        if (ColorOf(descriptionList[j].colorOf) == ColorOf(label)) return static_cast<int>(j);
    }
    return -1;
}

constexpr bool EveryControlIsDescribed() {
    for (const labelColor& entry : controlColorMap) {
        if (DescriptionRow(entry.label) < 0) return false;
    }
    return true;
}
static_assert(EveryControlIsDescribed(), "a control's line would lead to no description");

// Draws a line of the label's colour from the box's right edge, at half
// its height, to the label's description while the pointer rests on the
// box.
void JoinToDescription(const std::shared_ptr<ui::Uibox>& box, std::string_view label, double width) {
    const double boxX = box->X();
    const double boxY = box->Y();
    // For example, the "Shift" box at (78, 202), 64 wide, gets a line from (142, 218) to (372,
    // 194). Its row is 5, and its description is drawn at y 200.
    auto line = zarn::render::NewThickLine(boxX + width, boxY + 16, keybindsX + 192,
                                           keybindsY - 6 + 20 * DescriptionRow(label), ColorOf(label), 2);
    // If the pointer cannot be tracked, the error is logged and nothing is bound, so that box
    // never shows its line.
    if (auto tracked = zarn::mouse::PhaseCollision(box->Space); !tracked) {
        zarn::dlog::Error("The key", label, "cannot follow the pointer:", tracked.error().Message());
        return;
    }
    box->CID.Bind(
        [line](zarn::event::CID, const std::any&) {
            // Layer 50010 puts the line above the mouse buttons on layer 50001.
            ui::StaticDraw(line, 50010);
            return zarn::event::KeepBinding;
        },
        "MouseCollisionStart");
    box->CID.Bind(
        [line](zarn::event::CID, const std::any&) {
            line->UnDraw();
            return zarn::event::KeepBinding;
        },
        "MouseCollisionStop");
}

void AddKeys(const std::shared_ptr<zarn::render::Font>& menu) {
    for (const keybind& key : keybinds) {
        // Ctrl and Shift are twice as wide, so their lines start 64 px from their left edge.
        const double width = key.str == "Ctrl" || key.str == "Shift" ? 64 : 32;
        auto box = ui::NewTextBox({}, keybindsX + key.x, keybindsY + key.y, width, 32, 10 + key.txtX, 10 + key.txtY,
                                  menu, zarn::render::NewColorBox(static_cast<int>(width), 32, ColorOf(key.str)), 0);
        box->SetString(std::string(key.str));
        JoinToDescription(box, key.str, width);
    }
}

// A grey mouse with its two buttons on top; only the buttons answer the
// pointer.
void AddMouse() {
    // The body is 66 by 96 at (282, 202) on layer 0. The buttons at x 282 and 316 sit above it on
    // layer 50001.
    ui::NewBox({}, keybindsX + 102, keybindsY + 102, 66, 96, zarn::render::NewColorBox(66, 96, {170, 170, 170, 255}),
               0);
    for (const auto& [label, x] : {std::pair{std::string_view("LeftClick"), keybindsX + 102},
                                   std::pair{std::string_view("RightClick"), keybindsX + 136}}) {
        auto button = ui::NewBox({}, x, keybindsY + 102, 32, 32, zarn::render::NewColorBox(32, 32, ColorOf(label)),
                                 50001);
        JoinToDescription(button, label, 32);
    }
}

// Each row copies the menu font and recolours the copy. If the copy or recolouring fails, the
// error is logged and the text is still added with a null font. With no menu font at all, nothing
// is logged.
void AddDescriptions(const std::shared_ptr<zarn::render::Font>& menu) {
    for (std::size_t j = 0; j < descriptionList.size(); ++j) {
        std::shared_ptr<zarn::render::Font> font;
        if (menu) {
            auto copy = menu->Copy();
            if (copy && (*copy)->SetColor(ColorOf(descriptionList[j].colorOf))) font = *copy;
            if (!font) zarn::dlog::Error("The description", j, "has no font of its colour");
        }
        // The rows are 20 px apart, starting at y 100.
        const double y = keybindsY + 20 * static_cast<double>(j);
        ui::NewText(font, std::string(descriptionList[j].text), keybindsX + 192, y, 0);
    }
}

void AddMainMenuButton(const std::shared_ptr<zarn::render::Font>& menu) {
    auto face = zarn::render::NewColorBox(120, 32, {0, 100, 255, 255});
    face->Modify({zarn::render::CutRound(0.05, 0.25)});
    auto button = ui::NewTextBox({}, 420, 400, 120, 32, 10, 10, menu, face, 0);
    button->SetString("Main Menu");
    button->CID.Bind(
        [](zarn::event::CID, const std::any&) {
            // This only raises the flag; Loop reads it on the scene's next frame.
            toMenu.store(true);
            return zarn::event::KeepBinding;
        },
        "MouseReleaseOn");
}

void Start(const std::string&, const std::any&) {
    // A click that reached the last such screen as it ended must not end
    // this one.
    toMenu.store(false);
    const auto menu = class_::Font("menu");
    // The title is on layer 60000, above the lines and the mouse.
    ui::NewText(menu, "Keybinds", keybindsX - 120, keybindsY - 10, 60000);
    AddKeys(menu);
    AddMouse();
    AddDescriptions(menu);
    AddMainMenuButton(menu);
}

// exchange reads and clears the flag in one step, so one click ends the scene once and leaves the
// flag false. A false return stops the loop.
bool Loop() { return !toMenu.exchange(false); }

}  // namespace

void addKeybindScene() {
    // A scene that cannot be added is only logged.
    if (auto added = zarn::AddScene("keybinds", Start, Loop, [] { return zarn::NextScene{"menu", std::nullopt}; });
        !added) {
        zarn::dlog::Error(added.error().Message());
    }
}

}  // namespace scenes
