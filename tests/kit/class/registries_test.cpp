/*
 * Tests the global font and sound-font registries that are set with SetFonts and SetSoundFonts and
 * read by name. An absent registry reads as nullptr and logs an error naming the caller's file and
 * line. A stored registry hands out the same shared objects on every lookup. An unknown name
 * returns nullptr with its own logged error.
 */
#include "class/registries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/log_capture.h"
#include "zarn/render/font_cache.h"
#include "zarn/render/font_defaults.h"

namespace class_ {
namespace {

using zarn::testsupport::LogCapture;

class RegistriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registries are cleared before and after each test, so each test starts with both
        // absent whatever ran earlier.
        SetFonts(nullptr);
        SetSoundFonts(nullptr);
    }
    void TearDown() override {
        SetFonts(nullptr);
        SetSoundFonts(nullptr);
        zarn::render::ClearFontCache();
    }
};

// Before the setup scene a read is the caller's fault: it must say so on the
// caller's line, and the game must go on without the font.
TEST_F(RegistriesTest, ReadingAnAbsentRegistryIsALoggedErrorNotACrash) {
    // Opened before the reads so all four errors land in the capture.
    LogCapture log(zarn::dlog::LogLevel::Error);
    EXPECT_EQ(Fonts(), nullptr);
    EXPECT_EQ(Font("menu"), nullptr);
    EXPECT_EQ(SoundFonts(), nullptr);
    EXPECT_EQ(SoundFont("game"), nullptr);
    const std::string text = log.Text();
    EXPECT_NE(text.find("The font registry was read before the setup scene made it"), std::string::npos) << text;
    EXPECT_NE(text.find("The sound-font registry was read before the setup scene made it"), std::string::npos)
        << text;
    // The file tag in the log shows the error is reported at the caller's line, not inside the
    // registry.
    EXPECT_NE(text.find("[registries_test:"), std::string::npos) << "the caller's line is named: " << text;
}

TEST_F(RegistriesTest, TextFontsAreFoundByNameOnceStored) {
    // Font defaults must be set before the manager can make fonts. They also give "def", which is
    // found later even though only "menu" is added.
    zarn::render::SetFontDefaults("/usr/share/fonts/truetype/dejavu", "", "", "none", "white", "DejaVuSans.ttf", 12,
                                  72);
    SetFonts(zarn::render::NewFontManager());
    ASSERT_TRUE(Fonts());
    ASSERT_TRUE(Fonts()->NewFont("menu", {.Size = 20}));

    auto menu = Font("menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->Settings().Size, 20);
    // Two lookups give the same pointer, not two fonts.
    EXPECT_EQ(Font("menu"), menu) << "the registry shares its fonts";
    EXPECT_TRUE(Font("def"));

    // Started after the successful lookups, so only the unknown name's error is captured.
    LogCapture log(zarn::dlog::LogLevel::Error);
    EXPECT_EQ(Font("nope"), nullptr);
    EXPECT_TRUE(log.Contains("Font nope is not registered")) << log.Text();
}

// A listener given to a registry font reaches everyone who took the font
// from the registry earlier.
TEST_F(RegistriesTest, SoundFontsAreSharedNotCopied) {
    // Each entry is a shared pointer, so a lookup hands out the stored object itself.
    auto fonts = std::make_shared<SoundFontManager>();
    (*fonts)["def"] = std::make_shared<zarn::audio::Font>();
    (*fonts)["game"] = std::make_shared<zarn::audio::Font>();
    (*fonts)["music"] = std::make_shared<zarn::audio::Font>(zarn::audio::Font{.ForceLoop = zarn::audio::LoopType::Loop});
    SetSoundFonts(fonts);

    auto game = SoundFont("game");
    ASSERT_TRUE(game);
    // A write through a new lookup is seen through the pointer taken earlier.
    SoundFont("game")->Volume = -300;
    EXPECT_EQ(game->Volume, -300);
    EXPECT_EQ(SoundFont("music")->ForceLoop, zarn::audio::LoopType::Loop);

    LogCapture log(zarn::dlog::LogLevel::Error);
    EXPECT_EQ(SoundFont("ambient"), nullptr);
    EXPECT_TRUE(log.Contains("Sound font ambient is not registered")) << log.Text();
}

}  // namespace
}  // namespace class_
