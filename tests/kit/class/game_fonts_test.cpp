/*
 * Checks that InstallGameFonts fills the font registry with each game font's colour and size. It
 * also checks that a missing font file yields an error naming the file while the registry still
 * exists. SetUp clears the font cache and sets DejaVu defaults, and TearDown drops the registry so
 * no test sees another's fonts.
 */
#include "class/game_fonts.h"

#include <gtest/gtest.h>

#include <string>

#include "class/registries.h"
#include "support/log_capture.h"
#include "zarn/render/font_cache.h"
#include "zarn/render/font_defaults.h"

namespace class_ {
namespace {

class GameFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before new defaults so no font made under an earlier test's defaults is reused.
        zarn::render::ClearFontCache();
        zarn::render::SetFontDefaults("/usr/share/fonts/truetype/dejavu", "", "", "none", "white", "DejaVuSans.ttf",
                                      12, 72);
    }
    void TearDown() override {
        // The registry is global, so it is reset to absent after each test.
        SetFonts(nullptr);
        zarn::render::ClearFontCache();
    }
};

TEST_F(GameFontsTest, EveryGameFontIsRegisteredWithItsColourAndSize) {
    ASSERT_TRUE(InstallGameFonts());
    struct Want {
        std::string name;
        zarn::render::Color color;
        double size;
    };
    const zarn::render::Color white{255, 255, 255, 255};
    const zarn::render::Color black{0, 0, 0, 255};
    // Each font takes the file from the defaults set in SetUp, so only colour and size differ by
    // name.
    for (const Want& want : {Want{"def", white, 12}, Want{"menu", white, 20}, Want{"game", white, 25},
                             Want{"select", white, 10}, Want{"terminalScreen", {0, 0, 255, 255}, 18},
                             Want{"green", {0, 255, 0, 255}, 12}, Want{"black", black, 12},
                             Want{"largeBlack", black, 25}}) {
        const auto font = Font(want.name);
        ASSERT_TRUE(font) << want.name;
        EXPECT_EQ(font->Settings().Color, want.color) << want.name;
        EXPECT_EQ(font->Settings().Size, want.size) << want.name;
        EXPECT_EQ(font->Settings().File, "DejaVuSans.ttf") << want.name;
    }
}

// Without its font file the game still starts: the registry is there, and
// the error says which file is missing.
TEST_F(GameFontsTest, AMissingFontFileIsAnErrorNotACrash) {
    // Replaces SetUp's defaults with a folder that does not exist, so installing cannot open the
    // file.
    zarn::render::SetFontDefaults("/nonexistent", "", "", "none", "white", "missing.ttf", 12, 72);
    // Error-level logging goes to the capture while the install fails.
    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Error);
    const auto made = InstallGameFonts();
    ASSERT_FALSE(made);
    EXPECT_NE(made.error().Message().find("missing.ttf"), std::string::npos) << made.error().Message();
    // The registry is stored even though installing failed, but the font that needed the file is
    // absent.
    EXPECT_TRUE(Fonts());
    EXPECT_EQ(Fonts()->Get("terminalScreen"), nullptr);
}

}  // namespace
}  // namespace class_
