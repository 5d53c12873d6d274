#include "support/game_harness.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "packaged/game_bundle.h"
#include "platform/key_names.h"
#include "support/output_path.h"
#include "zarn/asset_loader.h"
#include "zarn/audio/played.h"
#include "zarn/config.h"
#include "zarn/console.h"
#include "zarn/event/bus.h"
#include "zarn/event/pending.h"
#include "zarn/event/trigger_observer.h"
#include "zarn/init.h"
#include "zarn/input_loop.h"
#include "zarn/keys.h"
#include "zarn/logic_loop.h"
#include "zarn/render/png_encode.h"
#include "zarn/scene_progress.h"
#include "zarn/seed.h"
#include "zarn/state.h"
#include "zarn/timing/clock.h"
#include "zarn/timing/dynamic_ticker.h"
#include "zarn/window.h"

namespace zarn::testsupport {
namespace {

// Bounds that only keep a broken test from hanging. Generous: a level's
// closing fade is 500 full-window frames, which under ThreadSanitizer on a
// busy machine have taken a minute.
constexpr auto kPatience = std::chrono::minutes(5);

// The engine runs once per process.
std::atomic<bool> engineUsed{false};

platform::KeyCode CodeOf(const std::string& name) {
    for (platform::KeyCode code = 0; code < 512; ++code) {
        if (platform::KeyName(code) == name) return code;
    }
    ADD_FAILURE() << "no key is named " << name;
    return 0;
}

// The configuration's name of a log level.
std::string LevelName(dlog::LogLevel level) {
    switch (level) {
        case dlog::LogLevel::None: return "NONE";
        case dlog::LogLevel::Error: return "ERROR";
        case dlog::LogLevel::Warn: return "WARN";
        case dlog::LogLevel::Info: return "INFO";
        case dlog::LogLevel::Verbose: return "VERBOSE";
    }
    return "INFO";
}

}  // namespace

struct GameTest::Recorder {
    mutable std::mutex mutex;
    std::map<std::string, std::vector<std::any>, std::less<>> events;
    std::vector<std::string> sounds;
    // Event names whose next dispatch waits, with the count of scenes
    // started when that was asked for.
    std::map<std::string, std::uint64_t, std::less<>> delayed;

