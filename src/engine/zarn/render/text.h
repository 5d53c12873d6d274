#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "zarn/render/font.h"
#include "zarn/render/layered.h"
#include "zarn/zarnerr/zarnerr.h"

// A string drawn in a font with its baseline starting at the text's
// position: a fixed string, or the live value of an integer (a counter shows
// its present value at every draw).
//
//   auto title = font->NewStrText("Level select", 320, 40);
//   title->Center();                      // now centred on x = 320
namespace zarn::render {

// What a text shows, asked at every draw.
class Stringer {
public:
    virtual ~Stringer() = default;
    virtual std::string String() const = 0;
};

std::shared_ptr<const Stringer> StringStringer(std::string s);
// The integer's value in decimal; "0" for a missing integer.
std::shared_ptr<const Stringer> IntStringer(std::shared_ptr<const std::atomic<int>> value);

class Text : public LayeredPoint {
public:
    Text(physics::Vector v, int layer, std::shared_ptr<const Stringer> text, std::shared_ptr<Font> font);

    // The pen starts at the truncated position (plus the offset). The box
    // for culling stays the point's 6 x 6 at the start of the baseline.
    void Draw(RGBA& buffer) override;
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override;
    // "Text[" + the current string + "]".
    std::string String() const override;

    // What the text shows now.
    std::string Current() const;
    std::shared_ptr<Font> GetFont() const { return font_; }

    // Moves the text left by half its measured width in whole pixels, so its
    // old x becomes its centre. Each call moves it again.
    void Center();
    // The current string cut every charLimit bytes into fixed texts in the
    // same font, lineHeight apart from this text's position down, on cells
    // of their own. A string of a multiple of charLimit bytes ends in an
    // empty text. charLimit must be positive.
    Result<std::vector<std::shared_ptr<Text>>> Wrap(int charLimit, double lineHeight) const;

private:
    const std::shared_ptr<const Stringer> text_;
    const std::shared_ptr<Font> font_;
};

}  // namespace zarn::render
