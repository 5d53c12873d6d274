/*
 * Draws text in the 3 x 5 font. Text looks up each character's glyph, sets a scale x scale block
 * of pixels for each set bit, then steps right by one glyph plus a one-pixel gap. TextWidth gives
 * the width of that same layout.
 */
#include "assetgen/pixfont.h"

#include <cctype>

namespace assetgen {

namespace {

struct Glyph {
    char ch;
    const char* rows;  // five rows of three, '#' set
};

// Each row string is 15 characters, read left to right and top to bottom, so bit (gx, gy) sits at
// gy * 3 + gx; letters are listed in upper case only.
constexpr Glyph kGlyphs[] = {
    {'A', ".#.#.#####.##.#"},
    {'B', "##.#.###.#.###."},
    {'C', ".###..#..#...##"},
    {'D', "##.#.##.##.###."},
    {'E', "####..##.#..###"},
    {'F', "####..##.#..#.."},
    {'G', ".###..#.##.#.##"},
    {'H', "#.##.#####.##.#"},
    {'I', "###.#..#..#.###"},
    {'J', "..#..#..##.#.#."},
    {'K', "#.##.###.#.##.#"},
    {'L', "#..#..#..#..###"},
    {'M', "#.########.##.#"},
    {'N', "##.#.##.##.##.#"},
    {'O', ".#.#.##.##.#.#."},
    {'P', "##.#.###.#..#.."},
    {'Q', ".#.#.##.###..##"},
    {'R', "##.#.###.#.##.#"},
    {'S', ".###...#...###."},
    {'T', "###.#..#..#..#."},
    {'U', "#.##.##.##.####"},
    {'V', "#.##.##.##.#.#."},
    {'W', "#.##.########.#"},
    {'X', "#.##.#.#.#.##.#"},
    {'Y', "#.##.#.#..#..#."},
    {'Z', "###..#.#.#..###"},
    {'0', "####.##.##.####"},
    {'1', ".#.##..#..#.###"},
    {'2', "##...#.#.#..###"},
    {'3', "##...#.#...###."},
    {'4', "#.##.####..#..#"},
    {'5', "####..##...###."},
    {'6', ".###..####.####"},
    {'7', "###..#.#..#..#."},
    {'8', "####.#####.####"},
    {'9', "####.####..###."},
    {'.', ".............#."},
    {'_', "............###"},
    {'/', "..#..#.#.#..#.."},
    {'-', "......###......"},
    {':', "....#.....#...."},
    {'!', ".#..#..#.....#."},
    {'?', "##...#.#.....#."},
    {'+', "....#.###.#...."},
    {'%', "#.#..#.#.#..#.#"},
    {'(', "..#.#..#..#...#"},
    {')', "#...#..#..#.#.."},
    {'\'', ".#..#.........."},
};

// The table is searched in order after upper-casing. A character not in it, space included, has no
// set bits, so Text leaves its cell blank but still advances past it.
bool GlyphBit(char ch, int gx, int gy) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const Glyph& g : kGlyphs) {
        if (g.ch != up) continue;
        return g.rows[gy * kGlyphWidth + gx] == '#';
    }
    return false;
}

}  // namespace

void Text(Canvas& c, int x, int y, std::string_view text, Rgba colour, int scale) {
    for (const char ch : text) {
        for (int gy = 0; gy < kGlyphHeight; ++gy) {
            for (int gx = 0; gx < kGlyphWidth; ++gx) {
                if (!GlyphBit(ch, gx, gy)) continue;
                for (int sy = 0; sy < scale; ++sy) {
                    for (int sx = 0; sx < scale; ++sx) c.Set(x + gx * scale + sx, y + gy * scale + sy, colour);
                }
            }
        }
        // The step is four font pixels, three of glyph and one of gap, times the scale.
        x += (kGlyphWidth + 1) * scale;
    }
}

int TextWidth(std::string_view text, int scale) {
    // The trailing gap is left out: "AB" at scale 2 is 2 x 4 x 2 - 2 = 14 pixels, with A on
    // columns 0 to 5, the gap on 6 to 7 and B on 8 to 13.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (kGlyphWidth + 1) * scale - scale;
}

}  // namespace assetgen
