#include "zarn/crew.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "zarn/go.h"
#include "zarn/spin.h"
#include "zarn/wait_group.h"

namespace zarn {
namespace {

// Batches follow each other within a fraction of a microsecond while a
// frame's handlers are dealt out; a helper that spins a little longer than
// a plain hand-off waiter saves the poster a wake-up call on most batches.
constexpr auto kHelperSpin = std::chrono::microseconds(20);

// How long a batch's jobs wait for the poster before a helper takes one.
constexpr auto kPatience = std::chrono::microseconds(1);

// The offer word: jobs taken in the high half, jobs offered in the low half.
constexpr std::uint64_t kOneTaken = std::uint64_t{1} << 32;
constexpr std::uint64_t kLetGo = ~std::uint64_t{0};

std::uint32_t Taken(std::uint64_t offer) { return static_cast<std::uint32_t>(offer >> 32); }
std::uint32_t Offered(std::uint64_t offer) { return static_cast<std::uint32_t>(offer); }
bool Claimable(std::uint64_t offer) { return Taken(offer) < Offered(offer); }

}  // namespace

struct Crew::Shared {
    // Whoever moves the offer word from "k taken" to "k + 1 taken" owns job
    // k of the batch on offer; the batch's fields below are then stable
    // until that job is done, because the poster waits for it.
    std::atomic<std::uint64_t> offer{0};
    std::atomic<int> parked{0};
    std::atomic<std::uint32_t> posts{0};  // batches posted, for a helper's patience
    WaitGroup left{0};
    void* context = nullptr;
    void (*call)(void*, int) = nullptr;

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

    // A word that differs from what a helper parked on; wakes it only when
    // one is parked. Sequentially consistent on both sides so that either
    // the helper sees the new word or this sees the helper parked.
    void Post(std::uint64_t word) {
        posts.fetch_add(1, std::memory_order_relaxed);
        offer.store(word, std::memory_order_seq_cst);
        if (parked.exchange(0, std::memory_order_seq_cst) > 0) offer.notify_all();
    }

    static void Help(const std::shared_ptr<Shared>& self) {
        for (;;) {
            std::uint64_t seen = 0;
            const bool ready = SpinUntil(
                [&] {
                    seen = self->offer.load(std::memory_order_acquire);
                    return seen == kLetGo || Claimable(seen);
                },
                kHelperSpin);
            if (!ready) {
                self->parked.fetch_add(1, std::memory_order_seq_cst);
                self->offer.wait(seen, std::memory_order_seq_cst);
                continue;
            }
            if (seen == kLetGo) return;
            if (!self->Stuck()) continue;
            if (const int k = self->Claim(); k >= 0) self->RunClaimed(k);
        }
    }

    // True when the batch on offer still has jobs nobody took after a
    // moment's patience. The poster takes its batch's jobs itself once its
    // own job returns, so a short job's siblings rarely change hands; a
    // helper steps in when the poster is held up.
    bool Stuck() const {
        const std::uint32_t batch = posts.load(std::memory_order_relaxed);
        return !SpinUntil(
            [&] {
                return posts.load(std::memory_order_relaxed) != batch ||
                       !Claimable(offer.load(std::memory_order_relaxed));
            },
            kPatience);
    }
};

Crew::~Crew() {
    if (helpers_ > 0) shared_->Post(kLetGo);
}

int Crew::MostHelpers() {
    // Helpers spin between batches, taking processor time from the jobs
    // they wait for on a machine with few cores.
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
