/*
 * Tests font loading, text drawing, centring, wrapping, the font defaults and the font manager.
 * Texts are drawn into RGBA buffers and judged by the box around their painted pixels. TextTest
 * clears fileutil's bindata and the font cache before each test and installs fixed defaults:
 * white, no hinting, size 12, 72 DPI, with the system font folder. Generators that leave a field
 * empty take it from these defaults. DefaultFontTest works in a temporary folder with assets/font
 * inside and restores the same defaults when it ends. Error messages and log lines that quote
 * configured names are checked to be printable.
 */
#include "zarn/render/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "printutil/printable.h"
#include "support/log_capture.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/render/font.h"
#include "zarn/render/font_cache.h"
#include "zarn/render/font_defaults.h"
#include "zarn/render/font_manager.h"

namespace zarn::render {
namespace {

namespace fs = std::filesystem;

// Debian's DejaVu Sans stands in for the game's font in these tests.
const std::string kFontDir = "/usr/share/fonts/truetype/dejavu";
// The file is looked up in kFontDir and serves as the default font file for every TextTest.
const std::string kFontFile = "DejaVuSans.ttf";

const Color kWhite{255, 255, 255, 255};
const Color kGreen{0, 255, 0, 255};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        fileutil::ClearBindata();
        ClearFontCache();
        // The arguments are base folder, two subfolder parts joined onto it, hinting name, colour
        // name, file, size and DPI. With both parts empty the font folder is kFontDir itself.
        SetFontDefaults(kFontDir, "", "", "none", "white", kFontFile, 12, 72);
    }
    void TearDown() override { ClearFontCache(); }

    // On failure EXPECT_TRUE records the error message, but the test keeps running, so nullptr is
    // returned for the caller's ASSERT to stop on.
    static std::shared_ptr<Font> MakeFont(FontGenerator gen) {
        auto font = gen.Generate();
        EXPECT_TRUE(font) << (font ? "" : font.error().Message());
        return font ? *font : nullptr;
    }
};

// The box around every painted pixel; empty when nothing was painted.
Rect InkBox(const RGBA& img) {
    // The box starts inverted, min at the far corner and max at the origin, so it stays empty when
    // nothing is painted. Max is exclusive: a lone pixel at (3, 4) gives (3, 4)-(4, 5).
    Rect box{{img.Width(), img.Height()}, {0, 0}};
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            if (img.At(x, y).a == 0) continue;
            box.min = {std::min(box.min.x, x), std::min(box.min.y, y)};
            box.max = {std::max(box.max.x, x + 1), std::max(box.max.y, y + 1)};
        }
    }
    return box;
}

// Both rects use exclusive max corners, so equal rects count as inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

Rect Moved(Rect r, int dx, int dy) { return Rect{{r.min.x + dx, r.min.y + dy}, {r.max.x + dx, r.max.y + dy}}; }

TEST_F(TextTest, GlyphsArePaintedInsideTheMeasuredBoundsWithEveryHinting) {
    const std::string s = "Hello, zarn! gyp";
    for (const char* hinting : {"none", "vertical", "full"}) {
        auto font = MakeFont({.Size = 20, .Hinting = hinting});
        ASSERT_TRUE(font);
        auto text = font->NewStrText(s, 10, 40);
        RGBA buffer(320, 80);
        text->Draw(buffer);

        const Rect ink = InkBox(buffer);
        ASSERT_FALSE(ink.Empty()) << hinting;
        // BoundString is relative to the pen origin, so it is moved to the pen at (10, 40) before
        // it is compared with the ink.
        const Rect bounds = Moved(font->BoundString(s), 10, 40);
        EXPECT_TRUE(Inside(ink, bounds)) << hinting << ": ink " << ink.min.x << "," << ink.min.y << "-" << ink.max.x
                                         << "," << ink.max.y;
        // The ink sits on the baseline and spans about the pen's travel:
        // "g", "y" and "p" reach below it, capitals about 15 pixels above.
        const int width = static_cast<int>((font->MeasureString(s) + 32) >> 6);
        EXPECT_NEAR(ink.max.x - 10, width, 3) << hinting;
        EXPECT_NEAR(ink.min.x, 10, 3) << hinting;
        // Baseline at y = 40: the descenders must reach more than two rows below it.
        EXPECT_GT(ink.max.y, 42) << hinting;
        // Cap tops must lie between 12 and 20 rows above the baseline, whatever the hinting.
        EXPECT_LT(ink.min.y, 40 - 12) << hinting;
        EXPECT_GT(ink.min.y, 40 - 20) << hinting;
    }
}

