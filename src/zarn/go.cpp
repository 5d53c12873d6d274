#include "zarn/go.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "zarn/dlog/dlog.h"

namespace zarn {
namespace {

constexpr auto kIdleRetire = std::chrono::seconds(5);

class TaskPool {
public:
    void Submit(Task task) {
        std::unique_lock lock(mutex_);
        queue_.push_back(std::move(task));
        if (idle_.empty()) {
            // Every queued task beyond the idle workers gets a worker of its
            // own.
            ++workers_;
            lock.unlock();
            std::thread([this] { Work(); }).detach();
            return;
        }
        // The worker that parked last: its caches are the warmest, and the
        // workers parked longest are left to retire.
        Parked* worker = idle_.back();
        idle_.pop_back();
        worker->woken = true;
        // Under the lock: once it sees the flag the worker may go on and
        // end, and its place with it.
        worker->wake.notify_one();
    }

    int Workers() {
        std::lock_guard lock(mutex_);
        return workers_;
    }

private:
    // A worker's place among the idle ones, on its own stack.
    struct Parked {
        std::condition_variable wake;
        bool woken = false;
    };

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!queue_.empty()) {
                Task task = std::move(queue_.front());
                queue_.pop_front();
                lock.unlock();
                Run(task);
                task = nullptr;  // the task's captures die outside the pool lock
                lock.lock();
                continue;
            }
            // A worker woken for a task another took first parks again.
            Parked parked;
            idle_.push_back(&parked);
            if (!parked.wake.wait_for(lock, kIdleRetire, [&] { return parked.woken; })) {
                std::erase(idle_, &parked);
                --workers_;
                return;
            }
        }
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
    std::deque<Task> queue_;
    // Idle workers, the one parked last at the back.
    std::vector<Parked*> idle_;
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
