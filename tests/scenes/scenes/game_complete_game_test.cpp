/*
 * Tests the game complete scene inside the running game. Statistics are fed through the stat
 * tracking calls, and the scene is entered from the menu. On entry, the scene must reset the run's
 * state and print the texts of every tab page to stdout, and those texts are parsed back into
 * pages. The other tests check where `getStatText` places each line. They then click the tabs and
 * check which page's colour is in front, how the layer counter grows, and that the main menu
 * button returns to the menu.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "class/registries.h"
#include "scenes/game_complete_scene.h"
#include "scenes/run_state.h"
#include "scenes/sorvik_game.h"
#include "scenes/stat_pages.h"
#include "stat/payload.h"
#include "stat/track.h"
#include "zarn/epoch.h"
#include "zarn/render/text.h"

namespace scenes {
namespace {

using namespace std::chrono_literals;
using zarn::render::Color;

class GameCompleteGame : public SorvikGame {
protected:
    // Feeds one count through the tracker; repeated names add up, so 5 and 7 show as 12.
    static void Count(const std::string& name, std::int64_t inc) {
        stat_::TrackStats({}, stat_::Stat{name, inc});
    }
    // An `on` starts a span and an `off` ends it, timed on the scene's epoch; only ended spans are
    // added to the total.
    static void Time(const std::string& name, bool on) {
        stat_::TrackTimeStats(zarn::SceneEpoch())({}, stat_::TimedStat{name, on});
    }

    // The colour of the page in front, where no line of it is written.
    Color FrontPage() { return Frame().At(30, 400); }

    // The tabs are 120 pixels apart starting at x 80, so tab 2 is at 320 and tab 4 at 560. One
    // frame is stepped so the click's redraw is on screen.
    void ClickTab(int i) {
        Click(80 + 120 * i, 36);
        StepFrames(1);
    }
};

constexpr Color Overview{79, 193, 184, 255};
constexpr Color Combat{193, 79, 79, 255};
constexpr Color Misc{142, 193, 79, 255};

// Appended to every page, including ones that list no statistics.
const std::vector<std::string> ClosingLines{"Thanks for playing the demo", "please check out ", "sorvik's README.md"};

// The texts of each page in the "Tab displays" lines, page by page.
std::vector<std::vector<std::string>> PrintedPages(const std::string& out) {
    // Each page runs from one "Tab displays " marker to the next one, or to the end of the output.
    // Inside a page, every "Text[...]" up to "]\n" is one line: "Text[Shots Fired : 12]\n" yields
    // "Shots Fired : 12", and the +5 skips "Text[".
    std::vector<std::vector<std::string>> pages;
    for (std::size_t at = out.find("Tab displays "); at != std::string::npos;
         at = out.find("Tab displays ", at + 1)) {
        const std::size_t end = out.find("Tab displays ", at + 1);
        const std::string page = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::vector<std::string> texts;
        for (std::size_t t = page.find("Text["); t != std::string::npos; t = page.find("Text[", t + 1)) {
            texts.push_back(page.substr(t + 5, page.find("]\n", t) - t - 5));
        }
        pages.push_back(texts);
    }
    return pages;
}

std::vector<std::string> WithClosing(std::vector<std::string> lines) {
    lines.insert(lines.end(), ClosingLines.begin(), ClosingLines.end());
    return lines;
}

TEST_F(GameCompleteGame, ItsStartEndsTheRunAndPrintsEveryPageWithTheTotalsFed) {
    StartAtMenu();
    // Set away from their start values, so the reset on entering the scene can be seen.
    firstZone.store(false);
    zonesCleared.store(2);
    Count("ShotFired", 5);
    Count("ShotFired", 7);
    Count("EnemyStunned", 3);
    // Running is on for 90.5 seconds and then stopped, so it prints as "1m30.5s".
    Time("Running", true);
    Advance(90500ms);
    Time("Running", false);
    // Still under way when the page is built: only what has ended counts.
    Time("Wet", true);
    Advance(10s);

    // Only what the scene's start prints is captured and parsed.
    testing::internal::CaptureStdout();
    LeaveMenuFor("gameComplete");
    const std::string out = testing::internal::GetCapturedStdout();

    // Entering the scene ended the run: `firstZone` is true again and `zonesCleared` is back to
    // zero.
    EXPECT_TRUE(firstZone.load());
    EXPECT_EQ(zonesCleared.load(), 0);
    // There are five pages. The first holds only the closing lines, and the third shows 5 + 7 = 12
    // shots. Wet is still running, so it prints "0s".
    const std::vector<std::vector<std::string>> expected{
        WithClosing({}),
        WithClosing({"AlertTriggered : 0", "Noticed : 0", "DeathFaked : 0"}),
        WithClosing({"Shots Fired : 12", "Times Stabbed : 0", "Grenades Thrown : 0", "Enemies Killed : 0",
                     "Ammo Consumed : 0", "EnemyStunned : 3"}),
        WithClosing({"FirearmPickedUp : 0", "KeycardSwitch : 0", "AmmoGained : 0"}),
        WithClosing({"Crawl : 0", "Running : 1m30.5s", "GogglesOn : 0", "OnFire : 0", "Wet : 0s", "Oiled : 0",
                     "Sorviked : 0", "UnderOrb : 0", "CrateDestroyed : 0", "Ration : 0", "StunnedSelf : 0",
                     "Unlocked : 0", "DecoyNoticed : 0", "Barrier : 0"}),
    };
    EXPECT_EQ(PrintedPages(out), expected) << out;

    EXPECT_EQ(FrontPage(), Overview) << "the first page starts in front";
    SaveFrame("game_complete.png");
}

TEST_F(GameCompleteGame, PageLinesSitInRowsUnderTheOffsetAndTheClosingLinesOnTheLeft) {
    StartAtMenu();
    Count("ShotFired", 12);

    // Six stat lines come first, then the three closing lines. The stat lines sit at x 410 and y
    // 95 + 20k, so the sixth is at y 195.
    const auto lines = getStatText(2, 10, 5)();
    ASSERT_EQ(lines.size(), 9u);
    const auto black = class_::Font("black");
    for (std::size_t k = 0; k < 6; ++k) {
        const auto text = std::dynamic_pointer_cast<zarn::render::Text>(lines[k]);
        ASSERT_NE(text, nullptr) << k;
        EXPECT_EQ(text->GetX(), 410) << text->Current();
        EXPECT_EQ(text->GetY(), 95 + 20 * static_cast<double>(k)) << text->Current();
        EXPECT_EQ(text->GetFont(), black) << text->Current();
    }
    EXPECT_EQ(std::dynamic_pointer_cast<zarn::render::Text>(lines[0])->Current(), "Shots Fired : 12");

    const auto largeBlack = class_::Font("largeBlack");
    // The closing lines sit at x 40 and y 150, 200 and 250, in the large font.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto text = std::dynamic_pointer_cast<zarn::render::Text>(lines[6 + i]);
        ASSERT_NE(text, nullptr) << i;
        EXPECT_EQ(text->Current(), ClosingLines[i]);
        EXPECT_EQ(text->GetX(), 40) << "the closing lines keep their place whatever the offset";
        EXPECT_EQ(text->GetY(), 150 + 50 * static_cast<double>(i));
        EXPECT_EQ(text->GetFont(), largeBlack);
    }

    // A tab number with no page still returns the closing lines, and it logs a message naming the
    // tab.
    const auto none = getStatText(7, 0, 0)();
    EXPECT_EQ(none.size(), 3u) << "a tab that does not exist has the closing lines only";
    EXPECT_NE(Log().find("No statistics tab 7"), std::string::npos);
}

TEST_F(GameCompleteGame, TabsBringTheirPagesToTheFrontAndMainMenuLeavesForTheMenu) {
    StartAtMenu();
    Count("ShotFired", 12);
    LeaveMenuFor("gameComplete");
    // Asserted, so the later checks start from a known front page.
    ASSERT_EQ(FrontPage(), Overview);

    ClickTab(2);
    EXPECT_EQ(FrontPage(), Combat);
    const zarn::render::RGBA combat = Frame();
    SaveFrame("game_complete_combat.png");
    // Some pixel in the band differs from the page colour because a line is written there; the
    // lower band is plain because the page ends after six lines.
    EXPECT_TRUE(Differs(combat, 400, 75, 600, 95, Combat)) << "Shots Fired : 12 on the Combat page";
    EXPECT_FALSE(Differs(combat, 400, 200, 600, 240, Combat)) << "the Combat page has six lines only";

    ClickTab(0);
    EXPECT_EQ(FrontPage(), Overview);
    EXPECT_FALSE(Differs(Frame(), 400, 75, 600, 95, Overview)) << "the Overview page lists no statistics";
    ClickTab(0);
    EXPECT_EQ(FrontPage(), Overview) << "a page clicked twice stays in front";
    ClickTab(4);
    EXPECT_EQ(FrontPage(), Misc);
    EXPECT_TRUE(Differs(Frame(), 400, 335, 600, 355, Misc)) << "the fourteenth line of Misc";
    SaveFrame("game_complete_misc.png");
    // Four tab clicks take the counter from 1 to 5, counting the click on the page already in
    // front.
    EXPECT_EQ(gameCompleteLayer.load(), 5) << "one layer up per click";

    // The main menu button; two frames let the scene change before waiting for "menu", and the
    // layer counter is back to 1 afterwards.
    Click(540, 446);
    StepFrames(2);
    ASSERT_TRUE(AwaitScene("menu"));
    EXPECT_EQ(gameCompleteLayer.load(), 1);

    LeaveMenuFor("gameComplete");
    EXPECT_EQ(FrontPage(), Overview) << "every visit starts at the first page";
}

}  // namespace
}  // namespace scenes