TEST_F(TextTest, TextIsPaintedInTheFontsColourOverWhatIsThere) {
    auto font = MakeFont({.Color = kGreen, .Size = 30});
    ASSERT_TRUE(font);
    RGBA buffer(60, 40);
    font->NewStrText("H", 5, 32)->Draw(buffer);
    int solid = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const Color c = buffer.At(x, y);
            EXPECT_EQ(c.r, 0);
            EXPECT_EQ(c.b, 0);
            // Even edge pixels keep green equal to alpha with red and blue zero, so coverage
            // scales the whole colour rather than blending toward another.
            EXPECT_EQ(c.g, c.a);  // premultiplied green
            if (c == kGreen) ++solid;
        }
    }
    EXPECT_GT(solid, 20);  // the stems are fully covered
}

// The key bindings screen recolours a copy of a font: texts of the copy
// paint in the new colour, texts of the source keep theirs.
TEST_F(TextTest, SetColorRecoloursTheFontAndNotItsSource) {
    auto white = MakeFont({.Size = 30});
    ASSERT_TRUE(white);
    // Copy gives an independent font, so recolouring it below must leave the source white.
    auto copy = white->Copy();
    ASSERT_TRUE(copy);
    ASSERT_TRUE((*copy)->SetColor(kGreen));
    EXPECT_EQ((*copy)->Settings().Color, kGreen);
    EXPECT_EQ((*copy)->Settings().Size, 30);
    for (const auto& [font, want] : {std::pair{white, kWhite}, std::pair{*copy, kGreen}}) {
        RGBA buffer(60, 40);
        font->NewStrText("H", 5, 32)->Draw(buffer);
        int solid = 0;
        for (int y = 0; y < 40; ++y) {
            // The bool adds 0 or 1, so solid counts pixels exactly in the wanted colour.
            for (int x = 0; x < 60; ++x) solid += buffer.At(x, y) == want;
        }
        EXPECT_GT(solid, 20) << "the stems are fully covered in " << int(want.g) << "," << int(want.b);
    }
}

TEST_F(TextTest, DrawOffsetMovesThePenByTheOffset) {
    auto font = MakeFont({});
    ASSERT_TRUE(font);
    auto text = font->NewStrText("Ab", 10.9, 20.9);  // truncated to (10, 20)
    RGBA plain(80, 40), offset(80, 40);
    text->Draw(plain);
    text->DrawOffset(offset, 7, 5);
    // The whole ink box must match, so the offset is added as whole pixels to the same truncated
    // pen.
    EXPECT_EQ(InkBox(offset), Moved(InkBox(plain), 7, 5));
}

TEST_F(TextTest, CenterPutsTheInkAroundTheOldXAndMovesAgainWhenCalledAgain) {
    auto font = MakeFont({.Size = 20});
    ASSERT_TRUE(font);
    for (const std::string s : {"i", "Hello", "WWWW", "centre of the screen"}) {
        auto text = font->NewStrText(s, 200, 40);
        text->Center();
        RGBA buffer(400, 60);
        text->Draw(buffer);
        const Rect ink = InkBox(buffer);
        // The ink's centre must lie within 2.5 pixels of the old X for strings of very different
        // widths.
        EXPECT_NEAR((ink.min.x + ink.max.x) / 2.0, 200, 2.5) << s;
        const double moved = 200 - text->GetX();
        // Center moves left by half the width from wherever X is now, not back to a fixed centre:
        // a 100-pixel text goes from 200 to 150, then to 100.
        text->Center();
        EXPECT_EQ(200 - text->GetX(), 2 * moved) << s;
    }
    // A zero-width string moves by nothing.
    auto empty = font->NewStrText("", 200, 40);
    empty->Center();
    EXPECT_EQ(empty->GetX(), 200);
}

