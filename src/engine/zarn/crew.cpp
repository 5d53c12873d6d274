#include "zarn/crew.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "zarn/go.h"
#include "zarn/wait_group.h"

namespace zarn {
namespace {

// How often a helper looks at the batch on offer. A job nobody has taken
// at two looks in a row is taken by the helper: the poster runs its batch's
// jobs itself once its own returns, so only a poster held up (by a slow job,
// or one that waits for a sibling) needs a hand. Between looks the helper
// sleeps, so a crew costs next to no processor time however long the jobs
// run; a held-up batch waits a look or two for its helpers.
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
    std::mutex letGoMutex;
    std::condition_variable letGoSaid;
    bool letGo = false;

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

    // Sleeps until the next look; true once the crew lets its helpers go,
    // which it says at once so that they are back in the pool for the next
    // crew.
    bool SleepUnlessLetGo() {
        std::unique_lock lock(letGoMutex);
        return letGoSaid.wait_for(lock, kLookEvery, [this] { return letGo; });
    }

    void LetGo() {
        {
            std::lock_guard lock(letGoMutex);
            letGo = true;
        }
        letGoSaid.notify_all();
    }

    // The batch count goes first: a helper that sees a new offer word also
    // sees that it belongs to a new batch.
    void Post(std::uint64_t word) {
        posts.fetch_add(1, std::memory_order_relaxed);
        offer.store(word, std::memory_order_release);
    }

    static void Help(const std::shared_ptr<Shared>& self) {
        std::uint32_t lastLook = self->posts.load(std::memory_order_acquire);
        for (;;) {
            if (self->SleepUnlessLetGo()) return;
            const std::uint32_t batch = self->posts.load(std::memory_order_acquire);
            const std::uint64_t seen = self->offer.load(std::memory_order_acquire);
            const bool heldUp = batch == lastLook && Claimable(seen);
            lastLook = batch;
            if (!heldUp) continue;
            if (const int k = self->Claim(); k >= 0) self->RunClaimed(k);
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
