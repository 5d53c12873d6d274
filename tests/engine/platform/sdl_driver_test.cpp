/*
 * Runs SdlDriver against real SDL. Each test makes a driver and calls Main with a function that
 * receives the Driver and creates windows, buffers and textures through it. Results leave the
 * callback through captured variables and are asserted after Main returns. The tests cover scaling
 * an uploaded buffer into a window and reading it back, key and quit events arriving through a
 * window's NextEvent, requests that must fail, and which video drivers may make a window when
 * there is no display.
 */
#include "platform/sdl_driver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {
namespace {

using zarn::render::Color;
using zarn::render::Rect;
using zarn::render::RGBA;

// Four distinct opaque colours, one for each pixel of the 2x2 buffer, so each quarter of the
// scaled window can be told apart.
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kWhite{255, 255, 255, 255};

// A real SDL window on SDL's dummy video driver, unless the caller chose a
// driver (the screenshot script runs the same code under Xvfb).
class SdlDriverTest : public ::testing::Test {
protected:
    // Passing 0 as the last argument keeps any driver already set in the environment.
    // SetUpTestSuite runs once, before the suite's first test.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

TEST_F(SdlDriverTest, AnUploadedBufferIsScaledNearestNeighbourIntoTheWindow) {
    SdlDriver driver;
    // Starts as an error so that, if the callback stops at a failed ASSERT before ReadPixels, the
    // check after Main fails instead of reading an empty image.
    zarn::Result<RGBA> shown = std::unexpected(zarn::Error("never read"));
    driver.Main([&](Driver& screen) {
        auto buffer = screen.NewBuffer({2, 2});
        // An ASSERT inside the callback returns only from the callback. Main then returns, and the
        // check on shown reports the failure.
        ASSERT_TRUE(buffer.has_value());
        buffer->Set(0, 0, kRed);
        buffer->Set(1, 0, kGreen);
        buffer->Set(0, 1, kBlue);
        buffer->Set(1, 1, kWhite);
        auto window = screen.NewWindow({6, 4, "zarn test"});
        ASSERT_TRUE(window.has_value()) << window.error().Message();
        auto texture = screen.NewTexture({2, 2});
        ASSERT_TRUE(texture.has_value()) << texture.error().Message();
        (*texture)->Upload({0, 0}, *buffer, buffer->Bounds());
        (*window)->Scale(Rect{{0, 0}, {6, 4}}, **texture, buffer->Bounds());
        (*window)->Publish();
        // Pixels are read inside Main, after Publish, while the window still exists.
        shown = driver.ReadPixels(**window);
    });
    ASSERT_TRUE(shown.has_value()) << shown.error().Message();
    ASSERT_EQ(shown->Width(), 6);
    ASSERT_EQ(shown->Height(), 4);
    // Scaling 2 by 2 to 6 by 4 makes each source pixel cover 3 columns and 2 rows.
    const Color want[4][6] = {{kRed, kRed, kRed, kGreen, kGreen, kGreen},
                              {kRed, kRed, kRed, kGreen, kGreen, kGreen},
                              {kBlue, kBlue, kBlue, kWhite, kWhite, kWhite},
                              {kBlue, kBlue, kBlue, kWhite, kWhite, kWhite}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(shown->At(x, y), want[y][x]) << x << "," << y;
    }
}

TEST_F(SdlDriverTest, InputReachesTheWindowAndQuittingIsItsDeadStage) {
    SdlDriver driver;
    bool sawKey = false;
    bool sawDead = false;
    driver.Main([&](Driver& screen) {
        auto window = screen.NewWindow({8, 8, "zarn test"});
        ASSERT_TRUE(window.has_value());
        // Both events are pushed onto SDL's queue before any reading, key first, so NextEvent
        // finds them waiting.
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_SCANCODE_SPACE;
        SDL_PushEvent(&key);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        // Reads until a lifecycle event moves to Dead; any other event is passed over.
        for (;;) {
            Event e = (*window)->NextEvent();
            // Once sawKey is set, later events cannot clear it.
            if (auto* k = std::get_if<KeyEvent>(&e)) sawKey = sawKey || (k->Code == SDL_SCANCODE_SPACE && k->Dir == Direction::Press);
            if (auto* l = std::get_if<LifecycleEvent>(&e); l && l->To == Stage::Dead) break;
        }
        // This line is reached only through the break, so sawDead shows the loop ended on Dead.
        sawDead = true;
    });
    EXPECT_TRUE(sawKey);
    EXPECT_TRUE(sawDead);
}

TEST_F(SdlDriverTest, RequestsThatCannotBeMetAreErrors) {
    SdlDriver driver;
    driver.Main([&](Driver& screen) {
        // A texture needs a window first, so this must fail before any NewWindow has succeeded.
        EXPECT_FALSE(screen.NewTexture({4, 4}).has_value());  // no window yet
        EXPECT_FALSE(screen.NewWindow({0, 4, "zarn test"}).has_value());
        EXPECT_FALSE(screen.NewBuffer({4, -1}).has_value());
        // 1<<29 pixels at four bytes each is 2^31 bytes, and 100000 by 100000 is 10^10 pixels.
        // Both are past what a 32-bit int can count, and both must be refused.
        EXPECT_FALSE(screen.NewBuffer({1 << 29, 1}).has_value());
        EXPECT_FALSE(screen.NewBuffer({100000, 100000}).has_value());
        ASSERT_TRUE(screen.NewWindow({4, 4, "zarn test"}).has_value());
        EXPECT_FALSE(screen.NewTexture({0, 0}).has_value());
        EXPECT_TRUE(screen.NewTexture({4, 4}).has_value());
    });
    // Once Main has returned the window system is gone.
    auto late = driver.NewWindow({4, 4, "zarn test"});
    ASSERT_FALSE(late.has_value());
    EXPECT_FALSE(late.error().Message().empty());
}

// Sets environment variables (a null value unsets one) for a scope and puts
// the earlier values back.
class ScopedEnv {
public:
    // Each variable's current value, or its absence, is saved before it is overwritten, in list
    // order.
    ScopedEnv(std::initializer_list<std::pair<std::string, const char*>> vars) {
        for (const auto& [name, value] : vars) {
            const char* old = std::getenv(name.c_str());
            saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
            Set(name, value);
        }
    }
    // A variable that had no value is unset again rather than left set to an empty string.
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) Set(name, value ? value->c_str() : nullptr);
    }
    // Copying is deleted so that a copy's destructor cannot restore the saved values a second
    // time.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    static void Set(const std::string& name, const char* value) {
        if (value != nullptr) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    // Each entry pairs a name with its value before the scope; nullopt means it was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Without a display SDL falls back on its offscreen driver by itself, where
// a window was made that nobody sees and a program ran on for ever. Now the
// driver reports that it cannot make a window, unless a driver that shows
// nothing is asked for by name.
TEST_F(SdlDriverTest, WithoutADisplayAWindowIsMadeOnlyOnADriverNamedForIt) {
    struct Case {
        const char* videoDriver;  // nullptr: SDL_VIDEODRIVER unset
        bool windowMade;
    };
    // An empty SDL_VIDEODRIVER counts like an unset one. A list that includes offscreen, as
    // "x11,offscreen" does, is enough.
    const Case cases[] = {{nullptr, false}, {"", false}, {"offscreen", true}, {"dummy", true}, {"x11,offscreen", true}};
    for (const Case& c : cases) {
        const std::string what = c.videoDriver ? std::string("SDL_VIDEODRIVER=") + c.videoDriver : "no SDL_VIDEODRIVER";
        // DISPLAY and WAYLAND_DISPLAY are removed so no display can be found. All three variables
        // are restored when env leaves scope at the end of each iteration.
        ScopedEnv env({{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", c.videoDriver}});
        SdlDriver driver;
        // The outer optional stays empty until the callback runs, so a Main that never calls it
        // fails the first check.
        std::optional<zarn::Result<std::shared_ptr<Window>>> window;
        driver.Main([&](Driver& screen) { window = screen.NewWindow({4, 4, "zarn test"}); });
        ASSERT_TRUE(window.has_value()) << what;
        if (c.windowMade) {
            EXPECT_TRUE(window->has_value()) << what << ": " << window->error().Message();
        } else {
            ASSERT_FALSE(window->has_value()) << what;
            EXPECT_TRUE(window->error().Message().starts_with("no display for a window: ")) << window->error().Message();
        }
    }
}

}  // namespace
}  // namespace platform
