/*
 * Keeps each element's one renderable on the HUD heap. mutex_ guards R and the position, so a
 * slide moving the element on the frame task and a swap on another task cannot interleave. Text
 * elements wrap a Stringer in a Text renderable and pass it through NewUI like any other
 * renderable.
 */
#include "ui/element.h"

#include <utility>

#include "ui/draw.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/text.h"

namespace ui {

void UI::SetPos(double x, double y) {
    // Taking the same lock as SetRenderable means a move never lands between undrawing the old
    // renderable and placing the new one.
    std::lock_guard lock(mutex_);
    Doodad::SetPos(x, y);
}

std::shared_ptr<zarn::render::Renderable> UI::GetRenderable() const {
    std::lock_guard lock(mutex_);
    // Returns a copy of the pointer, which keeps the renderable alive for the caller even if
    // another task swaps R afterwards.
    return R;
}

void UI::SetRenderable(std::shared_ptr<zarn::render::Renderable> r) {
    {
        std::lock_guard lock(mutex_);
        if (R) R->UnDraw();
        R = r;
        // A null r returns here, after the old renderable is undrawn, leaving R null.
        if (!r) return;
        r->SetPos(Doodad::X(), Doodad::Y());
    }
    // The draw happens after the lock is released, so the lock is held only while R and its
    // position change.
    StaticDraw(std::move(r), ElementLayer);
}

void UI::Draw() {
    if (auto r = GetRenderable()) StaticDraw(std::move(r), ElementLayer);
}

// Because every binding of the identifier is dropped first, an earlier slide's EnterFrame handler
// cannot keep running alongside the new one.
void UI::Slide(double goalX) { CID.UnbindAllAndRebind({uislide(goalX)}, {"EnterFrame"}); }

std::shared_ptr<UI> NewUI(zarn::event::CID cid, double x, double y, std::shared_ptr<zarn::render::Renderable> r,
                          int layer) {
    auto element = std::make_shared<UI>();
    if (cid.IsGlobal()) cid = element->Init();
    // Copies the Doodad built by NewDoodad over the element's Doodad part; cid, registered or not,
    // becomes its identifier.
    static_cast<zarn::entities::Doodad&>(*element) = *zarn::entities::NewDoodad(x, y, r, cid);
    if (r) StaticDraw(std::move(r), layer);
    return element;
}

namespace {

std::shared_ptr<UI> newTextElement(std::shared_ptr<zarn::render::Font> font,
                                   std::shared_ptr<const zarn::render::Stringer> shown, double x, double y,
                                   int layer) {
    // A missing font is only logged; the element is still built and returned.
    if (!font) zarn::dlog::Error("HUD text without a font shows nothing:", shown->String());
    auto text = std::make_shared<zarn::render::Text>(zarn::physics::NewVector(x, y), 0, std::move(shown),
                                                     std::move(font));
    return NewUI({}, x, y, std::move(text), layer);
}

}  // namespace

std::shared_ptr<UI> NewText(std::shared_ptr<zarn::render::Font> font, std::string text, double x, double y,
                            int layer) {
    return newTextElement(std::move(font), zarn::render::StringStringer(std::move(text)), x, y, layer);
}

std::shared_ptr<UI> NewIntText(std::shared_ptr<zarn::render::Font> font,
                               std::shared_ptr<const std::atomic<int>> value, double x, double y, int layer) {
    // IntStringer reads the shared atomic value at each draw, so no call is needed when it
    // changes.
    return newTextElement(std::move(font), zarn::render::IntStringer(std::move(value)), x, y, layer);
}

}  // namespace ui
