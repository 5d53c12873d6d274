#include "zarn/console.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <streambuf>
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
        viewportLocked = true;
    }
    void TearDown() override {
        viewportLocked = true;
        setUp("LeftArrow");
        EngineTest::TearDown();
    }

    // What the console replied to the line.
    std::string Reply(const std::string& line) {
        const std::size_t before = text.str().size();
        consoleLine(line, skip, out);
        return text.str().substr(before);
    }

    Chan<bool> reset;
    Chan<bool> skip;
    std::ostringstream text;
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

INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleReplies,
    ::testing::Values(ReplyCase{"c nosuch", "Unknown command nosuch\n"}, ReplyCase{"cheat nosuch 1 2", "Unknown command nosuch\n"},
                      ReplyCase{"c \x1b[2J", "Unknown command \\x1b[2J\n"},
                      ReplyCase{"c", ""}, ReplyCase{"cheat", ""}, ReplyCase{"fade", "Unrecognized length for fade\n"},
                      ReplyCase{"fade nobody 100", "Could not fade input\n"}, ReplyCase{"skip", ""},
                      ReplyCase{"skip foo", "Bad Skip Input\n"}, ReplyCase{"mouse", ""},
                      ReplyCase{"mouse foo", "Bad Mouse Input\n"}, ReplyCase{"print", ""},
                      ReplyCase{"print 0", "No entity  0\n"}, ReplyCase{"print -3", "No entity  -3\n"},
                      ReplyCase{"print 99", "No entity  99\n"}, ReplyCase{"print x", "Unable to parse x\n"},
                      ReplyCase{"print 1x", "Unable to parse 1x\n"},
                      ReplyCase{"print \x1b[2J\xff", "Unable to parse \\x1b[2J\\xff\n"}, ReplyCase{"viewport", ""},
                      ReplyCase{"viewport lock", "Viewport is already locked\n"},
                      ReplyCase{"viewport sideways", "Unrecognized command for viewport\n"},
                      ReplyCase{"hello", "Unrecognized Input\n"}, ReplyCase{"C halfSpeed", "Unrecognized Input\n"},
                      ReplyCase{"", ""}, ReplyCase{" \t ", ""}));

TEST_F(ConsoleTest, GameCommandsGetTheWordsFromTheirNameOn) {
    std::vector<std::vector<std::string>> calls;
    RegisterConsoleCommand("halfSpeed", [&](const std::vector<std::string>& w) { calls.push_back(w); });
    RegisterConsoleCommand("resize", [](const std::vector<std::string>&) { FAIL() << "replaced"; });
    RegisterConsoleCommand("resize", [&](const std::vector<std::string>& w) { calls.push_back(w); });

    EXPECT_EQ(Reply("c halfSpeed"), "");
    EXPECT_EQ(Reply("  cheat   resize 800 600 "), "");
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"halfSpeed"}, {"resize", "800", "600"}}));
}

TEST_F(ConsoleTest, ParseTokenAsIntFallsBackToTheDefault) {
    const std::vector<std::string> words{"viewport", "unlock", "10", "ten", "+7", "-2"};
    EXPECT_EQ(parseTokenAsInt(words, 2, 5), 10);
    EXPECT_EQ(parseTokenAsInt(words, 3, 5), 5);
    EXPECT_EQ(parseTokenAsInt(words, 4, 5), 7);
    EXPECT_EQ(parseTokenAsInt(words, 5, 5), -2);
    EXPECT_EQ(parseTokenAsInt(words, 6, 5), 5);
}

TEST_F(ConsoleTest, FadeLowersTheAlphaOfANamedRenderable) {
    auto sight = render::NewColorBox(2, 2, render::Color{255, 255, 255, 255});
    render::UpdateDebugMap("console.psight", sight);
    EXPECT_EQ(Reply("fade console.psight 100"), "");
    EXPECT_EQ(sight->GetRGBA()->At(0, 0).a, 155);
    EXPECT_EQ(Reply("fade console.psight"), "");  // 255 when no value is given
    EXPECT_EQ(sight->GetRGBA()->At(0, 0).a, 0);
}

TEST_F(ConsoleTest, PrintShowsTheRegisteredEntityOrTwoAbsentValues) {
    auto doodad = entities::NewDoodad(3, 4, nullptr, {});
    const event::CID cid = doodad->Init();
    EXPECT_EQ(Reply("print " + cid.String()), "zarn::entities::Doodad " + doodad->String() + "\n");
    event::ForgetEntity(cid);
    EXPECT_EQ(Reply("print 1"), "<nil> <nil>\n");
    EXPECT_EQ(Reply("print 2"), "No entity  2\n");
}

