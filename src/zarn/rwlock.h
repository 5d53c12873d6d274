#pragma once

#include <condition_variable>
#include <mutex>

namespace zarn {

// A reader/writer lock on which a waiting writer keeps new readers out.
// std::shared_mutex makes no such promise (glibc's prefers readers), and a
// steady stream of overlapping readers would then starve the writer for
// good. Meets SharedMutex, so std::unique_lock and std::shared_lock work.
//
// A thread holding it for reading must not ask for it again, in either mode:
// once a writer waits, the second request blocks behind that writer, which
// in turn waits for the first hold to end.
class WriterPreferringMutex {
public:
    WriterPreferringMutex() = default;
    WriterPreferringMutex(const WriterPreferringMutex&) = delete;
    WriterPreferringMutex& operator=(const WriterPreferringMutex&) = delete;

    void lock();
    bool try_lock();
    void unlock();

    void lock_shared();
    bool try_lock_shared();
    void unlock_shared();

private:
    std::mutex mutex_;
    std::condition_variable readersMayEnter_;
    std::condition_variable writerMayEnter_;
    int readers_ = 0;
    int waitingWriters_ = 0;
    bool writing_ = false;
};

}  // namespace zarn
