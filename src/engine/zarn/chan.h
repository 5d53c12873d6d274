#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

// Chan<T>: an unbuffered rendezvous channel. A send completes only when a
// receiver takes the value; Close wakes every waiting sender and receiver.
// Select waits on any number of operations at once and completes exactly one.
namespace zarn {

namespace chan_detail {

// The wake-up of one blocked goroutine-like caller. The cases of a Select
// share one, so at most one of them fires.
struct Waiter {
    std::mutex mutex;
    std::condition_variable cv;
    int fired = -1;  // index of the case that completed
    bool closed = false;

    // Completes case `index` unless another case already did; `deliver`
    // moves the value while the waiter cannot observe it half-made.
    template <class Deliver>
    bool TryFire(int index, bool byClose, Deliver&& deliver) {
        std::lock_guard lock(mutex);
        if (fired != -1) return false;
        deliver();
        fired = index;
        closed = byClose;
        cv.notify_one();
        return true;
    }

    void Wait() {
        std::unique_lock lock(mutex);
        cv.wait(lock, [this] { return fired != -1; });
    }

    // False on timeout. Only the owner reads `fired` without the channel
    // lock; callers re-check under the channel lock before giving up.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex);
        return cv.wait_until(lock, deadline, [this] { return fired != -1; });
    }

    bool Fired() {
        std::lock_guard lock(mutex);
        return fired != -1;
    }
};

}  // namespace chan_detail

struct SelectResult {
    int index;  // which case completed, counted from 0 in argument order
    bool ok;    // false when that case's channel was closed
};

template <class T>
class Chan {
public:
    Chan() = default;
    Chan(const Chan&) = delete;
    Chan& operator=(const Chan&) = delete;

    // Blocks until a receiver takes the value. False when the channel is or
    // becomes closed; the value is then dropped.
    bool Send(T value) {
        std::unique_lock lock(mutex_);
        if (closed_) return false;
        if (HandToReceiver(value)) return true;
        chan_detail::Waiter waiter;
        senders_.push_back({&waiter, 0, &value});
        lock.unlock();
        waiter.Wait();
        return !waiter.closed;
    }

    // Blocks until a sender hands a value over; nothing once closed.
    std::optional<T> Recv() {
        std::unique_lock lock(mutex_);
        std::optional<T> slot;
        if (TakeFromSender(slot) || closed_) return slot;
        chan_detail::Waiter waiter;
        receivers_.push_back({&waiter, 0, &slot});
        lock.unlock();
        waiter.Wait();
        return slot;
    }

    enum class RecvStatus { Value, Closed, Timeout };

    // Like Recv, but gives up at the deadline.
    RecvStatus RecvUntil(std::chrono::steady_clock::time_point deadline, std::optional<T>& out) {
        std::unique_lock lock(mutex_);
        if (TakeFromSender(out)) return RecvStatus::Value;
        if (closed_) return RecvStatus::Closed;
        chan_detail::Waiter waiter;
        receivers_.push_back({&waiter, 0, &out});
        lock.unlock();
        if (!waiter.WaitUntil(deadline)) {
            // A sender may fire between the timeout and this lock; once the
            // entry is gone under the channel lock nobody else can.
            lock.lock();
            Forget(&waiter);
            lock.unlock();
            if (!waiter.Fired()) return RecvStatus::Timeout;
        }
        if (waiter.closed) return RecvStatus::Closed;
        return RecvStatus::Value;
    }

    // Hands the value over only if a receiver is already waiting.
    bool TrySend(T& value) {
        std::lock_guard lock(mutex_);
        return !closed_ && HandToReceiver(value);
    }

    // Takes a value only if a sender is already waiting.
    std::optional<T> TryRecv() {
        std::lock_guard lock(mutex_);
        std::optional<T> slot;
        TakeFromSender(slot);
        return slot;
    }

    // Idempotent. Waiting senders fail, waiting receivers get nothing.
    void Close() {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        closed_ = true;
        for (auto& r : receivers_) r.waiter->TryFire(r.index, true, [] {});
        for (auto& s : senders_) s.waiter->TryFire(s.index, true, [] {});
        receivers_.clear();
        senders_.clear();
    }

    bool Closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    template <class U>
    friend class RecvCase;
    template <class U>
    friend class SendCase;

    struct SendOp {
        chan_detail::Waiter* waiter;
        int index;
        T* value;
    };
    struct RecvOp {
        chan_detail::Waiter* waiter;
        int index;
        std::optional<T>* slot;
    };

    // Called with mutex_ held. Entries whose waiter already fired elsewhere
    // (the other case of a Select) are skipped.
    bool HandToReceiver(T& value) {
        while (!receivers_.empty()) {
            RecvOp r = receivers_.front();
            receivers_.pop_front();
            if (r.waiter->TryFire(r.index, false, [&] { r.slot->emplace(std::move(value)); }))
                return true;
        }
        return false;
    }

