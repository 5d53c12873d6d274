#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "zarn/dlog/dlog.h"
#include "zarn/event/event.h"

namespace zarn::event::testing {

class Thing : public Entity {
public:
    CID Init() override { return id = Register(); }
    CID id;
};

inline std::shared_ptr<Thing> NewThing() {
    auto thing = std::make_shared<Thing>();
    thing->Init();
    return thing;
}

// Runs one dispatch on the current bus to its end.
inline void Dispatch(std::string name, std::any payload = {}) {
    ThisBus()->TriggerBack(std::move(name), std::move(payload)).wait();
}

// Every test starts on an empty bus and table, with the one worker of the
// process running.
class BusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static std::once_flag started;
        std::call_once(started, [] { std::thread(ResolvePending).detach(); });
    }
    void SetUp() override {
        ResetBus();
        ResetEntities();
    }
    void TearDown() override {
        ResetBus();
        ResetEntities();
    }
};

// Collects log lines for the life of the object, at the given level.
class LogCapture {
public:
    explicit LogCapture(dlog::LogLevel level = dlog::LogLevel::Error) : level_(dlog::DebugLevel()) {
        dlog::SetDebugLevel(static_cast<int>(level));
        previous_ = dlog::SetConsoleWriter([this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogCapture() {
        dlog::SetConsoleWriter(previous_);
        dlog::SetDebugLevel(static_cast<int>(level_));
    }

    bool Contains(std::string_view text) {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    dlog::LogLevel level_;
    dlog::ConsoleWriter previous_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

using Names = std::set<std::string>;

// Names of the handlers that ran, from any task.
class Calls {
public:
    void Add(const std::string& name) {
        std::lock_guard lock(mutex_);
        names_.insert(name);
    }
    // A handler that records its name and keeps its binding.
    Bindable Handler(std::string name) {
        return [this, name = std::move(name)](CID, const std::any&) {
            Add(name);
            return 0;
        };
    }
    Names Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(names_, {});
    }

private:
    std::mutex mutex_;
    Names names_;
};

}  // namespace zarn::event::testing
