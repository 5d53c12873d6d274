/*
 * Tests the scene registry and the built-in "loading" scene. AddScene keys scenes by name: a
 * second registration under a name fails with an error and keeps the first, and null functions get
 * defaults. "loading" keeps looping until startupLoadCh delivers the loader's signal, then names
 * globalFirstScene as the next scene.
 */
#include "zarn/scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <sstream>
#include <thread>

#include "zarn/state.h"

namespace zarn {
namespace {

// Standard output while it lives.
class StdoutCapture {
public:
    // text_ is declared before previous_, so it already exists when its buffer replaces cout's;
    // the old buffer is kept for the destructor to restore.
    StdoutCapture() : previous_(std::cout.rdbuf(text_.rdbuf())) {}
    ~StdoutCapture() { std::cout.rdbuf(previous_); }
    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

TEST(AddScene, ASecondRegistrationIsAnErrorAndKeepsTheFirst) {
    // The registry outlives each test, so a counter gives repeated runs new names ("menu0", then
    // "menu1").
    static std::atomic<int> run{0};
    const std::string name = "menu" + std::to_string(run++);
    StdoutCapture out;
    ASSERT_TRUE(AddScene(name, nullptr, [] { return true; }, nullptr));
    const auto second = AddScene(name, nullptr, [] { return false; }, nullptr);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().Message(), "The scene " + name + " is already defined.");
    EXPECT_EQ(out.Text(), "[zarn]-------- Adding " + name + "\n[zarn]-------- Adding " + name + "\n");
    // The first loop returns true and the rejected one false, so true shows the first was kept.
    EXPECT_TRUE(GetScene(name)->Loop());
    EXPECT_FALSE(GetScene(name + "?").has_value());
}

TEST(AddScene, MissingFunctionsLoopOnAndNameNoNextScene) {
    static std::atomic<int> run{0};
    const std::string name = "bare" + std::to_string(run++);
    ASSERT_TRUE(AddScene(name, nullptr, nullptr, nullptr));
    const Scene scene = *GetScene(name);
    scene.Start("loading", {});
    EXPECT_TRUE(scene.Loop());
    EXPECT_EQ(scene.End().first, "");
}

// Registered from the start: it loops until the asset loader's signal is
// there and then hands over to the scene Init was given.
TEST(LoadingScene, EndsOnTheLoadersSignalAndNamesTheFirstScene) {
    const auto loading = GetScene("loading");
    ASSERT_TRUE(loading.has_value());
    // End reads this, so it must be set before the signal ends the loop.
    globalFirstScene = "setup";
    EXPECT_TRUE(loading->Loop());

    std::atomic<bool> sent{false};
    // Sending from its own thread lets this one keep calling Loop until the signal is taken.
    std::thread loader([&] {
        startupLoadCh.Send(true);
        sent = true;
    });
    while (loading->Loop()) std::this_thread::yield();
    loader.join();
    EXPECT_TRUE(sent.load());
    const NextScene next = loading->End();
    EXPECT_EQ(next.first, "setup");
    EXPECT_FALSE(next.second.has_value());
}

}  // namespace
}  // namespace zarn
