/*
 * Texts whose content comes from a Stringer asked at every draw: a fixed string or the live value
 * of a shared atomic integer. Drawing, centring and wrapping all read Current, which is empty
 * without a stringer; without a font, drawing and centring do nothing.
 */
#include "zarn/render/text.h"

#include <cstdint>
#include <utility>

#include "zarn/render/pixelpos.h"

namespace zarn::render {

namespace {

class FixedString : public Stringer {
public:
    explicit FixedString(std::string s) : s_(std::move(s)) {}
    std::string String() const override { return s_; }

private:
    const std::string s_;
};

class LiveInt : public Stringer {
public:
    explicit LiveInt(std::shared_ptr<const std::atomic<int>> value) : value_(std::move(value)) {}
    std::string String() const override {
        // A relaxed load: the display needs only the value, ordering nothing else.
        return std::to_string(value_ ? value_->load(std::memory_order_relaxed) : 0);
    }

private:
    const std::shared_ptr<const std::atomic<int>> value_;
};

}  // namespace

std::shared_ptr<const Stringer> StringStringer(std::string s) { return std::make_shared<FixedString>(std::move(s)); }

std::shared_ptr<const Stringer> IntStringer(std::shared_ptr<const std::atomic<int>> value) {
    return std::make_shared<LiveInt>(std::move(value));
}

Text::Text(physics::Vector v, int layer, std::shared_ptr<const Stringer> text, std::shared_ptr<Font> font)
    : LayeredPoint(std::move(v), layer), text_(std::move(text)), font_(std::move(font)) {}

std::string Text::Current() const { return text_ ? text_->String() : std::string(); }

void Text::Draw(RGBA& buffer) { DrawOffset(buffer, 0, 0); }

void Text::DrawOffset(RGBA& buffer, double xOff, double yOff) {
    if (!font_) return;
    font_->DrawString(buffer, ToPixel(xOff + GetX()), ToPixel(yOff + GetY()), Current());
}

std::string Text::String() const { return "Text[" + Current() + "]"; }

void Text::Center() {
    if (!font_) return;
    // Rounds the measure from 64ths to the nearest whole pixel: 1000 gives (1000 + 32) >> 6 = 16.
    // Halving is integer division, so 15 pixels shifts left by 7.
    const std::int64_t width = (font_->MeasureString(Current()) + 32) >> 6;
    ShiftX(-static_cast<double>(width / 2));
}

Result<std::vector<std::shared_ptr<Text>>> Text::Wrap(int charLimit, double lineHeight) const {
    if (charLimit <= 0) return std::unexpected(Error("Wrap needs a positive character limit"));
    const std::string s = Current();
    const std::size_t limit = static_cast<std::size_t>(charLimit);
    // Ten bytes at a limit of 4 give 10 / 4 + 1 = 3 lines: "abcd", "efgh", "ij"; eight bytes give
    // 3 as well, the last empty.
    const std::size_t count = s.size() / limit + 1;
    const double x = GetX();
    const double y = GetY();
    std::vector<std::shared_ptr<Text>> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Never starts past the end, since i * limit is at most the size; a start at the end
        // yields an empty string.
        std::string part = s.substr(i * limit, limit);
        // Every line gets layer 0, not this text's layer.
        lines.push_back(std::make_shared<Text>(physics::NewVector(x, y + static_cast<double>(i) * lineHeight), 0,
                                               StringStringer(std::move(part)), font_));
    }
    return lines;
}

}  // namespace zarn::render