    bool TakeFromSender(std::optional<T>& slot) {
        while (!senders_.empty()) {
            SendOp s = senders_.front();
            senders_.pop_front();
            if (s.waiter->TryFire(s.index, false, [&] { slot.emplace(std::move(*s.value)); }))
                return true;
        }
        return false;
    }

    void Forget(chan_detail::Waiter* waiter) {
        std::erase_if(senders_, [&](const SendOp& s) { return s.waiter == waiter; });
        std::erase_if(receivers_, [&](const RecvOp& r) { return r.waiter == waiter; });
    }

    std::mutex mutex_;
    bool closed_ = false;
    std::deque<SendOp> senders_;
    std::deque<RecvOp> receivers_;
};

// A receive for Select; the value lands in `out` (nothing when closed), or
// is dropped when the case only waits for a wake-up or a close.
template <class T>
class RecvCase {
public:
    RecvCase(Chan<T>& chan, std::optional<T>& out) : chan_(chan), out_(&out) {}
    explicit RecvCase(Chan<T>& chan) : chan_(chan), out_(&dropped_) {}
    // `out_` may point into the case itself.
    RecvCase(const RecvCase&) = delete;
    RecvCase& operator=(const RecvCase&) = delete;

    std::mutex& Mutex() { return chan_.mutex_; }
    // With the lock held: complete now if possible.
    bool TryNow(bool& ok) {
        ok = chan_.TakeFromSender(*out_);
        return ok || chan_.closed_;
    }
    void Enqueue(chan_detail::Waiter* w, int index) { chan_.receivers_.push_back({w, index, out_}); }
    void Forget(chan_detail::Waiter* w) { chan_.Forget(w); }

private:
    Chan<T>& chan_;
    std::optional<T> dropped_;
    std::optional<T>* out_;
};

// A send for Select; the value is dropped unless this case completes.
template <class T>
class SendCase {
public:
    SendCase(Chan<T>& chan, T value) : chan_(chan), value_(std::move(value)) {}

    std::mutex& Mutex() { return chan_.mutex_; }
    bool TryNow(bool& ok) {
        ok = !chan_.closed_;
        return !ok || chan_.HandToReceiver(value_);
    }
    void Enqueue(chan_detail::Waiter* w, int index) { chan_.senders_.push_back({w, index, &value_}); }
    void Forget(chan_detail::Waiter* w) { chan_.Forget(w); }

private:
    Chan<T>& chan_;
    T value_;
};

namespace chan_detail {

// Holds the locks of every channel a Select names. They are taken in
// address order, one global order, so selects over overlapping channels
// never deadlock, and a channel named twice is locked once.
template <std::size_t N>
class SelectLocks {
public:
    explicit SelectLocks(std::array<std::mutex*, N> mutexes) : mutexes_(mutexes) {
        std::sort(mutexes_.begin(), mutexes_.end(), std::less<std::mutex*>());
        count_ = static_cast<std::size_t>(std::unique(mutexes_.begin(), mutexes_.end()) - mutexes_.begin());
        Lock();
    }
    ~SelectLocks() {
        if (held_) Unlock();
    }
    SelectLocks(const SelectLocks&) = delete;
    SelectLocks& operator=(const SelectLocks&) = delete;

    void Lock() {
        for (std::size_t i = 0; i < count_; ++i) mutexes_[i]->lock();
        held_ = true;
    }
    void Unlock() {
        for (std::size_t i = count_; i > 0; --i) mutexes_[i - 1]->unlock();
        held_ = false;
    }

private:
    std::array<std::mutex*, N> mutexes_;
    std::size_t count_ = 0;
    bool held_ = false;
};

}  // namespace chan_detail

// Waits until one of the operations completes and completes only that one.
// When several are ready at once the first in argument order wins. A
// receive on a closed channel completes at once with ok false, so a channel
// that is closed to announce something (the end of a scene, a timeout) is a
// case like any other:
//
//   auto woke = Select(RecvCase(*timing::After(4s)), RecvCase(*ClearDelayCh(epoch)), RecvCase(panelCh));
template <class... Cases>
SelectResult Select(Cases&&... cases) {
    static_assert(sizeof...(Cases) > 0, "Select needs at least one case");
    chan_detail::SelectLocks<sizeof...(Cases)> locks({&cases.Mutex()...});
    bool ok = false;
    int done = -1;
    int index = 0;
    ((done < 0 && cases.TryNow(ok) ? void(done = index) : void(), ++index), ...);
    if (done >= 0) return {done, ok};
    chan_detail::Waiter waiter;
    index = 0;
    (cases.Enqueue(&waiter, index++), ...);
    locks.Unlock();
    waiter.Wait();
    locks.Lock();
    (cases.Forget(&waiter), ...);
    return {waiter.fired, !waiter.closed};
}

}  // namespace zarn
