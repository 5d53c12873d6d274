#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless_driver.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/event/event.h"
#include "zarn/state.h"
#include "zarn/window.h"

namespace zarn::testing {

inline constexpr int kBufferW = 64;
inline constexpr int kBufferH = 48;

// The engine's window side as the lifecycle leaves it, over a headless
// window system: a 64 x 48 buffer in a 64 x 48 window, eb on the test's bus,
// the viewport at (0, 0). No task runs; tests start what they need.
class EngineTest : public collision::testing::CollisionTest {
protected:
    void SetUp() override {
        CollisionTest::SetUp();
        ScreenWidth = kBufferW;
        ScreenHeight = kBufferH;
        SetScreenControl(&driver);
        auto buffer = driver.NewBuffer({kBufferW, kBufferH});
        ASSERT_TRUE(buffer.has_value());
        SetWinBuffer(*buffer);
        changeWindow(kBufferW, kBufferH);
        window = driver.LastWindow();
        SetEB(event::ThisBus());
        ViewPos = IntPoint{};
    }
    void TearDown() override {
        SetEB(nullptr);
        SetScreenControl(nullptr);
        CollisionTest::TearDown();
    }

    platform::HeadlessDriver driver;
    std::shared_ptr<platform::HeadlessWindow> window;
};

// Every payload of one event on the current bus, from the moment it is
// made; an event without a payload, or with one of another type, records
// nothing. The record outlives the log, for dispatches still running.
template <class T>
class EventLog {
public:
    explicit EventLog(std::string name) {
        event::GlobalBind(
            [seen = seen_](event::CID, const std::any& payload) {
                const T* value = std::any_cast<T>(&payload);
                seen->Add(value ? std::optional<T>(*value) : std::nullopt);
                return 0;
            },
            std::move(name));
        event::AwaitApplied();
    }

    bool WaitFor(std::size_t count) { return seen_->WaitFor(count); }
    std::vector<std::optional<T>> Values() { return seen_->Values(); }

private:
    std::shared_ptr<collision::testing::Seen<std::optional<T>>> seen_ =
        std::make_shared<collision::testing::Seen<std::optional<T>>>();
};

}  // namespace zarn::testing
