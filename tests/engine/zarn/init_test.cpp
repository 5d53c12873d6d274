#include "zarn/init.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/headless_driver.h"
#include "support/log_capture.h"
#include "zarn/config.h"
#include "zarn/scene.h"
#include "zarn/state.h"
#include "zarn/window.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;

// Where each line is found, searching on from the previous one; npos once
// one is missing or out of order.
std::size_t FindInOrder(const std::string& text, std::initializer_list<std::string> lines) {
    std::size_t at = 0;
    for (const auto& line : lines) {
        at = text.find(line, at);
        if (at == std::string::npos) return at;
    }
    return at;
}

// The whole start-up over a headless window system, once per process (the
// window's lifecycle runs only once): "loading" runs, hands over to the
// first scene, whose end names a scene nobody registered, and Init returns
// because the engine closed the window.
TEST(Init, StartsInOrderRunsTheScenesAndReturnsOnceTheWindowHasClosed) {
    const zarnConfig savedConf = conf;
    const zarnConfig savedTmp = tmpConf;
    tmpConf = zarnConfig{};
    tmpConf.Debug.Level = "INFO";
    tmpConf.Screen = {48, 64};
    tmpConf.FrameRate = 1000;
    tmpConf.DrawFrameRate = 1000;
    tmpConf.Title = "init test";

    // The log file goes to "logs/" under the working directory.
    const fs::path here = fs::current_path();
    const fs::path scratch = fs::temp_directory_path() / ("zarn_init_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    fs::current_path(scratch);

    std::string firstStartedFrom;
    ASSERT_TRUE(AddScene(
        "init.first", [&](const std::string& prev, const std::any&) { firstStartedFrom = prev; },
        [] { return false; }, [] { return NextScene{"init.unknown", std::nullopt}; }));

    std::string text;
    platform::HeadlessDriver driver;
    {
        testsupport::LogCapture log(dlog::LogLevel::Info);
        Init(driver, "init.first");
        text = log.Text();
    }
    fs::current_path(here);
    fs::remove_all(scratch);

    EXPECT_NE(FindInOrder(text, {"Zarn Init Start", "Init Scene Loop", "Init asset load", "Init Console",
                                 "Init Main Driver", "Init Lifecycle"}),
              std::string::npos)
        << text;
    EXPECT_NE(FindInOrder(text, {"First Scene Start", "Scene Start loading", "Loading Scene Init", "Load Complete",
                                 "Scene End loading", "Scene Start init.first", "Scene End init.first",
                                 "The scene init.unknown is not registered"}),
              std::string::npos)
        << text;
    EXPECT_EQ(firstStartedFrom, "loading");
    EXPECT_EQ(ScreenWidth.load(), 64);
    EXPECT_EQ(ScreenHeight.load(), 48);
    EXPECT_EQ(FrameRate.load(), 1000);
    ASSERT_NE(driver.LastWindow(), nullptr);
    EXPECT_EQ(driver.LastWindow()->Options().Title, "init test");
    EXPECT_EQ(driver.LastWindow()->Options().Width, 64);

    SetScreenControl(nullptr);
    conf = savedConf;
    tmpConf = savedTmp;
}

}  // namespace
}  // namespace zarn
