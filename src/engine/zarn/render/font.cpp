/*
 * Builds Fonts from FontGenerator settings and serves draw and measure calls under each font's own
 * mutex. MakeFace fills a generator's empty fields from the engine defaults, loads the font file
 * through the cache and builds a GlyphFace. Generate and every remaking method go through it.
 * Remake builds the new face before it takes the lock, then swaps the settings and the face in
 * together, so a failure leaves the font as it was.
 */
#include "zarn/render/font.h"

#include <utility>

#include "printutil/printable.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/font_cache.h"
#include "zarn/render/font_defaults.h"
#include "zarn/render/text.h"

namespace zarn::render {

namespace {

// Fills gen's empty settings from the defaults and makes its face.
Result<std::unique_ptr<GlyphFace>> MakeFace(FontGenerator& gen) {
    const FontDefaults d = GetFontDefaults();
    // The default font lives in the configured font folder, which the bundle
    // reaches, whether or not the configuration names the file.
    if (gen.File.empty()) gen.File = d.file.empty() ? std::string(DefaultFontFileName) : d.file;
    if (gen.Size == 0) gen.Size = d.size;
    if (gen.DPI == 0) gen.DPI = d.dpi;
    if (!gen.Color) gen.Color = d.color;
    const zarn::render::Hinting hinting = gen.Hinting.empty() ? d.hinting : parseFontHinting(gen.Hinting);
    // The resolved hinting is written back under its canonical name, so Settings later reports
    // "full" for "FULL", and an unknown name becomes "none".
    gen.Hinting = HintingName(hinting);

    auto ttf = LoadFont(d.fontdir, gen.File);
    // LoadFont has already logged this error, so it is passed on unchanged.
    if (!ttf) return std::unexpected(ttf.error());
    auto face = GlyphFace::New(*ttf, gen.Size, gen.DPI, hinting);
    if (!face) {
        Error err("Cannot make font " + printutil::Printable(gen.File) + ": " + face.error().Message());
        dlog::Error(err.Message());
        return std::unexpected(err);
    }
    return face;
}

}  // namespace

Result<std::shared_ptr<Font>> FontGenerator::Generate() {
    auto face = MakeFace(*this);
    if (!face) return std::unexpected(face.error());
    return std::make_shared<Font>(*this, std::move(*face));
}

Result<std::shared_ptr<Font>> DefFont() { return FontGenerator{}.Generate(); }

Font::Font(FontGenerator settings, std::unique_ptr<GlyphFace> face)
    : settings_(std::move(settings)), face_(std::move(face)) {}

FontGenerator Font::Settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

Status Font::Refresh() { return Remake(Settings()); }

Result<std::shared_ptr<Font>> Font::Copy() const { return Settings().Generate(); }

// An empty generator sends every field through MakeFace's defaults, so nothing of the old settings
// survives.
Status Font::Reset() { return Remake(FontGenerator{}); }

Status Font::SetColor(Color color) {
    FontGenerator gen = Settings();
    gen.Color = color;
    return Remake(std::move(gen));
}

Status Font::Remake(FontGenerator gen) {
    // The face is made before the lock is taken, so draws on this font are not held up while it is
    // built.
    auto face = MakeFace(gen);
    if (!face) return std::unexpected(face.error());
    std::lock_guard lock(mutex_);
    settings_ = std::move(gen);
    face_ = std::move(*face);
    return {};
}

void Font::DrawString(RGBA& dst, std::int64_t x, std::int64_t y, std::string_view s) {
    std::lock_guard lock(mutex_);
    // x and y are whole pixels; times 64 they become the 26.6 pen, e.g. x = 3 gives 192. A font
    // whose generator never got a colour paints with a default-constructed Color.
    if (face_) face_->Draw(dst, settings_.Color.value_or(Color{}), x * 64, y * 64, s);
}

std::int64_t Font::MeasureString(std::string_view s) {
    std::lock_guard lock(mutex_);
    return face_ ? face_->Measure(s) : 0;
}

Rect Font::BoundString(std::string_view s) {
    std::lock_guard lock(mutex_);
    return face_ ? face_->Bounds(s) : Rect{};
}

std::shared_ptr<Text> Font::NewStrText(std::string s, double x, double y) {
    // shared_from_this needs this font to be owned by a shared_ptr already, as the fonts Generate
    // returns are.
    return std::make_shared<Text>(physics::NewVector(x, y), 0, StringStringer(std::move(s)), shared_from_this());
}

std::shared_ptr<Text> Font::NewIntText(std::shared_ptr<const std::atomic<int>> value, double x, double y) {
    return std::make_shared<Text>(physics::NewVector(x, y), 0, IntStringer(std::move(value)), shared_from_this());
}

}  // namespace zarn::render
