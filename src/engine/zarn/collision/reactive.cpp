#include "zarn/collision/reactive.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <memory_resource>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/go.h"

namespace zarn::collision {

namespace {

// The answer of one CallOnHits: whoever reports last sets it.
struct Reports {
    explicit Reports(std::size_t expected) : left(expected) {}

    void Report(bool ran) {
        if (ran) any.store(true);
        if (left.fetch_sub(1) == 1) answer.set_value(any.load());
    }

    std::atomic<std::size_t> left;
    std::atomic<bool> any{false};
    std::promise<bool> answer;
};

// Reports even when the handler throws (the task runner logs the throw),
// so that the caller's wait always ends.
class ReportOnExit {
public:
    explicit ReportOnExit(std::shared_ptr<Reports> reports) : reports_(std::move(reports)) {}
    ReportOnExit(const ReportOnExit&) = delete;
    ReportOnExit& operator=(const ReportOnExit&) = delete;
    ~ReportOnExit() { reports_->Report(ran); }

    bool ran = false;

private:
    std::shared_ptr<Reports> reports_;
};

// Hits a search's list has room for before it grows.
constexpr std::size_t kHitsInPlace = 8;

// Room on the caller's stack for the list of one search. Every colliding
// particle searches every frame, and one that touches a handled space (a
// wall, a floor with a rule) would otherwise make and drop a list on the
// heap each time; only a search with more hits than fit here goes there.
class HitListMemory {
public:
    std::pmr::memory_resource* get() { return &resource_; }

private:
    // The size of one entry of the list: a hit and its handler.
    static constexpr std::size_t kHitSize = sizeof(std::pair<Space, std::shared_ptr<const OnHit>>);

    alignas(std::max_align_t) std::array<std::byte, kHitsInPlace * kHitSize> buffer_;
    std::pmr::monotonic_buffer_resource resource_{buffer_.data(), buffer_.size()};
};

// Labels with a bit of their own in the handled mask.
bool IsSmall(Label l) { return l >= 0 && l < 64; }

}  // namespace

ReactiveSpace::ReactiveSpace() : handlers_(std::make_shared<Handlers>()) {}

ReactiveSpace::ReactiveSpace(Space s) : Space(std::move(s)), handlers_(std::make_shared<Handlers>()) {}

void ReactiveSpace::AddOnHit(Label l, OnHit fn) const {
    std::lock_guard lock(handlers_->mutex);
    const bool handled = static_cast<bool>(fn);
    handlers_->onHits[l] = handled ? std::make_shared<const OnHit>(std::move(fn)) : nullptr;
    if (IsSmall(l)) {
        const std::uint64_t bit = std::uint64_t{1} << l;
        handlers_->handledSmall = handled ? handlers_->handledSmall | bit : handlers_->handledSmall & ~bit;
    }
}

ReactiveSpace ReactiveSpace::OnSpace(Space s) const { return ReactiveSpace(std::move(s), handlers_); }

ReactiveSpace::ReactiveSpace(Space s, std::shared_ptr<Handlers> handlers)
    : Space(std::move(s)), handlers_(std::move(handlers)) {}

ReactiveSpace::HandledHits ReactiveSpace::handledHits(const rtree::Rect& box,
                                                     std::pmr::memory_resource* memory) const {
    // Only hits with a handler get a task: a particle crossing a floor of
    // unhandled spaces costs a search, not a task per space per frame. The
    // search visits the tree in place, so such a particle makes no handle
    // and no list either. The handler lock is taken before the tree's and
    // never the other way round.
    HandledHits handled(memory);
    if (!*this) return handled;
    std::shared_lock lock(handlers_->mutex);
    const auto& onHits = handlers_->onHits;
    if (onHits.empty()) return handled;
    handled.reserve(kHitsInPlace);
    const std::uint64_t handledSmall = handlers_->handledSmall;
    Tree().Visit(box, [&](const Index::Found& f) {
        const Label l = f.Data().label.load();
        if (IsSmall(l) && (handledSmall >> l & 1) == 0) return true;
        const auto it = onHits.find(l);
        if (it != onHits.end() && it->second) handled.emplace_back(f.Keep(), it->second);
        return true;
    });
    return handled;
}

std::future<bool> ReactiveSpace::run(HandledHits handled) const {
    auto reports = std::make_shared<Reports>(handled.size());
    std::future<bool> answer = reports->answer.get_future();
    if (handled.empty()) {
        reports->answer.set_value(false);
        return answer;
    }
    for (auto& [hit, fn] : handled) {
        go([self = *this, hit, fn = std::move(fn), reports] {
            ReportOnExit report(reports);
            (*fn)(self, hit);
            report.ran = true;
        });
    }
    return answer;
}

std::future<bool> ReactiveSpace::CallOnHits() const {
    // The tasks take copies of their hit and handler, not the list.
    HitListMemory memory;
    return run(handledHits(Bounds(), memory.get()));
}

bool ReactiveSpace::CallOnHitsAndWait() const {
    HitListMemory memory;
    return callAndWait(handledHits(Bounds(), memory.get()));
}

bool ReactiveSpace::MoveToAndCallOnHits(double x, double y) const {
    if (!*this) return false;
    HitListMemory memory;
    return callAndWait(handledHits(Data()->MoveTo(x, y), memory.get()));
}

bool ReactiveSpace::callAndWait(const HandledHits& handled) const {
    bool ran = false;
    for (const auto& [hit, fn] : handled) {
        try {
            (*fn)(*this, hit);
            ran = true;
        } catch (const std::exception& e) {
            dlog::Error("hit handler ended by exception:", e.what());
        } catch (...) {
            dlog::Error("hit handler ended by unknown exception");
        }
    }
    return ran;
}

ReactiveSpace NewReactiveSpace(Space s) { return ReactiveSpace(std::move(s)); }

OnHit OnIDs(std::function<void(event::CID own, event::CID hit)> fn) {
    return [fn = std::move(fn)](const Space& own, const Space& hit) { fn(own.GetCID(), hit.GetCID()); };
}

}  // namespace zarn::collision
