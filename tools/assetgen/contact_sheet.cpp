/*
 * Lays labelled pictures out as review pages. Tile turns each picture into a label strip above the
 * enlarged picture, which sits on a checkerboard whose tint alternates frame by frame.
 * ContactSheets flows the tiles left to right into rows and the rows into pages, recording
 * positions first. It then sizes each page to fit its tiles and pastes them onto a dark backdrop.
 */
#include "assetgen/contact_sheet.h"

#include <algorithm>

#include "assetgen/draw.h"
#include "assetgen/pixfont.h"

namespace assetgen {

namespace {

constexpr int kPageWidth = 1400;
constexpr int kPageHeight = 1400;
constexpr int kMargin = 12;
constexpr int kLabelScale = 2;
// Room for the label at twice glyph size, plus a six-pixel gap before the picture.
constexpr int kLabelHeight = kGlyphHeight * kLabelScale + 6;
constexpr Rgba kPaper = Rgb(44, 46, 52);

Canvas Tile(const Labelled& item) {
    const int kScale = item.scale;
    const Canvas big = kScale == 1 ? item.picture : item.picture.Scaled(kScale);
    // The tile widens to fit a label longer than the picture.
    const int w = std::max(big.Width(), TextWidth(item.label, kLabelScale));
    Canvas tile(w, big.Height() + kLabelHeight);
    Text(tile, 0, 0, item.label, Rgb(230, 230, 220), kLabelScale);
    const int fw = item.frameW > 0 ? item.frameW : item.picture.Width();
    const int fh = item.frameH > 0 ? item.frameH : item.picture.Height();
    for (int y = 0; y < big.Height(); ++y) {
        for (int x = 0; x < big.Width(); ++x) {
            const bool check = ((x / 8) + (y / 8)) % 2 == 0;
            // Checker squares are eight output pixels across. Frame parity divides by the scale
            // and then by the frame size, so at scale 4 with 16-pixel frames, output x = 70 is
            // source x = 17, which is frame column 1 and gets the tint.
            const bool oddFrame = ((x / kScale / fw) + (y / kScale / fh)) % 2 == 1;
            Rgba back = check ? Rgb(150, 150, 150) : Rgb(120, 120, 120);
            if (oddFrame) back = Mix(back, Rgb(120, 140, 190), 0.35);
            tile.Set(x, kLabelHeight + y, back);
        }
    }
    tile.Paste(big, 0, kLabelHeight);
    return tile;
}

}  // namespace

std::vector<Canvas> ContactSheets(const std::vector<Labelled>& pictures) {
    std::vector<std::vector<std::pair<Canvas, std::pair<int, int>>>> pages(1);
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const Labelled& item : pictures) {
        Canvas tile = Tile(item);
        // The x > kMargin test keeps a tile wider than the page on the current, still empty row.
        // Otherwise it would leave that row blank and overrun the margin anyway.
        if (x + tile.Width() > kPageWidth - kMargin && x > kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        // Likewise, a tile taller than a page goes on the fresh page it already has instead of
        // opening another.
        if (y + tile.Height() > kPageHeight - kMargin && y > kMargin) {
            pages.emplace_back();
            x = kMargin;
            y = kMargin;
            rowHeight = 0;
        }
        // Sizes are read here because the tile is moved into the page on the next line.
        const int tw = tile.Width(), th = tile.Height();
        pages.back().push_back({std::move(tile), {x, y}});
        x += tw + kMargin;
        rowHeight = std::max(rowHeight, th);
    }
    std::vector<Canvas> out;
    for (const auto& page : pages) {
        // Each page is only as big as its tiles plus a margin, so the last page can come out
        // smaller than the others.
        int w = 0, h = 0;
        for (const auto& [tile, at] : page) {
            w = std::max(w, at.first + tile.Width() + kMargin);
            h = std::max(h, at.second + tile.Height() + kMargin);
        }
        Canvas sheet(w, h);
        Fill(sheet, 0, 0, w, h, kPaper);
        for (const auto& [tile, at] : page) sheet.Paste(tile, at.first, at.second);
        out.push_back(std::move(sheet));
    }
    return out;
}

}  // namespace assetgen
