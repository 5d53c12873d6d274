#include "zarn/go.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "zarn/dlog/dlog.h"

namespace zarn {
namespace {

constexpr auto kIdleRetire = std::chrono::seconds(5);

class TaskPool {
public:
    void Submit(Task task) {
        std::unique_lock lock(mutex_);
        queue_.push_back(std::move(task));
        // Every queued task beyond the idle workers gets a worker of its own.
        if (static_cast<int>(queue_.size()) > idle_) {
            ++workers_;
            lock.unlock();
            std::thread([this] { Work(); }).detach();
            return;
        }
        lock.unlock();
        wake_.notify_one();
    }

    int Workers() {
        std::lock_guard lock(mutex_);
        return workers_;
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            bool got = wake_.wait_for(lock, kIdleRetire, [this] { return !queue_.empty(); });
            --idle_;
            if (!got) {
                --workers_;
                return;
            }
            Task task = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            Run(task);
            task = nullptr;  // the task's captures die outside the pool lock
            lock.lock();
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
    std::condition_variable wake_;
    std::deque<Task> queue_;
    int idle_ = 0;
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
