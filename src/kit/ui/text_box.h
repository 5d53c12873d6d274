#pragma once

#include <memory>
#include <string>

#include "ui/box.h"
#include "zarn/render/font.h"
#include "zarn/render/text.h"

// Text buttons: a box with a text whose baseline sits a fixed height above
// the box's bottom edge and follows the box wherever it moves.
//
//   auto start = ui::NewTextBox({}, 256, 300, 128, 32, 10, 10, menuFont, face, 0);
//   start->SetString("Start Game");
//   start->CID.Bind(onStart, "MouseReleaseOn");
namespace ui {

class TextBox : public Uibox {
public:
    // Shows s from the next draw on; any task may call it.
    void SetString(std::string s);
    // The box as a Uibox does, and its text too.
    void Destroy() override;

    // Drawn one layer above the box, its position on the box's cells.
    std::shared_ptr<zarn::render::Text> Text;

private:
    friend std::shared_ptr<TextBox> NewTextBox(zarn::event::CID, double, double, double, double, double, double,
                                               std::shared_ptr<zarn::render::Font>,
                                               std::shared_ptr<zarn::render::Renderable>, int);
    class Shown;
    std::shared_ptr<Shown> shown_;
};

// NewBox(cid, x, y, w, h, r, layer) with a text in the font showing "Init"
// until SetString, the left end of its baseline at (x + txtX, y + h - txtY)
// and drawn on the HUD heap at layer + 1. With the global identifier the
// text box registers itself and uses its new identifier.
std::shared_ptr<TextBox> NewTextBox(zarn::event::CID cid, double x, double y, double w, double h, double txtX,
                                    double txtY, std::shared_ptr<zarn::render::Font> font,
                                    std::shared_ptr<zarn::render::Renderable> r, int layer);

}  // namespace ui
