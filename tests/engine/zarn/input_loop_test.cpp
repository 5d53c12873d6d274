/*
 * Tests handleWindowEvent and inputLoop on EngineTest. Key, mouse, size, paint, lifecycle and
 * error events are fed in directly. Their effects are read from the key store (IsDown, IsHeld),
 * from EventLog recordings of bus events, from mouse::LastMouseEvent and from WindowRect.
 * handleWindowEvent returns true only for a lifecycle change to Dead, and a closed window is what
 * makes inputLoop report on its channel.
 */
#include "zarn/input_loop.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

#include "engine_fixture.h"
#include "support/log_capture.h"
#include "platform/events.h"
#include "zarn/collision/space.h"
#include "zarn/keys.h"
#include "zarn/mouse/event.h"
#include "zarn/mouse/index.h"
#include "zarn/window.h"

namespace zarn {
namespace {

using platform::Direction;
using testing::EngineTest;
using testing::EventLog;

// Raw codes fed to the handler; the tests check that they come out as "W" and "LeftShift".
constexpr platform::KeyCode kW = 0x1A;
constexpr platform::KeyCode kLeftShift = 0xE1;

using InputTask = EngineTest;

TEST_F(InputTask, PressRepeatAndReleaseGiveOneDownAndOneUpWithTheKeyStoreBetween) {
    EventLog<std::string> down("KeyDown");
    EventLog<std::string> downW("KeyDownW");
    EventLog<std::string> up("KeyUp");
    EventLog<std::string> upW("KeyUpW");

    // A press does not end the input task, so the handler returns false.
    EXPECT_FALSE(handleWindowEvent(platform::KeyEvent{kW, Direction::Press}));
    EXPECT_TRUE(IsDown("W"));
    // Repeats keep the key down without a second KeyDown: down and downW each end up with one
    // value.
    handleWindowEvent(platform::KeyEvent{kW, Direction::None});  // auto-repeat
    handleWindowEvent(platform::KeyEvent{kW, Direction::None});
    EXPECT_TRUE(IsDown("W"));
    EXPECT_TRUE(IsHeld("W").first);
    handleWindowEvent(platform::KeyEvent{kW, Direction::Release});
    EXPECT_FALSE(IsDown("W"));

    // WaitFor waits until the log holds the given number of values, so the values are read only
    // after the events have arrived.
    ASSERT_TRUE(up.WaitFor(1));
    ASSERT_TRUE(upW.WaitFor(1));
    ASSERT_TRUE(down.WaitFor(1));
    ASSERT_TRUE(downW.WaitFor(1));
    // The generic KeyDown and KeyUp events carry the key's name as payload.
    EXPECT_EQ(down.Values(), (std::vector<std::optional<std::string>>{"W"}));
    EXPECT_EQ(up.Values(), (std::vector<std::optional<std::string>>{"W"}));
    // The named events carry nothing.
    EXPECT_EQ(downW.Values(), (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(upW.Values(), (std::vector<std::optional<std::string>>{std::nullopt}));
}

TEST_F(InputTask, KeysAreNamedFromTheirCodes) {
    EventLog<std::string> shift("KeyDownLeftShift");
    handleWindowEvent(platform::KeyEvent{kLeftShift, Direction::Press});
    EXPECT_TRUE(IsDown("LeftShift"));
    ASSERT_TRUE(shift.WaitFor(1));
    handleWindowEvent(platform::KeyEvent{kLeftShift, Direction::Release});
    handleWindowEvent(platform::KeyEvent{0x46, Direction::Press});  // print screen has no name
    // A code without a name is stored in the key store under "Unknown".
    EXPECT_TRUE(IsDown("Unknown"));
    handleWindowEvent(platform::KeyEvent{0x46, Direction::Release});
}

// One mouse event: the raw button and direction, the bus event and button name expected, and
// whether IsDown reports the button afterwards.
struct MouseCase {
    const char* what;
    int button;
    Direction dir;
    const char* event;
    // Empty when the event names no button; IsDown is then not checked.
    const char* name;
    bool downAfter;
};

// Prints a case as its label in test output.
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.what; }

class InputTaskMouse : public EngineTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(InputTaskMouse, EachEventIsNamedAndReachesTheBusWithItsButton) {
    const MouseCase& c = GetParam();
    EventLog<mouse::Event> log(c.event);
    handleWindowEvent(platform::MouseEvent{12, 34, c.button, c.dir});
    ASSERT_TRUE(log.WaitFor(1));
    const auto got = log.Values().front();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Event, c.event);
    EXPECT_EQ(got->Button, c.name);
    EXPECT_EQ(got->X, 12);
    EXPECT_EQ(got->Y, 34);
    // The handler also records the event as the last mouse event.
    EXPECT_EQ(mouse::LastMouseEvent().Event, c.event);
    if (*c.name) {
        EXPECT_EQ(IsDown(c.name), c.downAfter);
    }
    setUp(c.name);
}

// Wheel steps become scroll events with a name that is never held down. A horizontal step and a
// plain move both become MouseDrag without a name. Button 4 gives a press without a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputTaskMouse,
    ::testing::Values(
        MouseCase{"LeftPress", platform::ButtonLeft, Direction::Press, "MousePress", "LeftMouse", true},
        MouseCase{"LeftRelease", platform::ButtonLeft, Direction::Release, "MouseRelease", "LeftMouse", false},
        MouseCase{"MiddlePress", platform::ButtonMiddle, Direction::Press, "MousePress", "MiddleMouse", true},
        MouseCase{"RightPress", platform::ButtonRight, Direction::Press, "MousePress", "RightMouse", true},
        MouseCase{"WheelUp", platform::ButtonWheelUp, Direction::Step, "MouseScrollUp", "ScrollUpMouse", false},
        MouseCase{"WheelDown", platform::ButtonWheelDown, Direction::Step, "MouseScrollDown", "ScrollDownMouse",
                  false},
        MouseCase{"WheelLeft", platform::ButtonWheelLeft, Direction::Step, "MouseDrag", "", false},
        MouseCase{"PlainMove", platform::ButtonNone, Direction::None, "MouseDrag", "", false},
        MouseCase{"SideButtonPress", 4, Direction::Press, "MousePress", "", false}),
    [](const auto& info) { return std::string(info.param.what); });

// The buffer size goes into ScreenWidth and ScreenHeight, the window size comes from a SizeEvent,
// and x, y is the pointer in the window with its expected position in the buffer.
struct ScaleCase {
    const char* what;
    int bufferW, bufferH;
    int windowW, windowH;
    float x, y;
    float wantX, wantY;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.what; }

class InputTaskScaling : public EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

// The last position before the event is (7, 9): an axis on which the window
// has no extent keeps it.
TEST_P(InputTaskScaling, PositionsAreScaledFromTheWindowIntoTheBuffer) {
    const ScaleCase& c = GetParam();
    ScreenWidth = c.bufferW;
    ScreenHeight = c.bufferH;
    mouse::SetLastMouseEvent(mouse::Event{7, 9, "", "MouseDrag"});
    // Each axis is scaled by buffer over window: UnevenScale gives 100*640/800 = 80 and
    // 300*480/600 = 240. ZeroWidth keeps X at 7 and gives Y = 48*48/96 = 24. Zero or negative
    // sizes keep both.
    handleWindowEvent(platform::SizeEvent{c.windowW, c.windowH});
    handleWindowEvent(platform::MouseEvent{c.x, c.y, platform::ButtonNone, Direction::None});
    const mouse::Event last = mouse::LastMouseEvent();
    EXPECT_FLOAT_EQ(last.X, c.wantX);
    EXPECT_FLOAT_EQ(last.Y, c.wantY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputTaskScaling,
    ::testing::Values(ScaleCase{"DoubleSizeWindow", 640, 480, 1280, 960, 640, 480, 320, 240},
                      ScaleCase{"SameSize", 64, 48, 64, 48, 10, 20, 10, 20},
                      ScaleCase{"HalfSizeWindow", 64, 48, 32, 24, 16, 12, 32, 24},
                      ScaleCase{"UnevenScale", 640, 480, 800, 600, 100, 300, 80, 240},
                      ScaleCase{"ZeroWidth", 64, 48, 0, 96, 50, 48, 7, 24},
                      ScaleCase{"ZeroHeight", 64, 48, 128, 0, 64, 50, 32, 9},
                      ScaleCase{"ZeroSize", 64, 48, 0, 0, 5, 5, 7, 9},
                      ScaleCase{"NegativeSize", 64, 48, -100, -80, 5, 5, 7, 9}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(InputTask, ASizeEventSetsTheWindowRectangleNormalised) {
    handleWindowEvent(platform::SizeEvent{300, 200});
    EXPECT_EQ(WindowRect(), (render::Rect{{0, 0}, {300, 200}}));
    // A negative width is ordered into the rectangle from -30 to 0, so its first corner holds the
    // smaller values.
    handleWindowEvent(platform::SizeEvent{-30, 20});
    EXPECT_EQ(WindowRect(), (render::Rect{{-30, 0}, {0, 20}}));
}

TEST_F(InputTask, MouseEventsReachTheOwnersOfTheMouseSpacesUnderThePointer) {
    auto owner = event::testing::NewThing();
    auto other = event::testing::NewThing();
    // The owner's 16x16 space at the origin contains (5, 6); the other's 8x8 space at (40, 40)
    // does not.
    mouse::Add(collision::NewSpace(0, 0, 16, 16, owner->id));
    mouse::Add(collision::NewSpace(40, 40, 8, 8, other->id));
    collision::testing::Seen<mouse::Event> ownerSaw;
    collision::testing::Seen<mouse::Event> otherSaw;
    owner->id.Bind(
        [&](event::CID, const std::any& p) {
            ownerSaw.Add(*std::any_cast<mouse::Event>(&p));
            return 0;
        },
        "MousePressOn");
    other->id.Bind(
        [&](event::CID, const std::any& p) {
            otherSaw.Add(*std::any_cast<mouse::Event>(&p));
            return 0;
        },
        "MousePressOn");
    // Waits for both binds to apply before the press is sent.
    event::AwaitApplied();
    EventLog<mouse::Event> global("MousePress");

    handleWindowEvent(platform::MouseEvent{5, 6, platform::ButtonLeft, Direction::Press});
    ASSERT_TRUE(global.WaitFor(1));
    ASSERT_TRUE(ownerSaw.WaitFor(1));
    EXPECT_EQ(ownerSaw.Values().front().Button, "LeftMouse");
    EXPECT_TRUE(otherSaw.Values().empty());
    // The press reaches both the global MousePress and the owner's MousePressOn, carrying the
    // button name.
    setUp("LeftMouse");
}

TEST_F(InputTask, OnlyTheDeadStageEndsTheTaskAndErrorsAreLogged) {
    // A focus change, a paint and an error all return false; the error's text is written to the
    // log.
    EXPECT_FALSE(handleWindowEvent(platform::LifecycleEvent{platform::Stage::Alive, platform::Stage::Focused}));
    EXPECT_FALSE(handleWindowEvent(platform::PaintEvent{}));
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(handleWindowEvent(platform::ErrorEvent{Error("the display went away")}));
        EXPECT_TRUE(log.Contains("the display went away"));
    }
    EXPECT_TRUE(handleWindowEvent(platform::LifecycleEvent{platform::Stage::Focused, platform::Stage::Dead}));
}

TEST_F(InputTask, TheTaskReadsTheWindowUntilItIsClosedThenSaysSo) {
    Chan<bool> quit;
    // inputLoop runs on its own thread until the window closes.
    std::thread task([&] { inputLoop(*window, quit); });
    window->Inject(platform::KeyEvent{kW, Direction::Press});
    window->Resize(128, 96);
    window->Close();
    // After Close the loop sends true on quit; the press and the resize injected before it were
    // handled, as the checks after join show.
    EXPECT_EQ(quit.Recv(), std::optional<bool>(true));
    task.join();
    EXPECT_TRUE(IsDown("W"));
    EXPECT_EQ(WindowRect(), (render::Rect{{0, 0}, {128, 96}}));
    setUp("W");
}

}  // namespace
}  // namespace zarn
