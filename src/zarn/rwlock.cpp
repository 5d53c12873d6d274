/*
 * Keeps the reader count, the waiting-writer count and the writer flag under one mutex, with one
 * condition variable for each side. A writer counts itself as waiting before it blocks, and that
 * at once shuts new readers out. The last reader to leave, or an unlocking writer, wakes one
 * waiting writer; readers are woken only when no writer waits.
 */
#include "zarn/rwlock.h"

namespace zarn {

void WriterPreferringMutex::lock() {
    std::unique_lock guard(mutex_);
    ++waitingWriters_;
    writerMayEnter_.wait(guard, [this] { return !writing_ && readers_ == 0; });
    --waitingWriters_;
    writing_ = true;
}

bool WriterPreferringMutex::try_lock() {
    std::lock_guard guard(mutex_);
    // try_lock does not count itself as waiting, so it may take the lock ahead of writers already
    // blocked in lock.
    if (writing_ || readers_ > 0) return false;
    writing_ = true;
    return true;
}

void WriterPreferringMutex::unlock() {
    std::lock_guard guard(mutex_);
    writing_ = false;
    // Writers first; the readers get in once no writer is left waiting.
    if (waitingWriters_ > 0) {
        writerMayEnter_.notify_one();
    } else {
        readersMayEnter_.notify_all();
    }
}

void WriterPreferringMutex::lock_shared() {
    std::unique_lock guard(mutex_);
    readersMayEnter_.wait(guard, [this] { return !writing_ && waitingWriters_ == 0; });
    ++readers_;
}

bool WriterPreferringMutex::try_lock_shared() {
    std::lock_guard guard(mutex_);
    if (writing_ || waitingWriters_ > 0) return false;
    ++readers_;
    return true;
}

void WriterPreferringMutex::unlock_shared() {
    std::lock_guard guard(mutex_);
    if (--readers_ == 0 && waitingWriters_ > 0) writerMayEnter_.notify_one();
}

}  // namespace zarn
