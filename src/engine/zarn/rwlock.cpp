#include "zarn/rwlock.h"

namespace zarn {

namespace {

constexpr std::uint32_t kOneWriter = std::uint32_t{1} << 16;
constexpr std::uint32_t kReaderMask = kOneWriter - 1;

std::uint32_t Readers(std::uint32_t state) { return state & kReaderMask; }
std::uint32_t Writers(std::uint32_t state) { return state >> 16; }

}  // namespace

void WriterPreferringMutex::lock() {
    // In line first, so that no reader gets in any more; then the writers'
    // turn; then the readers inside leave, the last one waking us.
    state_.fetch_add(kOneWriter);
    writer_.lock();
    for (std::uint32_t seen = state_.load(); Readers(seen) != 0; seen = state_.load()) state_.wait(seen);
}

bool WriterPreferringMutex::try_lock() {
    if (!writer_.try_lock()) return false;
    std::uint32_t idle = 0;
    if (state_.compare_exchange_strong(idle, kOneWriter)) return true;
    writer_.unlock();
    return false;
}

void WriterPreferringMutex::unlock() {
    // Writers first: the next one in line takes the writers' turn, and the
    // readers get in once no writer is left.
    const std::uint32_t left = state_.fetch_sub(kOneWriter) - kOneWriter;
    writer_.unlock();
    if (Writers(left) == 0) state_.notify_all();
}

void WriterPreferringMutex::lock_shared() {
    std::uint32_t seen = state_.load();
    for (;;) {
        if (Writers(seen) == 0) {
            if (state_.compare_exchange_weak(seen, seen + 1)) return;
        } else {
            state_.wait(seen);
            seen = state_.load();
        }
    }
}

bool WriterPreferringMutex::try_lock_shared() {
    std::uint32_t seen = state_.load();
    while (Writers(seen) == 0) {
        if (state_.compare_exchange_weak(seen, seen + 1)) return true;
    }
    return false;
}

void WriterPreferringMutex::unlock_shared() {
    const std::uint32_t left = state_.fetch_sub(1) - 1;
    if (Readers(left) == 0 && Writers(left) > 0) state_.notify_all();
}

}  // namespace zarn