TEST_F(ConsoleTest, ViewportUnlockMovesWithTheArrowsUntilLockedAgain) {
    testsupport::FrameStepper frames;
    ViewPos = IntPoint{};
    EXPECT_EQ(Reply("viewport unlock 10"), "");
    EXPECT_EQ(Reply("viewport unlock"), "Viewport is already unbound\n");
    setDown("LeftArrow");
    frames.Step(2);
    EXPECT_EQ(ViewPos.load().X, -20);
    EXPECT_EQ(Reply("viewport lock"), "");
    frames.Step(2);
    EXPECT_EQ(ViewPos.load().X, -20);
}

// Unlocking again before the first mover has seen a frame (so before it
// could unbind itself) replaces it: the view moves at the new speed alone.
TEST_F(ConsoleTest, ViewportUnlockAgainReplacesTheEarlierMover) {
    testsupport::FrameStepper frames;
    ViewPos = IntPoint{};
    EXPECT_EQ(Reply("viewport unlock 10"), "");
    EXPECT_EQ(Reply("viewport lock"), "");
    EXPECT_EQ(Reply("viewport unlock 3"), "");
    setDown("LeftArrow");
    frames.Step(2);
    EXPECT_EQ(ViewPos.load().X, -6);
}

TEST_F(ConsoleTest, ViewportUnlockBoundsAHugeSpeed) {
    testsupport::FrameStepper frames;
    testsupport::LogCapture log;
    ViewPos = IntPoint{};
    EXPECT_EQ(Reply("viewport unlock 99999999999"), "");
    setDown("LeftArrow");
    frames.Step(2);
    EXPECT_EQ(ViewPos.load().X, -2 * kMaxViewportSpeed);
    EXPECT_TRUE(log.Contains("viewport speed 99999999999 cut to 16384")) << log.Text();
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
    std::istringstream in(std::string(70000, 'x') + "\nhello\nprint 0\n");
    viewportLocked = false;
    std::thread console([&] { debugConsole(reset, skip, in, out); });
    // Taken before some line or, once the input has ended, by the console
    // waiting for it; either way it locks the viewport.
    ASSERT_TRUE(reset.Send(true));
    reset.Close();
    console.join();
    EXPECT_TRUE(viewportLocked.load());
    EXPECT_EQ(text.str(), "Unrecognized Input\nNo entity  0\n");
    EXPECT_TRUE(log.Contains("console line of 70000 bytes skipped"));
}

TEST_F(ConsoleTest, ALineOfTheLimitIsObeyedAndOneByteMoreIsSkipped) {
    testsupport::LogCapture log;
    auto padded = [](std::size_t length) { return "print 0" + std::string(length - 7, ' ') + "\n"; };
    std::istringstream in(padded(65536) + padded(65537) + "print 0");  // the last without a line end
    reset.Close();
    debugConsole(reset, skip, in, out);
    EXPECT_EQ(text.str(), "No entity  0\nNo entity  0\n");
    EXPECT_TRUE(log.Contains("console line of 65537 bytes skipped")) << log.Text();
}

// An endless run of one byte, then a line end and "hello": a line as long
// as the caller likes without holding it in memory.
class LongLineStream : public std::streambuf {
public:
    explicit LongLineStream(std::size_t length) : left_(length) {}

protected:
    int_type underflow() override {
        if (left_ > 0) {
            const std::size_t n = std::min(left_, sizeof chunk_);
            std::memset(chunk_, 'a', n);
            left_ -= n;
            setg(chunk_, chunk_, chunk_ + n);
        } else if (!tailGiven_) {
            tailGiven_ = true;
            setg(tail_, tail_, tail_ + sizeof tail_ - 1);
        } else {
            return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    std::size_t left_;
    bool tailGiven_ = false;
    char chunk_[64 * 1024];
    char tail_[8] = "\nhello\n";
};

// The process's address space in bytes, from the kernel's own count.
std::size_t AddressSpace() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

// Runs the console over a 512 MiB line and "hello" with 64 MiB of address
// space to spare, and exits 0 when it answered "hello". Reading the line
// whole would run out; passing it over as it streams in does not.
[[noreturn]] void ReadAnOverlongLineWithLittleMemory() {
    const rlim_t limit = AddressSpace() + (std::size_t{64} << 20);
    const rlimit bound{limit, limit};
    if (AddressSpace() == 0 || setrlimit(RLIMIT_AS, &bound) != 0) std::_Exit(2);
    Chan<bool> reset;
    Chan<bool> skip;
    reset.Close();
    LongLineStream source(std::size_t{512} << 20);
    std::istream in(&source);
    std::ostringstream text;
    debugConsole(reset, skip, in, std::make_shared<ConsoleOutput>(text));
    std::_Exit(text.str() == "Unrecognized Input\n" ? 0 : 1);
}

TEST(ConsoleMemory, AnOverlongLineIsPassedOverWithoutHoldingIt) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve address space far beyond any limit set here";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReadAnOverlongLineWithLittleMemory(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zarn
