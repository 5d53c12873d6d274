#include "zarn/go.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "zarn/dlog/dlog.h"
#include "zarn/spin.h"

namespace zarn {
namespace {

constexpr auto kIdleRetire = std::chrono::seconds(5);

// Spinners take processor time from the very tasks they wait for, which
// hurts on a machine that has more work than cores; a dispatch rarely hands
// out more than two tasks at once, so two are plenty.
int MaxSpinners() {
    static const int most = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 1, 2);
    return most;
}

// An idle worker first spins on the queue for a moment, then parks on the
// condition variable. A spinning worker is sure to look at the queue under
// the lock before it parks, so a task that finds enough spinners needs no
// wake-up call: that is what makes the hand-off cheap.
class TaskPool {
public:
    void Submit(Task task) {
        std::unique_lock lock(mutex_);
        queue_.push_back(std::move(task));
        queued_.store(queue_.size(), std::memory_order_release);
        const auto waiting = static_cast<int>(queue_.size());
        // Every queued task beyond the idle workers gets a worker of its own.
        if (waiting > idle_) {
            ++workers_;
            lock.unlock();
            std::thread([this] { Work(); }).detach();
            return;
        }
        const bool wake = waiting > spinning_;
        lock.unlock();
        if (wake) wake_.notify_one();
    }

    int Workers() {
        std::lock_guard lock(mutex_);
        return workers_;
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (queue_.empty() && !AwaitTask(lock)) {
                --workers_;
                return;
            }
            Task task = std::move(queue_.front());
            queue_.pop_front();
            queued_.store(queue_.size(), std::memory_order_relaxed);
            lock.unlock();
            Run(task);
            task = nullptr;  // the task's captures die outside the pool lock
            lock.lock();
        }
    }

    // With the lock held and the queue empty: true once a task is queued
    // (lock held), false when the worker has been idle long enough to retire.
    bool AwaitTask(std::unique_lock<std::mutex>& lock) {
        ++idle_;
        const bool got = Spin(lock) || wake_.wait_for(lock, kIdleRetire, [this] { return !queue_.empty(); });
        --idle_;
        return got;
    }

    // Returns with the lock held: true when the queue holds a task.
    bool Spin(std::unique_lock<std::mutex>& lock) {
        if (spinning_ >= MaxSpinners()) return false;
        ++spinning_;
        lock.unlock();
        bool got = false;
        SpinUntil([&] {
            // Never queue up behind the submitter for the lock: that would
            // turn a spin into a sleep. Try again on the next poll instead.
            if (queued_.load(std::memory_order_acquire) == 0 || !lock.try_lock()) return false;
            got = !queue_.empty();
            if (!got) lock.unlock();  // another worker was quicker
            return got;
        });
        if (!got) {
            lock.lock();
            got = !queue_.empty();
        }
        --spinning_;
        return got;
    }

    static void Run(Task& task) {
        try {
            task();
        } catch (const std::exception& e) {
            dlog::Error("task ended by exception:", e.what());
        } catch (...) {
            dlog::Error("task ended by unknown exception");
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> queue_;
    // The queue's length for spinners, who read it without the lock.
    std::atomic<std::size_t> queued_{0};
    int idle_ = 0;      // spinning or parked
    int spinning_ = 0;  // idle and polling the queue
    int workers_ = 0;
};

// Never destroyed: detached workers may still wait on it while the process
// exits.
TaskPool& Pool() {
    static auto* pool = new TaskPool;
    return *pool;
}

}  // namespace

void go(Task task) { Pool().Submit(std::move(task)); }

int GoWorkerCount() { return Pool().Workers(); }

}  // namespace zarn
