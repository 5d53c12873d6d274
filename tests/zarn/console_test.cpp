/*
 * Tests the debug console's handling of single lines and of its reading task. Replies go to a
 * ConsoleOutput over an ostringstream, and each check reads only the text one call appended.
 * Parameterised cases pin the exact reply to malformed, unknown and empty input. Other tests cover
 * registered cheat commands, integer token parsing, fade, print, the unlocked viewport following
 * the arrows, scene skipping over a channel, and debugConsole reading a stream to its end. The
 * fixture starts and ends each test with the viewport locked and LeftArrow released, so a test
 * that unlocks or presses a key leaves nothing behind.
 */
#include "zarn/console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine_fixture.h"
#include "support/frame_stepper.h"
#include "support/log_capture.h"
#include "zarn/entities/doodad.h"
#include "zarn/event/event.h"
#include "zarn/keys.h"
#include "zarn/render/boxes.h"
#include "zarn/render/debugmap.h"
#include "zarn/viewport.h"

namespace zarn {
namespace {

using testing::EngineTest;

// The console over channels and an output of the test's own.
class ConsoleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Starting locked makes "viewport lock" reply that it is already locked, and means no
        // arrow mover is bound from an earlier unlock.
        viewportLocked = true;
    }
    void TearDown() override {
        // The viewport test and the task test unlock the viewport and the viewport test holds
        // LeftArrow down; both are undone here before the engine fixture tears down.
        viewportLocked = true;
        setUp("LeftArrow");
        EngineTest::TearDown();
    }

    // What the console replied to the line.
    std::string Reply(const std::string& line) {
        // The stream is shared by every call in a test, so only what comes after the length before
        // the call is this line's reply.
        const std::size_t before = text.str().size();
        consoleLine(line, skip, out);
        return text.str().substr(before);
    }

    // reset carries the scene loop's debug-reset values to debugConsole; only the task test sends
    // on it.
    Chan<bool> reset;
    // skip is what "skip scene" sends true on; a receiver must take it before the reply returns.
    Chan<bool> skip;
    std::ostringstream text;
    // out is built from text, so text must be declared first: members are initialised in
    // declaration order.
    std::shared_ptr<ConsoleOutput> out = std::make_shared<ConsoleOutput>(text);
};

struct ReplyCase {
    const char* line;
    const char* reply;
};

class ConsoleReplies : public ConsoleTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ConsoleReplies, AnswersWithTheExactLine) {
    EXPECT_EQ(Reply(GetParam().line), GetParam().reply);
}

// "print 0", "-3" and "99" all name no entity and keep the two spaces of the reply; "1x" fails as
// a whole rather than reading 1. The prefix is only the lowercase "c" or "cheat", so "C halfSpeed"
// is unrecognised.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleReplies,
    ::testing::Values(ReplyCase{"c nosuch", "Unknown command nosuch\n"}, ReplyCase{"cheat nosuch 1 2", "Unknown command nosuch\n"},
                      ReplyCase{"c", ""}, ReplyCase{"cheat", ""}, ReplyCase{"fade", "Unrecognized length for fade\n"},
                      ReplyCase{"fade nobody 100", "Could not fade input\n"}, ReplyCase{"skip", ""},
                      ReplyCase{"skip foo", "Bad Skip Input\n"}, ReplyCase{"mouse", ""},
                      ReplyCase{"mouse foo", "Bad Mouse Input\n"}, ReplyCase{"print", ""},
                      ReplyCase{"print 0", "No entity  0\n"}, ReplyCase{"print -3", "No entity  -3\n"},
                      ReplyCase{"print 99", "No entity  99\n"}, ReplyCase{"print x", "Unable to parse x\n"},
                      ReplyCase{"print 1x", "Unable to parse 1x\n"}, ReplyCase{"viewport", ""},
                      ReplyCase{"viewport lock", "Viewport is already locked\n"},
                      ReplyCase{"viewport sideways", "Unrecognized command for viewport\n"},
                      ReplyCase{"hello", "Unrecognized Input\n"}, ReplyCase{"C halfSpeed", "Unrecognized Input\n"},
                      ReplyCase{"", ""}, ReplyCase{" \t ", ""}));

TEST_F(ConsoleTest, GameCommandsGetTheWordsFromTheirNameOn) {
    std::vector<std::vector<std::string>> calls;
    RegisterConsoleCommand("halfSpeed", [&](const std::vector<std::string>& w) { calls.push_back(w); });
    RegisterConsoleCommand("resize", [](const std::vector<std::string>&) { FAIL() << "replaced"; });
    // Registering a name again replaces the earlier handler; if the first were kept its FAIL would
    // end the test.
    RegisterConsoleCommand("resize", [&](const std::vector<std::string>& w) { calls.push_back(w); });

    EXPECT_EQ(Reply("c halfSpeed"), "");
    // Runs of spaces are dropped, and the words start at the command name, without the "cheat"
    // before it.
    EXPECT_EQ(Reply("  cheat   resize 800 600 "), "");
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"halfSpeed"}, {"resize", "800", "600"}}));
}

