#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/pickup.h"
#include "tools/tools_fixture.h"
#include "ui/draw.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/font.h"
#include "zarn/render/heap.h"
#include "zarn/render/text.h"

namespace tools::testing {

// The tools' setting under a draw stack shaped like the game's (the world
// heap, entry 2, counts what is added), whose HUD heap (entry 3) is a real one the test can draw, with two face-less fonts
// that place texts and paint nothing: positions are what the layout tests
// see.
class PanelTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        zarn::render::SetDrawStack({zarn::render::NewHeap(false), zarn::render::NewHeap(false), entry, hud});
    }

    // One line per renderable, then one per box: where it is, its size, its
    // layer and what it shows, so a whole panel compares as one text.
    std::string Describe(const Rendering& r) const {
        std::string out;
        for (const auto& item : r.first) out += DescribeRenderable(*item) + "\n";
        for (const auto& box : r.second) {
            out += "box " + Pos(box->X(), box->Y()) + " " + Size(box->W, box->H) + " shows " +
                   (box->R ? DescribeRenderable(*box->R) : std::string("nothing")) + "\n";
        }
        return out;
    }

    std::string DescribeRenderable(const zarn::render::Renderable& r) const {
        const std::string where = Pos(r.GetX(), r.GetY()) + " layer " + std::to_string(r.GetLayer());
        if (const auto* text = dynamic_cast<const zarn::render::Text*>(&r)) {
            const auto f = text->GetFont();
            const std::string font = f == f0 ? "f0" : f == f1 ? "f1" : "another font";
            return "text \"" + text->Current() + "\" " + where + " " + font;
        }
        std::string shown = Size(r.GetDims().w, r.GetDims().h);
        if (const auto* m = dynamic_cast<const zarn::render::Modifiable*>(&r); m && IsFlat(*m)) {
            const auto c = m->GetRGBA()->At(0, 0);
            char buf[40];
            std::snprintf(buf, sizeof buf, " of (%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
            shown += buf;
        }
        return shown + " " + where;
    }

    static std::string Pos(double x, double y) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "(%g,%g)", x, y);
        return buf;
    }
    static std::string Size(double w, double h) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%gx%g", w, h);
        return buf;
    }

    // One colour all over: a box of colour rather than a picture.
    static bool IsFlat(const zarn::render::Modifiable& m) {
        const auto img = m.GetRGBA();
        if (!img || img->Width() < 2) return false;
        for (int y = 0; y < img->Height(); ++y) {
            for (int x = 0; x < img->Width(); ++x) {
                if (!(img->At(x, y) == img->At(0, 0))) return false;
            }
        }
        return true;
    }

    // Undraws every renderable and destroys every box of the rendering.
    static void Undo(const Rendering& r) {
        for (const auto& item : r.first) item->UnDraw();
        for (const auto& box : r.second) box->Destroy();
    }

    std::shared_ptr<zarn::render::RenderableHeap> hud = zarn::render::NewHeap(true);
    std::shared_ptr<zarn::render::Font> f0 =
        std::make_shared<zarn::render::Font>(zarn::render::FontGenerator{}, nullptr);
    std::shared_ptr<zarn::render::Font> f1 =
        std::make_shared<zarn::render::Font>(zarn::render::FontGenerator{}, nullptr);
};

}  // namespace tools::testing
