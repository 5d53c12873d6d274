#pragma once

#include <atomic>

// Counts down a known number of tasks; one waiter blocks until all are done.
// The waiter spins briefly before it parks, since the tasks it waits for are
// usually short handlers that end within microseconds.
namespace zarn {

class WaitGroup {
public:
    explicit WaitGroup(int tasks) : left_(tasks) {}

    // More tasks to wait for; only while nobody waits (a group may be used
    // again once Wait has returned).
    void Add(int tasks) { left_.fetch_add(tasks, std::memory_order_relaxed); }

    // Touches the group after the count reaches zero (to wake the waiter), so
    // a task must keep the group alive until Done returns: share it.
    void Done();

    // Returns once Done has been called as often as the count said.
    void Wait();

private:
    std::atomic<int> left_;
    std::atomic<bool> parked_{false};
};

}  // namespace zarn