TEST_F(ConsoleTest, ParseTokenAsIntFallsBackToTheDefault) {
    const std::vector<std::string> words{"viewport", "unlock", "10", "ten", "+7", "-2"};
    // parseTokenAsInt(words, index, default): index 2 reads "10", "ten" gives the default 5, "+7"
    // reads 7, "-2" reads -2, and index 6, one past the end, gives 5.
    EXPECT_EQ(parseTokenAsInt(words, 2, 5), 10);
    EXPECT_EQ(parseTokenAsInt(words, 3, 5), 5);
    EXPECT_EQ(parseTokenAsInt(words, 4, 5), 7);
    EXPECT_EQ(parseTokenAsInt(words, 5, 5), -2);
    EXPECT_EQ(parseTokenAsInt(words, 6, 5), 5);
}

TEST_F(ConsoleTest, FadeLowersTheAlphaOfANamedRenderable) {
    auto sight = render::NewColorBox(2, 2, render::Color{255, 255, 255, 255});
    render::UpdateDebugMap("console.psight", sight);
    // A fade of 100 takes the opaque box's alpha from 255 to 155; the next fade of 255 takes it to
    // 0, not below.
    EXPECT_EQ(Reply("fade console.psight 100"), "");
    EXPECT_EQ(sight->GetRGBA()->At(0, 0).a, 155);
    EXPECT_EQ(Reply("fade console.psight"), "");  // 255 when no value is given
    EXPECT_EQ(sight->GetRGBA()->At(0, 0).a, 0);
}

TEST_F(ConsoleTest, PrintShowsTheRegisteredEntityOrTwoAbsentValues) {
    auto doodad = entities::NewDoodad(3, 4, nullptr, {});
    const event::CID cid = doodad->Init();
    // The reply is the entity's type name, a space, then its String().
    EXPECT_EQ(Reply("print " + cid.String()), "zarn::entities::Doodad " + doodad->String() + "\n");
    event::ForgetEntity(cid);
    // An id once handed out and then forgotten prints two absent values, while 2, never issued
    // here, has no entity.
    EXPECT_EQ(Reply("print 1"), "<nil> <nil>\n");
    EXPECT_EQ(Reply("print 2"), "No entity  2\n");
}

TEST_F(ConsoleTest, ViewportUnlockMovesWithTheArrowsUntilLockedAgain) {
    testsupport::FrameStepper frames;
    ViewPos = IntPoint{};
    // Unlocking with 10 moves the view 10 pixels per frame for each held arrow: two frames with
    // LeftArrow give X = 0 - 2 * 10 = -20.
    EXPECT_EQ(Reply("viewport unlock 10"), "");
    // A second unlock is refused while the first mover is still bound.
    EXPECT_EQ(Reply("viewport unlock"), "Viewport is already unbound\n");
    setDown("LeftArrow");
    frames.Step(2);
    EXPECT_EQ(ViewPos.load().X, -20);
    EXPECT_EQ(Reply("viewport lock"), "");
    // Once locked, two more frames leave X at -20.
    frames.Step(2);
    EXPECT_EQ(ViewPos.load().X, -20);
}

TEST_F(ConsoleTest, SkipSceneWaitsUntilTheSceneLoopTakesIt) {
    std::optional<bool> taken;
    std::thread sceneLoop([&] { taken = skip.Recv(); });
    EXPECT_EQ(Reply("skip scene"), "");
    sceneLoop.join();
    EXPECT_EQ(taken, std::optional<bool>(true));
}

// The console task itself: replies in order, skips an overlong line, and at
// the end of its input stops reading but still takes the scene loop's
// debug-reset values, which lock the viewport.
TEST_F(ConsoleTest, TheTaskStopsReadingAtTheEndOfInputAndStillLocksTheViewport) {
    testsupport::LogCapture log;
    // The 70000-byte line is dropped with a log line and no reply; the two lines after it are
    // still answered, in order.
    std::istringstream in(std::string(70000, 'x') + "\nhello\nprint 0\n");
    // Unlocked first, so the final check shows that the reset value relocked it.
    viewportLocked = false;
    std::thread console([&] { debugConsole(reset, skip, in, out); });
    // Taken before some line or, once the input has ended, by the console
    // waiting for it; either way it locks the viewport.
    ASSERT_TRUE(reset.Send(true));
    // Closing reset ends the console's wait for further reset values once its input has run out,
    // so the join below can return.
    reset.Close();
    console.join();
    EXPECT_TRUE(viewportLocked.load());
    // Only two replies: the overlong line produced none.
    EXPECT_EQ(text.str(), "Unrecognized Input\nNo entity  0\n");
    EXPECT_TRUE(log.Contains("console line of 70000 bytes skipped"));
}

}  // namespace
}  // namespace zarn
