#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "zarn/collision/tree.h"
#include "zarn/event/bus_fixture.h"
#include "zarn/event/event.h"
#include "zarn/mouse/index.h"

namespace zarn::collision::testing {

// Every test starts on an empty bus, entity table, collision tree and mouse
// index, with the bus worker running.
class CollisionTest : public event::testing::BusTest {
protected:
    void SetUp() override {
        BusTest::SetUp();
        Clear();
        mouse::Init();
    }
    void TearDown() override {
        Clear();
        mouse::Init();
        BusTest::TearDown();
    }
};

// What handlers saw, from any task. The waits are bounded only so that a
// missing delivery fails instead of hanging.
template <class T>
class Seen {
public:
    void Add(T value) {
        std::lock_guard lock(mutex_);
        values_.push_back(std::move(value));
        arrived_.notify_all();
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(30), [&] { return values_.size() >= count; });
    }
    std::vector<T> Values() {
        std::lock_guard lock(mutex_);
        return values_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<T> values_;
};

}  // namespace zarn::collision::testing