    // The count of scenes started when name's next dispatch was delayed,
    // taking the delay; nothing when it was not.
    std::optional<std::uint64_t> TakeDelay(std::string_view name) {
        std::lock_guard lock(mutex);
        const auto it = delayed.find(name);
        if (it == delayed.end()) return std::nullopt;
        const std::uint64_t started = it->second;
        delayed.erase(it);
        return started;
    }
};

void GameTest::SetUp() {
    if (engineUsed.exchange(true)) {
        GTEST_SKIP() << "the engine already ran in this process: run one game test per process (ctest does)";
    }
}

void GameTest::StartGame(GameStart start) {
    ASSERT_FALSE(started_) << "one game per test";
    started_ = true;
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    // The engine's log file goes under the working directory.
    const std::filesystem::path scratch = OutputPath(
        std::string("game_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);

    log_ = std::make_unique<LogCapture>(start.logLevel);
    recorder_ = std::make_shared<Recorder>();
    audio::SetPlayObserver([rec = recorder_](const std::string& name) {
        std::lock_guard lock(rec->mutex);
        rec->sounds.push_back(name);
    });
    event::SetTriggerObserver([rec = recorder_](std::string_view name, const std::any& payload) {
        // Called before the dispatch takes its bus's lock, so the scene end
        // it waits for (which replaces the bus under that lock) goes ahead.
        if (const std::optional<std::uint64_t> started = rec->TakeDelay(name)) {
            EXPECT_TRUE(WaitSceneProgress([&](const SceneProgress& p) { return p.started > *started; }, kPatience))
                << "the scene that raised " << name << " never ended";
        }
        std::lock_guard lock(rec->mutex);
        if (auto it = rec->events.find(name); it != rec->events.end()) it->second.push_back(payload);
    });

    tmpConf = zarnConfig{};
    if (!start.config.empty()) {
        std::filesystem::copy_file(start.config, scratch / "zarn.config",
                                   std::filesystem::copy_options::overwrite_existing);
        const auto loaded = LoadConf("zarn.config");
        ASSERT_TRUE(loaded) << loaded.error().Message();
    }
    tmpConf.Screen = {start.height, start.width};
    tmpConf.Debug.Level = LevelName(start.logLevel);
    tmpConf.Title = "game test";
    // Logic frames are stepped by hand: a ticker that never ticks alone.
    SetLogicTickerFactory([](std::chrono::nanoseconds) { return timing::NewDynamicTicker(); });
    packaged::InstallGameBundle();
    SeedRNG(start.seed);
    if (start.prepare) start.prepare();

    engine_ = std::thread([this, first = start.firstScene] { Init(driver, first); });

    // "loading" hands over once the assets are in.
    ASSERT_TRUE(WaitSceneProgress([](const SceneProgress& p) { return p.started >= 1; }, kPatience));
    ASSERT_TRUE(WaitAssetsLoaded(kPatience));
    for (int tries = 0; GetSceneProgress().ended < 1; ++tries) {
        ASSERT_LT(tries, 10000) << "the loading scene never handed over";
        StepFrames(1);
    }
    ASSERT_TRUE(AwaitScene(start.firstScene));
}

void GameTest::TearDown() {
    if (!started_) return;
    if (auto window = driver.LastWindow()) window->Close();
    if (engine_.joinable()) engine_.join();
    event::SetTriggerObserver({});
    audio::SetPlayObserver({});
    SetLogicTickerFactory({});
    log_.reset();
}

void GameTest::StepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        for (;;) {
            // A scene must be running: between two scenes there is no frame
            // to step.
            const auto running = [](const SceneProgress& p) { return p.started > p.ended; };
            ASSERT_TRUE(WaitSceneProgress(running, kPatience)) << "no scene runs";
            const SceneProgress before = GetSceneProgress();
            // Bindings are put in place by the event worker, in its own
            // time: one made before this step (a scene start's, say) must
            // see the frame, however late the worker runs on a busy machine.
            event::AwaitApplied();
            auto ticker = LogicTicker();
            ASSERT_NE(ticker, nullptr);
            if (!ticker->C().Send(timing::Now())) continue;  // its scene ended meanwhile
            ASSERT_TRUE(WaitSceneProgress(
                [&](const SceneProgress& p) { return p.loopCalls > before.loopCalls || p.ended > before.ended; },
                kPatience))
                << "a logic frame never finished";
            event::AwaitIdle();
            break;
        }
    }
}

void GameTest::Advance(std::chrono::nanoseconds by) {
    clock_.Advance(by);
    event::AwaitIdle();
}

bool GameTest::AwaitScene(const std::string& name) {
    return WaitSceneProgress(
        [&](const SceneProgress& p) { return p.started > p.ended && CurrentScene() == name; }, kPatience);
}

void GameTest::Input(const platform::Event& e) {
    // As for a frame: the bindings made before the input see it.
    event::AwaitApplied();
    handleWindowEvent(e);
    event::AwaitIdle();
}

void GameTest::Press(const std::string& key) { Input(platform::KeyEvent{CodeOf(key), platform::Direction::Press}); }

void GameTest::Hold(const std::string& key, std::chrono::nanoseconds held) {
    // The store keeps a key's first press time, so the press event after it
    // finds the key down since then.
    setDown(key, timing::Now() - held);
    Press(key);
}

void GameTest::Release(const std::string& key) {
    Input(platform::KeyEvent{CodeOf(key), platform::Direction::Release});
}

std::pair<double, double> GameTest::WindowPoint(double x, double y) const {
    // The window may be scaled against the buffer; events arrive in window
    // pixels.
    const auto window = driver.LastWindow();
    const auto options = window->Options();
    const double sx = static_cast<double>(options.Width) / ScreenWidth.load();
    const double sy = static_cast<double>(options.Height) / ScreenHeight.load();
    return {x * sx, y * sy};
}

void GameTest::MoveMouse(double x, double y) {
    const auto [wx, wy] = WindowPoint(x, y);
    Input(platform::MouseEvent{static_cast<float>(wx), static_cast<float>(wy), platform::ButtonNone,
                               platform::Direction::None});
}

void GameTest::MoveMouseWorld(double x, double y) {
    const IntPoint view = ViewPos.load();
    MoveMouse(x - view.X, y - view.Y);
}

void GameTest::Click(double x, double y, platform::MouseButton button) {
    const auto [wx, wy] = WindowPoint(x, y);
    const float fx = static_cast<float>(wx);
    const float fy = static_cast<float>(wy);
    Input(platform::MouseEvent{fx, fy, button, platform::Direction::Press});
    Input(platform::MouseEvent{fx, fy, button, platform::Direction::Release});
}

void GameTest::ClickWorld(double x, double y, platform::MouseButton button) {
    const IntPoint view = ViewPos.load();
    Click(x - view.X, y - view.Y, button);
}

std::string GameTest::Console(const std::string& line) {
    std::ostringstream out;
    consoleLine(line, skipSceneCh, std::make_shared<ConsoleOutput>(out));
    event::AwaitIdle();
    return out.str();
}

std::string GameTest::Scene() const { return CurrentScene(); }

std::string GameTest::Log() const { return log_ ? log_->Text() : std::string(); }

render::RGBA GameTest::Frame() {
    const auto window = driver.LastWindow();
    const int seen = window->Publishes();
    EXPECT_TRUE(window->WaitForPublishes(seen + 2));
    return window->LastFrame();
}

std::string GameTest::SaveFrame(const std::string& fileName) {
    const std::string path = OutputPath(fileName);
    const auto written = render::WritePNG(path, Frame());
    EXPECT_TRUE(written) << written.error().Message();
    return path;
}

void GameTest::Record(const std::string& eventName) {
    std::lock_guard lock(recorder_->mutex);
    recorder_->events.try_emplace(eventName);
}

void GameTest::DelayNextDispatch(const std::string& eventName) {
    const std::uint64_t started = GetSceneProgress().started;
    std::lock_guard lock(recorder_->mutex);
    recorder_->delayed[eventName] = started;
}

std::vector<std::any> GameTest::Events(const std::string& eventName) const {
    std::lock_guard lock(recorder_->mutex);
    auto it = recorder_->events.find(eventName);
    return it == recorder_->events.end() ? std::vector<std::any>{} : it->second;
}

std::vector<std::string> GameTest::Sounds() const {
    std::lock_guard lock(recorder_->mutex);
    return recorder_->sounds;
}

void GameTest::ForgetRecords() {
    if (log_) log_->Clear();
    if (!recorder_) return;
    std::lock_guard lock(recorder_->mutex);
    for (auto& [name, payloads] : recorder_->events) payloads.clear();
    recorder_->sounds.clear();
}

}  // namespace zarn::testsupport
