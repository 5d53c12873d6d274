/*
 * Gives a Uibox a Text renderable whose string lives in a mutex-guarded Shown. Game tasks change
 * it through SetString, and the draw task reads it through String at every draw. NewTextBox builds
 * the box first, then attaches the text to the box's position.
 */
#include "ui/text_box.h"

#include <mutex>
#include <utility>

#include "ui/draw.h"
#include "zarn/dlog/dlog.h"

namespace ui {

// The string a text box shows: set by the game on any task, read by the
// draw task at every draw.
class TextBox::Shown : public zarn::render::Stringer {
public:
    explicit Shown(std::string s) : s_(std::move(s)) {}
    std::string String() const override {
        // The string is copied out under the lock, so a draw always gets a whole string, never one
        // mid-assignment.
        std::lock_guard lock(mutex_);
        return s_;
    }
    void Set(std::string s) {
        std::lock_guard lock(mutex_);
        s_ = std::move(s);
    }

private:
    mutable std::mutex mutex_;
    std::string s_;
};

void TextBox::SetString(std::string s) { shown_->Set(std::move(s)); }

void TextBox::Destroy() {
    // The text is a renderable separate from the box's own, so it is undrawn here before the box's
    // teardown.
    Text->UnDraw();
    Uibox::Destroy();
}

std::shared_ptr<TextBox> NewTextBox(zarn::event::CID cid, double x, double y, double w, double h, double txtX,
                                    double txtY, std::shared_ptr<zarn::render::Font> font,
                                    std::shared_ptr<zarn::render::Renderable> r, int layer) {
    auto box = std::make_shared<TextBox>();
    if (cid.IsGlobal()) cid = box->Init();
    // This must come before Vec().Attach below, which reads the position BuildBox gives the box.
    detail::BuildBox(*box, cid, x, y, w, h, std::move(r), layer);
    if (!font) zarn::dlog::Error("text box", cid, "without a font shows no text");
    box->shown_ = std::make_shared<TextBox::Shown>("Init");
    // The offset is (txtX, h - txtY); with h = 32 and txtY = 10, the baseline sits 22 above the
    // box's y and moves with it.
    box->Text = std::make_shared<zarn::render::Text>(box->Vec().Attach(*box, txtX, h - txtY), 0, box->shown_,
                                                      std::move(font));
    // Layer + 1 keeps the text above the box's renderable drawn at the layer.
    StaticDraw(box->Text, layer + 1);
    return box;
}

}  // namespace ui
