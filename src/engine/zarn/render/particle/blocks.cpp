#include "zarn/render/particle/blocks.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "zarn/dlog/dlog.h"

namespace zarn::render::particle {

namespace {

struct TakeRequest {
    event::CID owner;
    std::promise<int> block;
};

struct OwnerRequest {
    int pID;
    std::promise<event::CID> owner;
};

// The allocator task and its mailbox. Requests wait in the mailbox; the task
// serves returned blocks first, so a block freed before a request for a new
// one is always offered to it.
class Allocator {
public:
    // Made on first use and never destroyed: its task runs until the process
    // ends, so static destruction must not pull the mailbox from under it.
    static Allocator& Get() {
        static Allocator* const allocator = new Allocator();
        return *allocator;
    }

    int Take(event::CID owner) {
        TakeRequest request{owner, {}};
        std::future<int> block = request.block.get_future();
        post([&] { takes_.push_back(std::move(request)); });
        return block.get();
    }

    void Free(int block) {
        post([&] { frees_.push_back(block); });
    }

    event::CID Owner(int pID) {
        OwnerRequest request{pID, {}};
        std::future<event::CID> owner = request.owner.get_future();
        post([&] { lookups_.push_back(std::move(request)); });
        return owner.get();
    }

private:
    Allocator() {
        std::thread task([this] { run(); });
        pthread_setname_np(task.native_handle(), "zarn-pblocks");
        task.detach();
    }

    template <class Enqueue>
    void post(Enqueue&& enqueue) {
        {
            std::lock_guard lock(mutex_);
            enqueue();
        }
        arrived_.notify_one();
    }

    void run() {
        for (;;) {
            std::unique_lock lock(mutex_);
            arrived_.wait(lock, [&] { return !frees_.empty() || !lookups_.empty() || !takes_.empty(); });
            if (!frees_.empty()) {
                const int block = frees_.front();
                frees_.pop_front();
                lock.unlock();
                release(block);
            } else if (!lookups_.empty()) {
                OwnerRequest request = std::move(lookups_.front());
                lookups_.pop_front();
                lock.unlock();
                request.owner.set_value(ownerOf(request.pID));
            } else {
                TakeRequest request = std::move(takes_.front());
                takes_.pop_front();
                lock.unlock();
                request.block.set_value(handOut(request.owner));
            }
        }
    }

    // The table and the scan position below belong to the task alone. Every
    // block below lastOpen_ is taken, so lastOpen_ is the lowest free one.
    void release(int block) {
        if (blocks_.erase(block) == 0) {
            dlog::Verb("particle block", block, "was not taken");
            return;
        }
        if (block < lastOpen_) lastOpen_ = block;
    }

    event::CID ownerOf(int pID) const {
        if (pID < 0) return event::CID();
        const auto it = blocks_.find(pID / BlockSize);
        return it == blocks_.end() ? event::CID() : it->second;
    }

    int handOut(event::CID owner) {
        const int block = lastOpen_;
        blocks_.emplace(block, owner);
        while (blocks_.contains(lastOpen_)) ++lastOpen_;
        return block;
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<int> frees_;
    std::deque<OwnerRequest> lookups_;
    std::deque<TakeRequest> takes_;

    std::map<int, event::CID> blocks_;
    int lastOpen_ = 0;
};

}  // namespace

int TakeBlock(event::CID owner) { return Allocator::Get().Take(owner); }

void FreeBlock(int block) { Allocator::Get().Free(block); }

event::CID BlockOwner(int pID) { return Allocator::Get().Owner(pID); }

}  // namespace zarn::render::particle
