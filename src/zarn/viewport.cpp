/*
 * Handles the view position and requests to move it. SetScreen keeps at most one pending request
 * in a process-wide mailbox, tagged with the scene epoch, and each call overwrites the last.
 * takeViewportRequest empties the mailbox and returns the point only while that epoch still holds.
 * updateScreen stores into ViewPos and raises ViewportUpdate, and moveViewportBinding shifts
 * ViewPos by the arrow keys.
 */
#include "zarn/viewport.h"

#include <mutex>
#include <vector>

#include "zarn/dlog/dlog.h"
#include "zarn/epoch.h"
#include "zarn/keys.h"

namespace zarn {

std::atomic<bool> viewportLocked{true};

namespace {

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

Mailbox& TheMailbox() {
    // Allocated and never freed, so the mailbox can still be used while static objects are
    // destroyed at exit.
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
        taken.swap(box.waiting);
    }
    // A request made in an ended scene, say at epoch 3 when SceneEpoch() is now 4, is dropped, and
    // the mailbox has already been emptied.
    if (!taken || taken->epoch != SceneEpoch()) return std::nullopt;
    return taken->at;
}

void updateScreen(int x, int y) {
    dlog::Verb("Set ViewXY to", x, y);
    ViewPos.store(IntPoint{x, y});
    eb()->Trigger("ViewportUpdate", std::vector<double>{static_cast<double>(x), static_cast<double>(y)});
    dlog::Verb("ViewX, Y:", x, y);
}

event::Bindable moveViewportBinding(int speed) {
    return [speed](event::CID, const std::any&) {
        if (viewportLocked.load()) return event::UnbindHandler;
        // Opposite arrows cancel: with both held, dx = speed * (1 - 1) = 0.
        const int dx = speed * (static_cast<int>(IsDown("RightArrow")) - static_cast<int>(IsDown("LeftArrow")));
        const int dy = speed * (static_cast<int>(IsDown("DownArrow")) - static_cast<int>(IsDown("UpArrow")));
        IntPoint pos = ViewPos.load();
        // On failure, pos is reloaded and the delta is applied again, so a store made between the
        // load and the exchange is kept and then moved.
        while (!ViewPos.compare_exchange_weak(pos, IntPoint{pos.X + dx, pos.Y + dy})) {
        }
        return event::KeepBinding;
    };
}

}  // namespace zarn
