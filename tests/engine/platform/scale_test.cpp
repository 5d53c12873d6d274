/*
 * Tests ScaleNearest, which scales one rectangle of an RGBA image into a rectangle of another by
 * nearest-neighbour sampling. Images are written as rows of letters, one per pixel: Image builds
 * an RGBA from the rows, and Rows reads the destination back the same way. Each parameterised case
 * gives the source, the source rectangle, the destination size and rectangle, and the whole
 * expected picture. The destination is filled black first, so pixels ScaleNearest leaves alone
 * show as 'k' and pixels it writes as transparent show as '.'.
 */
#include "platform/scale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace platform {
namespace {

using zarn::render::Color;
using zarn::render::Rect;
using zarn::render::RGBA;

// Images as rows of letters, one colour per letter, so a whole result is
// compared at once.
Color Of(char c) {
    // Any letter not listed, '.' among them, gives a value-initialised Color, which stands for
    // transparent in these pictures.
    switch (c) {
        case 'r':
            return {255, 0, 0, 255};
        case 'g':
            return {0, 255, 0, 255};
        case 'b':
            return {0, 0, 255, 255};
        case 'w':
            return {255, 255, 255, 255};
        case 'k':
            return {0, 0, 0, 255};
        default:
            return {};
    }
}

// Reverses Of by trying all six letters in turn. A colour none of them makes comes back as '?', so
// a stray value fails the comparison visibly.
char Letter(Color c) {
    for (char l : std::string("rgbwk.")) {
        if (Of(l) == c) return l;
    }
    return '?';
}

// The width comes from the first row. Rows must therefore be non-empty and all the same length,
// since rows[y][x] is not checked.
RGBA Image(const std::vector<std::string>& rows) {
    RGBA img(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) img.Set(x, y, Of(rows[y][x]));
    }
    return img;
}

std::vector<std::string> Rows(const RGBA& img) {
    std::vector<std::string> rows;
    // Walks Bounds rather than 0..Width, so an image whose bounds do not start at the origin is
    // still read in full.
    for (int y = img.Bounds().min.y; y < img.Bounds().max.y; ++y) {
        std::string row;
        for (int x = img.Bounds().min.x; x < img.Bounds().max.x; ++x) row += Letter(img.At(x, y));
        rows.push_back(row);
    }
    return rows;
}

// sr is the rectangle read from src, and dr is the rectangle written in a dstW by dstH image. want
// is the whole destination after scaling.
struct ScaleCase {
    const char* what;
    std::vector<std::string> src;
    Rect sr;
    int dstW, dstH;
    Rect dr;
    std::vector<std::string> want;
};

// gtest uses PrintTo to show a parameter in failure messages, so a failing case prints its
// description instead of raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.what; }

class Nearest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Nearest, EachPixelTakesTheSourcePixelUnderItsCentre) {
    const ScaleCase& c = GetParam();
    RGBA dst(c.dstW, c.dstH);
    dst.Fill(Of('k'));
    ScaleNearest(dst, c.dr, Image(c.src), c.sr);
    EXPECT_EQ(Rows(dst), c.want);
}

// Worked cases: in "Half", destination centres 0.5 and 1.5 map to source 1 and 3, giving g and w.
// In "Clipped by the window", dr is 4x4 for a 2x2 source, so each source pixel covers 2x2 and only
// the white quarter lands inside the 3x3 window.
INSTANTIATE_TEST_SUITE_P(
    Cases, Nearest,
    ::testing::Values(
        ScaleCase{"Same", {"rg", "bw"}, {{0, 0}, {2, 2}}, 2, 2, {{0, 0}, {2, 2}}, {"rg", "bw"}},
        ScaleCase{"Double", {"rg", "bw"}, {{0, 0}, {2, 2}}, 4, 4, {{0, 0}, {4, 4}}, {"rrgg", "rrgg", "bbww", "bbww"}},
        ScaleCase{"Triple width", {"rg"}, {{0, 0}, {2, 1}}, 6, 1, {{0, 0}, {6, 1}}, {"rrrggg"}},
        // 3 -> 2: centres at source 0.75 and 2.25.
        ScaleCase{"Three into two", {"rgb"}, {{0, 0}, {3, 1}}, 2, 1, {{0, 0}, {2, 1}}, {"rb"}},
        // 2 -> 3: centres at 1/3, 1 and 5/3.
        ScaleCase{"Two into three", {"rg"}, {{0, 0}, {2, 1}}, 3, 1, {{0, 0}, {3, 1}}, {"rgg"}},
        ScaleCase{"Half", {"rgbw", "rgbw"}, {{0, 0}, {4, 2}}, 2, 1, {{0, 0}, {2, 1}}, {"gw"}},
        ScaleCase{"Part of the source", {"rgbw"}, {{1, 0}, {3, 1}}, 4, 1, {{0, 0}, {4, 1}}, {"ggbb"}},
        ScaleCase{"Into part of the window", {"rg"}, {{0, 0}, {2, 1}}, 5, 2, {{1, 1}, {3, 2}}, {"kkkkk", "krgkk"}},
        ScaleCase{"Clipped by the window", {"rg", "bw"}, {{0, 0}, {2, 2}}, 3, 3, {{-2, -2}, {2, 2}}, {"wwk", "wwk", "kkk"}},
        ScaleCase{"Source beyond the image is transparent", {"rg"}, {{1, 0}, {3, 1}}, 2, 1, {{0, 0}, {2, 1}}, {"g."}},
        ScaleCase{"Same size with the source beyond the image on every side",
                  {"rg", "bw"}, {{-1, -1}, {3, 3}}, 4, 4, {{0, 0}, {4, 4}}, {"....", ".rg.", ".bw.", "...."}},
        ScaleCase{"Same size clipped by the window", {"rg"}, {{0, 0}, {2, 1}}, 3, 1, {{-1, 0}, {1, 1}}, {"gkk"}},
        ScaleCase{"Empty destination changes nothing", {"rg"}, {{0, 0}, {2, 1}}, 2, 1, {{0, 0}, {0, 1}}, {"kk"}},
        ScaleCase{"Empty source changes nothing", {"rg"}, {{0, 0}, {0, 0}}, 2, 1, {{0, 0}, {2, 1}}, {"kk"}}),
    [](const auto& info) {
        // Parameter names may hold only letters, digits and underscores, so every other character
        // becomes '_'; "Three into two" becomes Three_into_two.
        std::string name = info.param.what;
        for (auto& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

}  // namespace
}  // namespace platform
