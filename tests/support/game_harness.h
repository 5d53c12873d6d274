#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/events.h"
#include "platform/headless_driver.h"
#include "support/log_capture.h"
#include "support/virtual_clock.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/rgba.h"

// The whole engine in the test's process, as a player meets it: Init over a
// headless window system, the game's bundle, a silent sound device and a
// fixed seed. The test plays the user and the clock: it steps logic frames
// one by one, moves engine time, presses keys and clicks, types console
// lines, and reads what the game shows, logs, raises and plays. Nothing
// sleeps: every step returns once what it caused has run.
//
//   class MenuTest : public GameTest {};
//   TEST_F(MenuTest, StartsTheHub) {
//       StartGame({.firstScene = "menu", .prepare = RegisterScenes});
//       ClickWorld(320, 200);
//       StepFrames(2);
//       EXPECT_EQ(Scene(), "hub");
//   }
//
// The engine starts once per process, so one test of a process may start a
// game; ctest runs every test in a process of its own, and a later test of
// a process run by hand is skipped.
namespace zarn::testsupport {

struct GameStart {
    // A registered scene, entered once the assets have loaded.
    std::string firstScene;
    std::int64_t seed = 1;
    int width = 320;
    int height = 240;
    // Runs just before the engine starts: scenes, draw stack, commands.
    std::function<void()> prepare;
    dlog::LogLevel logLevel = dlog::LogLevel::Info;
    // A zarn.config to start from, as a program reads it from its working
    // directory; the size, log level and title above still win.
    std::string config = {};
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Closes the window and waits for the engine to let go of it.
    void TearDown() override;

    // Starts the engine and returns once firstScene is running.
    void StartGame(GameStart start);

    // n logic frames of the running scene, each run wholly (its handlers,
    // the events they raised, the scene's loop call) before the next. When
    // a frame ends its scene, the next frames go to the next scene.
    void StepFrames(int n = 1);
    // Moves engine time on; every delayed call that fell due has run.
    void Advance(std::chrono::nanoseconds by);
    // Until the named scene runs; false if it has not started within a
    // bound that only guards a broken test.
    bool AwaitScene(const std::string& name);

    // Keys by the engine's names ("W", "LeftShift", "Spacebar"). A hold is a
    // press made `held` ago on the engine's clock.
    void Press(const std::string& key);
    void Hold(const std::string& key, std::chrono::nanoseconds held);
    void Release(const std::string& key);

    // The pointer, at buffer pixels or at world pixels under the viewport.
    void MoveMouse(double x, double y);
    void MoveMouseWorld(double x, double y);
    void Click(double x, double y, platform::MouseButton button = platform::ButtonLeft);
    void ClickWorld(double x, double y, platform::MouseButton button = platform::ButtonLeft);

    // Obeys a console line as typed; what the console answered.
    std::string Console(const std::string& line);

    std::string Scene() const;
    std::string Log() const;
    // A frame drawn wholly after this call.
    render::RGBA Frame();
    // Frame() as a PNG in the tests' output folder; its path.
    std::string SaveFrame(const std::string& fileName);

    // Every event of that name from now on, in the order dispatched, with
    // its payload; events of earlier scenes stay recorded.
    void Record(const std::string& eventName);
    std::vector<std::any> Events(const std::string& eventName) const;
    // Payloads of type T (a payload of another type is recorded as nullopt).
    template <class T>
    std::vector<std::optional<T>> Payloads(const std::string& eventName) const {
        std::vector<std::optional<T>> out;
        for (const auto& p : Events(eventName)) {
            const T* v = std::any_cast<T>(&p);
            out.push_back(v ? std::optional<T>(*v) : std::nullopt);
        }
        return out;
    }
    // The next dispatch of eventName waits, before any handler runs, until
    // the scene running now has ended and the next one has started: a task
    // that dispatches on a scene's bus only once that scene is over. Raise
    // the event just before the step that ends the scene; a step or an input
    // between the two would wait for it.
    void DelayNextDispatch(const std::string& eventName);
    // File names of the sounds started, in order.
    std::vector<std::string> Sounds() const;
    // Drops the log, events and sounds recorded so far (the events named
    // stay recorded from now on), so a long game holds only what it needs.
    void ForgetRecords();

    platform::HeadlessDriver driver;

private:
    struct Recorder;
    void Input(const platform::Event& e);
    std::pair<double, double> WindowPoint(double x, double y) const;

    VirtualClock clock_;
    std::unique_ptr<LogCapture> log_;
    std::shared_ptr<Recorder> recorder_;
    std::thread engine_;
    bool started_ = false;
};

}  // namespace zarn::testsupport
