/*
 * Moves the viewport in two ways. SetScreen leaves a request, stamped with the current scene
 * epoch, in a one-slot mailbox, and the draw task takes it with takeViewportRequest and moves the
 * viewport. The arrow-key binding instead changes ViewPos directly each frame. A newer SetScreen
 * replaces an older request that has not been taken yet.
 */
#include "zarn/viewport.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

#include "zarn/dlog/dlog.h"
#include "zarn/epoch.h"
#include "zarn/keys.h"

namespace zarn {

std::atomic<bool> viewportLocked{true};

namespace {

// The epoch lets a request made in one scene be thrown away if it is taken in another.
struct Request {
    IntPoint at;
    Epoch epoch = 0;
};

// A mailbox rather than a hand-over: the caller may be a frame handler at a
// scene's end, while the draw task is parked and takes nothing.
struct Mailbox {
    std::mutex mutex;
    std::optional<Request> waiting;
};

// Never destroyed: it stays valid however late a task reaches it.
Mailbox& TheMailbox() {
    static auto* box = new Mailbox;
    return *box;
}

}  // namespace

void SetScreen(int x, int y) {
    dlog::Verb("Requesting ViewPoint", x, y);
    auto& box = TheMailbox();
    std::lock_guard lock(box.mutex);
    box.waiting = Request{{x, y}, SceneEpoch()};
}

std::optional<IntPoint> takeViewportRequest() {
    auto& box = TheMailbox();
    std::optional<Request> taken;
    {
        std::lock_guard lock(box.mutex);
        // The swap empties the mailbox under the lock, so each request is taken at most once; the
        // epoch is checked after the lock is released.
        taken.swap(box.waiting);
    }
    // A stale request has still been removed, so it cannot surface in a later scene.
    if (!taken || taken->epoch != SceneEpoch()) return std::nullopt;
    return taken->at;
}

void updateScreen(int x, int y) {
    dlog::Verb("Set ViewXY to", x, y);
    ViewPos.store(IntPoint{x, y});
    eb()->Trigger("ViewportUpdate", std::vector<double>{static_cast<double>(x), static_cast<double>(y)});
    dlog::Verb("ViewX, Y:", x, y);
}

namespace {

// The sum is formed in 64 bits, so it cannot overflow first. For example, X = INT_MAX - 10 and dx
// = 16384 give INT_MAX.
int Saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

event::Bindable moveViewportBinding(std::int64_t speed) {
    const std::int64_t bounded = std::clamp(speed, -kMaxViewportSpeed, kMaxViewportSpeed);
    if (bounded != speed) dlog::Warn("viewport speed", speed, "cut to", bounded);
    return [speed = bounded](event::CID, const std::any&) {
        if (viewportLocked.load()) return event::UnbindHandler;
        // Each IsDown counts as 0 or 1, so the factor is -1, 0 or 1, and holding both arrows
        // cancels out.
        const std::int64_t dx = speed * (std::int64_t{IsDown("RightArrow")} - std::int64_t{IsDown("LeftArrow")});
        const std::int64_t dy = speed * (std::int64_t{IsDown("DownArrow")} - std::int64_t{IsDown("UpArrow")});
        IntPoint pos = ViewPos.load();
        // On failure compare_exchange_weak reloads pos, so the step is added to the latest
        // position and never overwrites a concurrent store with an older one.
        while (!ViewPos.compare_exchange_weak(pos, IntPoint{Saturate(pos.X + dx), Saturate(pos.Y + dy)})) {
        }
        return event::KeepBinding;
    };
}

}  // namespace zarn
