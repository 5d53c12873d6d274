#include "zarn/crew.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "zarn/go.h"
#include "zarn/wait_group.h"

namespace zarn {
namespace {

// How often a helper looks at a batch on offer. A job nobody has taken
// at two looks in a row is taken by the helper: the poster runs its batch's
// jobs itself once its own returns, so only a poster held up (by a slow job,
// or one that waits for a sibling) needs a hand. A helper looks only while a
// batch it has not seen through is on offer and sleeps until the next post
// otherwise: on a busy core every look is a thread switch, and most batches
// are done by their poster before the first look.
constexpr auto kLookEvery = std::chrono::microseconds(20);

// The offer word: jobs taken in the high half, jobs offered in the low half.
constexpr std::uint64_t kOneTaken = std::uint64_t{1} << 32;

std::uint32_t Taken(std::uint64_t offer) { return static_cast<std::uint32_t>(offer >> 32); }
std::uint32_t Offered(std::uint64_t offer) { return static_cast<std::uint32_t>(offer); }
bool Claimable(std::uint64_t offer) { return Taken(offer) < Offered(offer); }

}  // namespace

struct Crew::Shared {
    // Whoever moves the offer word from "k taken" to "k + 1 taken" owns job
    // k of the batch on offer; the batch's fields below are then stable
    // until that job is done, because the poster waits for it.
    std::atomic<std::uint64_t> offer{0};
    std::atomic<std::uint32_t> posts{0};  // batches posted, for the helpers' looks
    WaitGroup left{0};
    void* context = nullptr;
    void (*call)(void*, int) = nullptr;
    std::mutex wakeMutex;
    std::condition_variable postSaid;  // helpers waiting for a batch
    std::condition_variable lookSaid;  // helpers between two looks
    bool letGo = false;                // under wakeMutex

    // The job claimed, or -1 when every one offered has been taken.
    int Claim() {
        std::uint64_t seen = offer.load(std::memory_order_acquire);
        while (Claimable(seen)) {
            if (offer.compare_exchange_weak(seen, seen + kOneTaken, std::memory_order_acq_rel,
                                            std::memory_order_acquire)) {
                return static_cast<int>(Taken(seen));
            }
        }
        return -1;
    }

    void RunClaimed(int k) {
        call(context, k);
        left.Done();
    }

    // What a helper knows of the batch on offer: which post it is and
    // whether a job of it is still waiting.
    struct Look {
        std::uint32_t batch;
        bool waiting;
    };

    // The count and the offer word change together under the wake lock, so
    // a look taken under it never pairs a new batch with an old word.
    Look LookLocked() const {
        return {posts.load(std::memory_order_relaxed), Claimable(offer.load(std::memory_order_acquire))};
    }

    // Sleeps until a batch after `seen` is posted, then looks at it; nothing
    // once the crew lets its helpers go, which it says at once so that they
    // are back in the pool for the next crew.
    std::optional<Look> SleepUntilPostAfter(std::uint32_t seen) {
        std::unique_lock lock(wakeMutex);
        postSaid.wait(lock, [&] { return letGo || posts.load(std::memory_order_relaxed) != seen; });
        if (letGo) return std::nullopt;
        return LookLocked();
    }

    // Sleeps for one look, then looks; nothing once the crew lets its
    // helpers go.
    std::optional<Look> SleepALook() {
        std::unique_lock lock(wakeMutex);
        if (lookSaid.wait_for(lock, kLookEvery, [this] { return letGo; })) return std::nullopt;
        return LookLocked();
    }

    void LetGo() {
        {
            std::lock_guard lock(wakeMutex);
            letGo = true;
        }
        postSaid.notify_all();
        lookSaid.notify_all();
    }

    // One sleeping helper is woken per post; a helper that takes a job while
    // another still waits wakes the next one (CallAnother), so every waiting
    // job gets a look without every helper waking for every batch.
    void Post(std::uint64_t word) {
        {
            std::lock_guard lock(wakeMutex);
            posts.fetch_add(1, std::memory_order_relaxed);
            offer.store(word, std::memory_order_release);
        }
        postSaid.notify_one();
    }

    void CallAnother() { postSaid.notify_all(); }

    // Looks at the batch on offer every kLookEvery while a job of it waits,
    // taking one seen waiting at two looks in a row; sleeps until the next
    // post otherwise.
    static void Help(const std::shared_ptr<Shared>& self) {
        Look look;
        {
            std::lock_guard lock(self->wakeMutex);
            if (self->letGo) return;
            look = self->LookLocked();
        }
        for (;;) {
            while (look.waiting) {
                const std::optional<Look> again = self->SleepALook();
                if (!again) return;
                if (again->batch != look.batch || !again->waiting) {
                    look = *again;  // a first look at a new batch, or nothing left
                    continue;
                }
                const int k = self->Claim();
                if (k < 0) break;
                if (Claimable(self->offer.load(std::memory_order_acquire))) self->CallAnother();
                self->RunClaimed(k);
                look.waiting = Claimable(self->offer.load(std::memory_order_acquire));
            }
            const std::optional<Look> next = self->SleepUntilPostAfter(look.batch);
            if (!next) return;
            look = *next;
        }
    }
};

Crew::~Crew() {
    if (helpers_ > 0) shared_->LetGo();
}

int Crew::MostHelpers() {
    // Enough for a caller's three handlers without one-off tasks; more
    // would only wake more often for nothing on a machine with few cores.
    static const int most = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 1, 2);
    return most;
}

void Crew::Run(int count, void* context, void (*call)(void*, int)) {
    if (count <= 0) return;
    const int others = count - 1;
    if (others == 0) {
        call(context, 0);
        return;
    }
    if (!shared_) shared_ = std::make_shared<Shared>();
    Shared& shared = *shared_;
    shared.context = context;
    shared.call = call;
    shared.left.Add(others);
    shared.Post(static_cast<std::uint64_t>(others));
    // A helper is never busy when a batch is posted (the last batch's jobs
    // have all returned), so the helpers take up to that many jobs; the rest
    // get one-off tasks. A one-off that starts late helps a later batch
    // instead, or finds the crew let go; more takers never hurt.
    const int helpers = std::min(others, MostHelpers());
    for (; helpers_ < helpers; ++helpers_) go([self = shared_] { Shared::Help(self); });
    for (int extra = helpers; extra < others; ++extra) {
        go([self = shared_] {
            if (const int k = self->Claim(); k >= 0) self->RunClaimed(k);
        });
    }
    call(context, others);
    for (int k = shared.Claim(); k >= 0; k = shared.Claim()) shared.RunClaimed(k);
    shared.left.Wait();
}

}  // namespace zarn
