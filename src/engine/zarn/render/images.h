#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"
#include "zarn/zarnerr/zarnerr.h"

// The image cache. Pictures are PNG files under an image directory, in the
// asset bundle or on disk; each is loaded once and kept for the whole
// process under the name the game asks for ("16x32\goon_sheet.png"), and
// sheets of equal frames are cut into grids. Names are cache keys exactly as
// given: a "/" and a "\" spelling are two keys for the same file. Only the
// path handed to file access has its separators made uniform.
//
//   auto logo = LoadSprite("32x32\\logo.png");
//   auto frames = GetSheet("16x32\\goon_sheet.png");   // [column][row]
//
// Cached images are shared by every sprite made from them and never written.
namespace zarn::render {

// Cells indexed [column][row], each a fresh image of one frame from (0, 0).
using Sheet = std::vector<std::vector<RGBA>>;

// Where loads by name look: the working directory, then "assets/images".
const std::string& ImageDir();

// The cached image under name, loading directory + "/" + name first if
// needed; a file that cannot be read or decoded is an error and nothing is
// stored.
Result<RGBA> LoadImage(const std::string& directory, const std::string& name);

// LoadImage, for which an unloadable image is fatal (Fatal: one line, exit
// status 1): the game cannot run without its pictures.
RGBA loadPNG(const std::string& directory, const std::string& name);

// A new sprite at (0, 0), layer 0, over the cached pixels of name in
// ImageDir().
std::shared_ptr<Sprite> LoadSprite(const std::string& name);

// The w x h image whose pixel (i, j) is img's (x + i, y + j), transparent
// where that lies outside img.
RGBA subImage(const RGBA& img, int x, int y, int w, int h);

// Cuts img into w x h frames, pad pixels apart. The frames must fill the
// image up to less than one frame at the right and bottom (with pad 0), or
// be spaced so the leftover is exactly the gaps (with a pad): otherwise, and
// for sizes of 0 or less, "Bad dimensions given to load sheet".
Result<Sheet> CutSheet(const RGBA& img, int w, int h, int pad);

// The sheet cached under name, cut on first use (loading the image if it is
// not cached yet). The sheet cache is keyed by name alone, so later calls get
// the first cut whatever sizes they give. A cut that does not fit is logged
// and stores nothing.
Result<Sheet> LoadSheet(const std::string& directory, const std::string& name, int w, int h, int pad);

// The sheet already cut under name as new sprites at (0, 0) sharing the
// cells' pixels, [column][row]; empty (and logged) when name was never cut.
std::vector<std::vector<std::shared_ptr<Sprite>>> GetSheet(const std::string& name);

// Frame (x, y) of the named file in ImageDir() cut into w x h frames with
// padding pad, as a sprite sharing the frame's pixels. A sheet that does not
// cut or a cell outside it gives a sprite without an image, logged.
std::shared_ptr<Sprite> ParseSubSprite(const std::string& file, int x, int y, int w, int h, int pad);

// For tests: forgets every cached image and sheet.
void ClearImageCaches();

}  // namespace zarn::render