TEST_F(TextTest, WrapCutsByBytesIntoTextsALineHeightApart) {
    struct Case {
        std::string s;
        int limit;
        double lineHeight;
        std::vector<std::string> lines;
    };
    // Lines are cut every limit bytes, with no regard for words. When the length is an exact
    // multiple of the limit, an empty line follows, so "abcd" at limit 2 gives three lines.
    const Case cases[] = {
        {"abcdef", 4, 12, {"abcd", "ef"}},
        {"abcd", 2, 10, {"ab", "cd", ""}},
        {"", 3, 10, {""}},
        {"abc", 10, 10, {"abc"}},
        {"a b c", 1, 1, {"a", " ", "b", " ", "c", ""}},
    };
    auto font = MakeFont({});
    ASSERT_TRUE(font);
    for (const auto& c : cases) {
        auto text = font->NewStrText(c.s, 3, 50);
        auto lines = text->Wrap(c.limit, c.lineHeight);
        ASSERT_TRUE(lines) << c.s;
        ASSERT_EQ(lines->size(), c.lines.size()) << c.s;
        for (std::size_t i = 0; i < lines->size(); ++i) {
            const auto& line = (*lines)[i];
            EXPECT_EQ(line->Current(), c.lines[i]) << c.s;
            EXPECT_EQ(line->GetX(), 3) << c.s;
            // Line i sits at 50 + i * lineHeight, so the third line of "abcd" is at 50 + 2 * 10 =
            // 70.
            EXPECT_EQ(line->GetY(), 50 + static_cast<double>(i) * c.lineHeight) << c.s;
            EXPECT_EQ(line->GetFont(), font);
        }
        text->SetPos(0, 0);  // the lines have cells of their own
        EXPECT_EQ((*lines)[0]->GetX(), 3);
    }
    // A limit of 0 is refused with an error.
    auto bad = font->NewStrText("abc", 0, 0)->Wrap(0, 10);
    ASSERT_FALSE(bad);
}

TEST_F(TextTest, AnIntegerTextShowsTheValueAtEachDraw) {
    auto font = MakeFont({});
    ASSERT_TRUE(font);
    // The text holds the shared counter and reads it on every String call, so later stores show up
    // without rebuilding the text.
    auto counter = std::make_shared<std::atomic<int>>(7);
    auto text = font->NewIntText(counter, 0, 0);
    EXPECT_EQ(text->String(), "Text[7]");
    counter->store(-42);
    EXPECT_EQ(text->String(), "Text[-42]");
    // An integer text reports the same 6x6 fallback dims as a bare point.
    EXPECT_EQ(text->GetDims(), (Dims{6, 6}));
}

TEST_F(TextTest, AGeneratorTakesEveryEmptySettingFromTheDefaults) {
    // The defaults are given in mixed case and with 96 DPI, to show that the generator copies them
    // in and normalises the hinting to "full".
    SetFontDefaults(kFontDir, "", "", "FULL", "Green", kFontFile, 12, 96);
    FontGenerator gen{.Size = 20};
    auto font = gen.Generate();
    ASSERT_TRUE(font);
    EXPECT_EQ(gen.File, kFontFile);
    EXPECT_EQ(gen.Color, kGreen);
    EXPECT_EQ(gen.Size, 20);
    EXPECT_EQ(gen.DPI, 96);
    EXPECT_EQ(gen.Hinting, "full");
    EXPECT_EQ((*font)->Settings().Color, kGreen);

    // Reset brings the size back to the defaults' 12, dropping the 20 the generator asked for.
    ASSERT_TRUE((*font)->Reset());
    EXPECT_EQ((*font)->Settings().Size, 12);
    auto copy = (*font)->Copy();
    ASSERT_TRUE(copy);
    // The copy is a separate font object that carries the reset size.
    EXPECT_NE(*copy, *font);
    EXPECT_EQ((*copy)->Settings().Size, 12);
}

