#include "zarn/go.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "zarn/dlog/dlog.h"

namespace zarn {
namespace {

constexpr auto kIdleRetire = std::chrono::seconds(5);

class TaskPool {
public:
    void Submit(Task task) {
        std::shared_ptr<Parked> worker;
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
            if (!idle_.empty()) {
                // The worker that parked last: its caches are the warmest,
                // and the workers parked longest are left to retire.
                worker = std::move(idle_.back());
                idle_.pop_back();
            } else {
                // Every queued task beyond the idle workers gets a worker of
                // its own.
                ++workers_;
            }
        }
        if (worker) {
            worker->Wake();
        } else {
            // The handle is filed before the worker can look for it.
            std::lock_guard lock(mutex_);
            std::thread thread([this] { Work(); });
            threads_.emplace(thread.get_id(), std::move(thread));
        }
    }

    void RetireIdle() {
        std::vector<std::shared_ptr<Parked>> parting;
        {
            std::lock_guard lock(mutex_);
            parting.swap(idle_);
            for (const auto& worker : parting) worker->retire = true;
            leaving_ += static_cast<int>(parting.size());
        }
        for (const auto& worker : parting) worker->Wake();
        std::vector<std::thread> gone;
        {
            std::unique_lock lock(mutex_);
            left_.wait(lock, [this] { return leaving_ == 0; });
            gone.swap(retired_);
        }
        // Joined, so that each thread has finished ending (its allocator
        // cache given back) when this returns.
        for (std::thread& thread : gone) thread.join();
    }

    int Workers() {
        std::lock_guard lock(mutex_);
        return workers_;
    }

    int Idle() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(idle_.size());
    }

private:
    // A worker's place among the idle ones. Shared, so that whoever wakes
    // the worker may do so after letting the pool lock go; its own lock is
    // never held together with the pool's.
    struct Parked {
        void Wake() {
            {
                std::lock_guard lock(mutex);
                said = true;
            }
            wakeSaid.notify_one();
        }

        // True once woken, false when the wait ran out first.
        bool WaitForWake(std::chrono::seconds most) {
            std::unique_lock lock(mutex);
            const bool woken = wakeSaid.wait_for(lock, most, [this] { return said; });
            said = false;
            return woken;
        }

        void WaitForWake() {
            std::unique_lock lock(mutex);
            wakeSaid.wait(lock, [this] { return said; });
            said = false;
        }

        std::mutex mutex;
        std::condition_variable wakeSaid;
        bool said = false;
        // Set under the pool lock, with the worker off the idle list.
        bool retire = false;
    };

    void Work() {
        const auto me = std::make_shared<Parked>();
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
            idle_.push_back(me);
            lock.unlock();
            const bool wokenInTime = me->WaitForWake(kIdleRetire);
            lock.lock();
            if (!wokenInTime) {
                if (std::erase(idle_, me) != 0) {
                    // Idle too long: the worker ends on its own.
                    --workers_;
                    threads_.extract(std::this_thread::get_id()).mapped().detach();
                    return;
                }
                // Taken off the idle list for a task, or to retire, just as
                // the wait ran out: the wake-up is on its way.
                lock.unlock();
                me->WaitForWake();
                lock.lock();
            }
            if (me->retire) {
                --workers_;
                retired_.push_back(std::move(threads_.extract(std::this_thread::get_id()).mapped()));
                if (--leaving_ == 0) left_.notify_all();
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
    std::vector<std::shared_ptr<Parked>> idle_;
    int workers_ = 0;
    // Every worker's thread, by id; a worker that retires on its own takes
    // its handle out and lets it go.
    std::unordered_map<std::thread::id, std::thread> threads_;
    // Workers told to retire that have not yet handed in their handles.
    int leaving_ = 0;
    std::condition_variable left_;
    std::vector<std::thread> retired_;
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

int GoIdleWorkerCount() { return Pool().Idle(); }

void RetireIdleGoWorkers() { Pool().RetireIdle(); }

}  // namespace zarn
