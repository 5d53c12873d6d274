#pragma once

#include <atomic>
#include <cstdint>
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
    // Readers inside in the low half, writers inside or in line in the high
    // half. A reader gets in with one exchange on this word while no writer
    // is in line, so readers on many tasks never queue behind each other.
    std::atomic<std::uint32_t> state_{0};
    // Lets one writer in at a time; the others wait on it in line.
    std::mutex writer_;
};

}  // namespace zarn