// Names the configuration gave that are refused are shown at the default
// level.
TEST(FontDefaults, HintingAndColourNames) {
    // The capture records lines at error level, where the refusals are logged.
    testsupport::LogCapture log(dlog::LogLevel::Error);
    EXPECT_EQ(parseFontHinting("FULL"), Hinting::Full);
    EXPECT_EQ(parseFontHinting("Vertical"), Hinting::Vertical);
    EXPECT_EQ(parseFontHinting("none"), Hinting::None);
    // An empty name is None and logs nothing; only unknown names are logged.
    EXPECT_EQ(parseFontHinting(""), Hinting::None);
    EXPECT_FALSE(log.Contains("Unable to parse"));
    EXPECT_EQ(parseFontHinting("sharp"), Hinting::None);
    EXPECT_TRUE(log.Contains("Unable to parse font hinting, sharp"));
    // Names come from the configuration file and are quoted printably.
    EXPECT_EQ(parseFontHinting("\x1b[2J"), Hinting::None);
    // The escape byte appears in the log as the text backslash-x-1-b, not as a raw byte.
    EXPECT_TRUE(log.Contains("Unable to parse font hinting, \\x1b[2J"));

    // Colour names match regardless of case.
    EXPECT_EQ(FontColor("Green"), (Color{0, 255, 0, 255}));
    EXPECT_EQ(FontColor("BLACK"), (Color{0, 0, 0, 255}));
    EXPECT_EQ(FontColor("white"), kWhite);
    EXPECT_FALSE(log.Contains("Unknown font colour"));
    // Unknown colours fall back to white and are logged.
    EXPECT_EQ(FontColor("mauve"), kWhite);
    EXPECT_TRUE(log.Contains("Unknown font colour mauve"));
    EXPECT_EQ(FontColor("\x1b]0;x\x07"), kWhite);
    EXPECT_TRUE(log.Contains("Unknown font colour \\x1b]0;x\\x07"));
}

// The game names no font file: the default font is its luxisr.ttf in the
// configured font folder, under the working directory.
class DefaultFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        fileutil::ClearBindata();
        ClearFontCache();
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders.
        wd_ = fs::temp_directory_path() / ("zarn_font_test_" + std::to_string(::getpid()));
        // Clears whatever an earlier run with the same id left behind.
        fs::remove_all(wd_);
        fs::create_directories(wd_ / "assets" / "font");
    }
    void TearDown() override {
        ClearFontCache();
        fs::remove_all(wd_);
        // Puts back the same defaults TextTest installs, since these tests replace them.
        SetFontDefaults(kFontDir, "", "", "none", "white", kFontFile, 12, 72);
    }

    fs::path wd_;
};

TEST_F(DefaultFontTest, WithNoFileConfiguredTheFontFolderIsAskedForLuxisr) {
    fs::copy_file(kFontDir + "/" + kFontFile, wd_ / "assets" / "font" / "luxisr.ttf");
    // With an empty file name the default font is luxisr.ttf in base + "assets/" + "font/".
    // Fontdir is stored without the trailing slash, as the next line checks.
    SetFontDefaults(wd_.string(), "assets/", "font/", "none", "white", "", 12, 72);
    EXPECT_EQ(GetFontDefaults().fontdir, (wd_ / "assets" / "font").string());
    auto font = DefFont();
    ASSERT_TRUE(font) << font.error().Message();
    // Settings keep the bare file name, not the full path.
    EXPECT_EQ((*font)->Settings().File, "luxisr.ttf");
    RGBA buffer(40, 20);
    (*font)->NewStrText("ok", 2, 15)->Draw(buffer);
    EXPECT_FALSE(InkBox(buffer).Empty());
    auto fonts = NewFontManager();
    // A new manager registers "def" from the default font.
    EXPECT_TRUE(fonts->Get("def"));
}

