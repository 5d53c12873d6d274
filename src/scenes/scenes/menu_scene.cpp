#include "scenes/menu_scene.h"

#include <memory>
#include <string>

#include "class/registries.h"
#include "class/release.h"
#include "scenes/run_state.h"
#include "scenes/scene_fallback.h"
#include "ui/draw.h"
#include "ui/element.h"
#include "ui/text_box.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/render/boxes.h"
#include "zarn/render/images.h"
#include "zarn/render/shape_mods.h"
#include "zarn/state.h"

namespace scenes {

namespace {

// Wide enough for "Keybindings" in the menu font with its margin.
constexpr int ButtonWidth = 144;
constexpr int ButtonHeight = 32;

// A rounded button of the menu's, centred across the screen at height y.
std::shared_ptr<ui::TextBox> MenuButton(zarn::render::Color color, double y, const std::string& text) {
    auto face = zarn::render::NewColorBox(ButtonWidth, ButtonHeight, color);
    face->Modify({zarn::render::CutRound(0.05, 0.25)});
    const double x = zarn::ScreenWidth.load() / 2 - ButtonWidth / 2;
    auto button = ui::NewTextBox({}, x, y, ButtonWidth, ButtonHeight, 10, 10, class_::Font("menu"), face, 0);
    button->SetString(text);
    return button;
}

// The logo centred across the screen, its middle a third of the way down.
void DrawLogo() {
    auto logo = zarn::render::LoadSprite("raw\\sorvik_logo.png");
    const zarn::render::Dims size = logo->GetDims();
    logo->SetPos(zarn::ScreenWidth.load() / 2 - size.w / 2, zarn::ScreenHeight.load() / 3 - size.h / 2);
    ui::StaticDraw(logo, 0);
}

void Start(const std::string&, const std::any&) {
    zarn::dlog::Verb("Start Menu");
    // A press that reached the last menu as it ended must not end this one.
    startGame.store(false);
    SetMenuNextScene("levelSelect");
    ui::NewText(class_::Font("def"), class_::Release().String(), 5, 475, 0);
    DrawLogo();

    zarn::dlog::Verb("Binding menu buttons");
    auto start = MenuButton({0, 190, 70, 255}, 300, "Start Game");
    start->CID.Bind(StartGame, "MouseReleaseOn");
    zarn::event::GlobalBind(
        [](zarn::event::CID, const std::any&) {
            startGame.store(true);
            return zarn::event::KeepBinding;
        },
        "StartGame");

    auto keys = MenuButton({0, 100, 255, 255}, 350, "Keybindings");
    keys->CID.Bind(
        [](zarn::event::CID, const std::any&) {
            SetMenuNextScene("keybinds");
            startGame.store(true);
            return zarn::event::KeepBinding;
        },
        "MouseReleaseOn");
    zarn::dlog::Verb("Menu scene init end");
}

bool Loop() { return !startGame.exchange(false); }

zarn::NextScene End() { return {RegisteredOrMenu(MenuNextScene()), std::nullopt}; }

}  // namespace

int StartGame(zarn::event::CID, const std::any&) {
    zarn::event::Trigger("StartGame");
    return zarn::event::KeepBinding;
}

zarn::Scene MenuScene() { return {.Start = Start, .Loop = Loop, .End = End}; }

}  // namespace scenes
