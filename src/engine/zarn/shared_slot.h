#pragma once

#include <memory>
#include <mutex>
#include <utility>

// A shared pointer that one task replaces whole while others read it: a
// reader gets the old value or the new one, never a mix, and keeps what it
// read alive. A plain lock rather than std::atomic<std::shared_ptr>, whose
// lock bits ThreadSanitizer cannot see.
//
//   SharedSlot<const Level> level;
//   level.Store(std::make_shared<const Level>(made));
//   auto now = level.Load();
namespace zarn {

template <class T>
class SharedSlot {
public:
    SharedSlot() = default;
    explicit SharedSlot(std::shared_ptr<T> value) : value_(std::move(value)) {}
    SharedSlot(const SharedSlot&) = delete;
    SharedSlot& operator=(const SharedSlot&) = delete;

    std::shared_ptr<T> Load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }

    // The old value is released outside the lock.
    void Store(std::shared_ptr<T> value) {
        {
            std::lock_guard lock(mutex_);
            value_.swap(value);
        }
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};

}  // namespace zarn