TEST_F(DefaultFontTest, AMissingOrBrokenFontIsAnErrorNotACrash) {
    testsupport::LogCapture log(dlog::LogLevel::Error);
    SetFontDefaults(wd_.string(), "assets/", "font/", "none", "white", "", 12, 72);
    auto font = DefFont();
    ASSERT_FALSE(font);
    // The error names the missing default file, so the message says what to install.
    EXPECT_NE(font.error().Message().find("luxisr.ttf"), std::string::npos) << font.error().Message();
    auto fonts = NewFontManager();
    // When the default font fails, the manager holds no "def" entry, and the failure is also
    // logged.
    EXPECT_FALSE(fonts->Get("def"));
    EXPECT_TRUE(log.Contains("luxisr.ttf"));

    {
        std::ofstream junk(wd_ / "assets" / "font" / "junk.ttf");
        junk << "not a font at all";
    }
    // The file is looked up in the font folder set up at the start of this test.
    auto junk = FontGenerator{.File = "junk.ttf"}.Generate();
    ASSERT_FALSE(junk);
    EXPECT_NE(junk.error().Message().find("Cannot parse font"), std::string::npos);
    // A negative size is refused even with a valid default file.
    EXPECT_FALSE(FontGenerator{.Size = -3}.Generate());
}

// The font file is the configuration's: what its errors and the log say of
// it is printable, whether it is missing, no font, or cannot be sized.
TEST_F(DefaultFontTest, TheConfiguredFileIsQuotedPrintable) {
    struct Case {
        const char* file;
        const char* content;  // nullptr: missing; "" a copy of a real font
        double size;
        const char* says;
    };
    // The cases give one failure for each stage: the file cannot be read, it cannot be parsed, or
    // it parses but cannot be made at size -3.
    const Case cases[] = {
        {"\x1b[2Jgone.ttf", nullptr, 12, "Cannot read font "},
        {"\x1b]0;x\x07.ttf", "not a font at all", 12, "Cannot parse font "},
        {"\xff\x7f.ttf", "", -3, "Cannot make font "},
    };
    for (const Case& c : cases) {
        const fs::path file = wd_ / "assets" / "font" / c.file;
        // An empty content string means a copy of the real font, so that only the size fails.
        if (c.content != nullptr && *c.content == '\0') fs::copy_file(kFontDir + "/" + kFontFile, file);
        if (c.content != nullptr && *c.content != '\0') std::ofstream(file) << c.content;
        // A fresh capture for each case keeps the log check to this case's lines.
        testsupport::LogCapture log(dlog::LogLevel::Error);
        SetFontDefaults(wd_.string(), "assets/", "font/", "none", "white", c.file, c.size, 72);
        const auto font = DefFont();
        ASSERT_FALSE(font) << printutil::Printable(c.file);
        const std::string& message = font.error().Message();
        // The message must start with the stage's words, since find returns 0 only at the start.
        EXPECT_EQ(message.find(c.says), 0u) << printutil::Printable(message);
        EXPECT_NE(message.find(printutil::Printable(c.file)), std::string::npos) << printutil::Printable(message);
        const std::string text = log.Text();
        // The log carries the error message verbatim, and every byte of the log must be a newline
        // or printable ASCII.
        EXPECT_NE(text.find(message), std::string::npos) << printutil::Printable(text);
        EXPECT_TRUE(std::ranges::all_of(text, [](unsigned char b) { return b == '\n' || (b >= 0x20 && b < 0x7f); }))
            << printutil::Printable(text);
    }
}

TEST_F(TextTest, NewFontUnderATakenNameReplacesItAndSaysSo) {
    auto fonts = NewFontManager();
    auto def = fonts->Get("def");
    ASSERT_TRUE(def);
    // A taken name still gets the new font, but the call reports ExistingFontError.
    auto st = fonts->NewFont("def", {.Size = 30});
    ASSERT_FALSE(st);
    EXPECT_EQ(st.error(), zarnerr::ExistingFontError());
    // The manager now returns a different font, built at the new size of 30.
    EXPECT_NE(fonts->Get("def"), def);
    EXPECT_EQ(fonts->Get("def")->Settings().Size, 30);
    EXPECT_TRUE(fonts->NewFont("menu", {.Size = 14}));
    auto missing = fonts->NewFont("odd", {.File = "nothing-here.ttf"});
    ASSERT_FALSE(missing);
    // A failed generation leaves no entry under the requested name.
    EXPECT_FALSE(fonts->Get("odd"));
}

}  // namespace
}  // namespace zarn::render
