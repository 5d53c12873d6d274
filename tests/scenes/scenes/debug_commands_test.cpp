/*
 * Tests the game's console commands by typing lines as a player would: resizing the window, player
 * and timer commands with nothing running, `menuWin`, and `exportLevelWeights`. The fixture
 * registers the commands, makes a fresh temporary folder and sends each line through
 * `zarn::consoleLine` with its own skip channel and output stream. Warnings are checked through a
 * log capture that lives for one line or block. The current level is global, so teardown clears it
 * before the folder is removed.
 */
#include "scenes/debug_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "printutil/printable.h"
#include "scenes/level_timer.h"
#include "scenes/run_world.h"
#include "scenes/run_state.h"
#include "support/log_capture.h"
#include "zarn/chan.h"
#include "zarn/console.h"
#include "zarn/fileutil/disk.h"
#include "zarn/render/png_decode.h"
#include "zarn/window.h"

namespace scenes {
namespace {

namespace fs = std::filesystem;

class DebugCommandsTest : public ::testing::Test {
protected:
    // The commands must be registered before any line is typed. `mkdtemp` replaces the trailing
    // XXXXXX in the buffer itself, which is why `pattern` then holds the new folder's name.
    void SetUp() override {
        RegisterGameCommands();
        std::string pattern = (fs::temp_directory_path() / "commands_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        // Clears the level set by the export test, so no grid carries over into the next test.
        SetCurrentLevel({});
        fs::remove_all(root);
    }

    // Runs one console line exactly as typed, including the "c" or "cheat" prefix.
    void Type(const std::string& line) { zarn::consoleLine(line, skip, out); }

    static std::string Read(const fs::path& path) {
        const auto bytes = zarn::fileutil::disk::ReadFile(path.string());
        // "<missing>" is returned when the file cannot be read, so a deleted file never compares
        // equal to "old".
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
    }

    fs::path root;
    zarn::Chan<bool> skip;
    std::ostringstream text;
    std::shared_ptr<zarn::ConsoleOutput> out = std::make_shared<zarn::ConsoleOutput>(text);
};

// Two positive whole numbers set the window rectangle; anything else leaves
// it as it was, with a warning naming each bad word.
TEST_F(DebugCommandsTest, ResizeTakesTwoPositiveSizes) {
    // `w` and `h` are the rectangle expected after the line runs; a null `warning` means the log
    // must stay empty.
    struct Case {
        const char* line;
        int w, h;
        const char* warning;
    };
    // The cases run in order, and each one's expectation builds on the one before. "c resize 800"
    // leaves 800x600 without a warning, and the later bad lines all expect the 640x480 that the
    // "cheat" line set, ignoring its extra word. "0 0" names both words in one warning, joined by
    // a comma.
    const Case cases[] = {
        {"c resize 800 600", 800, 600, nullptr},
        {"c resize 800", 800, 600, nullptr},
        {"cheat resize 640 480 extra", 640, 480, nullptr},
        {"c resize 800 x", 640, 480, "Failed to resize: \"x\" is not a whole number"},
        {"c resize 800 \x1b[2J", 640, 480, "Failed to resize: \"\\x1b[2J\" is not a whole number"},
        {"c resize -800 600", 640, 480, "Failed to resize: \"-800\" is not a positive size"},
        {"c resize 0 0", 640, 480,
         "Failed to resize: \"0\" is not a positive size, \"0\" is not a positive size"},
        {"c resize 99999999999 5", 640, 480, "Failed to resize: \"99999999999\" is out of range"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps one line's warnings from matching another's.
        zarn::testsupport::LogCapture log;
        Type(c.line);
        const auto rect = zarn::WindowRect();
        EXPECT_EQ(rect.min.x, 0) << c.line;
        EXPECT_EQ(rect.min.y, 0) << c.line;
        EXPECT_EQ(rect.max.x, c.w) << c.line;
        EXPECT_EQ(rect.max.y, c.h) << c.line;
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning)) << log.Text();
        } else {
            EXPECT_EQ(log.Text(), "") << c.line;
        }
    }
}

// Before any hub has made a player the player's commands do nothing; the
// timer command brings the running level's timer to its last frame.
TEST_F(DebugCommandsTest, PlayerAndTimerCommandsActOnlyOnWhatRuns) {
    // With no player, these three commands must return without effect or crash.
    SetCurrentPlayer(nullptr);
    Type("c completeLevel");
    Type("c die");
    Type("c letthemcome");
    const auto timer = std::make_shared<LevelTimer>(6000);
    Type("c letthemcome");
    // The timer was made but never started as the running level's, so `letthemcome` leaves its
    // 6000 frames alone.
    EXPECT_EQ(timer->Left()->load(), 6000) << "a timer not started is no level's";
}

TEST_F(DebugCommandsTest, MenuWinLeadsTheMenuToTheWinScreen) {
    SetMenuNextScene("levelSelect");
    Type("c menuWin");
    EXPECT_EQ(MenuNextScene(), "gameComplete");
    // Puts the menu's next scene back, so later tests start from the same value.
    SetMenuNextScene("levelSelect");
}

// Before any level the command warns and leaves an existing file as it
// was; a failed write does too; after a level the file holds the picture.
TEST_F(DebugCommandsTest, ExportLevelWeightsNeverCostsAFileItsData) {
    // Seeded with "old" so that a command which wrongly truncated or rewrote the file would be
    // caught.
    const fs::path file = root / "weights.png";
    ASSERT_TRUE(zarn::fileutil::disk::WriteFile(file.string(), std::vector<std::uint8_t>{'o', 'l', 'd'}));
    {
        zarn::testsupport::LogCapture log;
        Type("c exportLevelWeights " + file.string());
        EXPECT_TRUE(log.Contains("Cannot run exportLevelWeights without levelWeights defined"));
        EXPECT_EQ(Read(file), "old");
    }
    // Gives the level a 2x2 grid, so the command has weights to export from here on.
    SetCurrentLevel({nullptr, std::make_shared<const structure::Grid>(structure::Grid{{1, 9}, {2, 3}})});
    {
        zarn::testsupport::LogCapture log;
        // The parent folder "none" does not exist; the write must fail with a warning and must not
        // create the folder.
        Type("c exportLevelWeights " + (root / "none" / "w.png").string());
        EXPECT_TRUE(log.Contains("cannot write")) << log.Text();
        EXPECT_FALSE(fs::exists(root / "none"));
    }
    {
        // The path as typed, quoted printable.
        zarn::testsupport::LogCapture log;
        // This folder name holds bytes outside printable ASCII. The warning must quote the path
        // with those bytes written as escapes, and keep the system's error text.
        Type("c exportLevelWeights " + (root / "\x1b[2J\x07" / "w.png").string());
        EXPECT_TRUE(log.Contains("cannot write " + (root / "\\x1b[2J\\x07" / "w.png").string() +
                                 ": No such file or directory"))
            << printutil::Printable(log.Text());
        // Every byte of the log is a newline or printable ASCII.
        EXPECT_TRUE(std::ranges::all_of(log.Text(), [](unsigned char b) { return b == '\n' || (b >= 0x20 && b < 0x7f); }))
            << printutil::Printable(log.Text());
    }
    // Run with no path at all; the count of folder entries below shows it left nothing in `root`.
    Type("c exportLevelWeights");
    Type("c exportLevelWeights " + file.string());
    const auto bytes = zarn::fileutil::disk::ReadFile(file.string());
    ASSERT_TRUE(bytes);
    const auto image = zarn::render::DecodePNG(*bytes);
    ASSERT_TRUE(image) << image.error().Message();
    // Two pixels of the decoded picture are checked against the colours expected for their grid
    // cells.
    EXPECT_EQ(image->At(0, 1), (zarn::render::Color{255, 0, 0, 255}));
    EXPECT_EQ(image->At(1, 0), (zarn::render::Color{0, 0, 2, 255}));
    // Only the exported file remains: neither failed write left a folder or file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace scenes
