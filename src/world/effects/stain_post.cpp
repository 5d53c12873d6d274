#include "effects/stain_post.h"

#include <algorithm>
#include <any>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "zarn/event/bus.h"
#include "zarn/event/options.h"
#include "zarn/go.h"

namespace effects {

namespace {

namespace event = zarn::event;

class StainPost {
public:
    void Raise(int pID, const class_::StainPayload& stain) {
        std::shared_ptr<event::Bus> bus = event::ThisBus();
        std::lock_guard lock(mutex_);
        hookLocked(*bus);
        if (!queued_) queued_.emplace();
        if (openFrames_ > 0) {
            inFrame_.push_back({pID, Ready{std::move(bus), stain}});
            return;
        }
        ready_.push_back({std::move(bus), stain});
        startLocked();
    }

private:
    struct Ready {
        std::shared_ptr<event::Bus> bus;
        class_::StainPayload stain;
    };
    struct Waiting {
        int pID;
        Ready ready;
    };

    void open() {
        std::lock_guard lock(mutex_);
        ++openFrames_;
    }

    // Also when another frame is still open (frames triggered without
    // waiting for the last): nothing waits longer than the frame it was
    // raised in.
    void close() {
        std::lock_guard lock(mutex_);
        if (openFrames_ > 0) --openFrames_;
        if (inFrame_.empty()) return;
        // Sources end their particles on whichever task runs their frame;
        // particle order makes the order of a frame's stains independent of
        // that.
        std::stable_sort(inFrame_.begin(), inFrame_.end(),
                         [](const Waiting& a, const Waiting& b) { return a.pID < b.pID; });
        for (Waiting& w : inFrame_) ready_.push_back(std::move(w.ready));
        inFrame_.clear();
        startLocked();
    }

    // The hooks that mark a frame, bound once on each bus.
    void hookLocked(event::Bus& bus) {
        if (hooked_.lock().get() == &bus) return;
        hooked_ = bus.weak_from_this();
        const auto at = [](int priority) {
            return event::BindingOption{{"EnterFrame", event::CID{}}, priority};
        };
        bus.BindPriority(
            [this](event::CID, const std::any&) {
                open();
                return event::KeepBinding;
            },
            at(event::MaxPriority));
        bus.BindPriority(
            [this](event::CID, const std::any&) {
                close();
                return event::KeepBinding;
            },
            at(event::MinPriority));
    }

    // One task delivers, so stains go out in the order they were released
    // and never more than one task is busy with them. It is started once
    // and then waits for work: a task started anew for every frame's batch
    // would take a pool worker each frame and move the next frame's
    // dispatch onto another worker, away from the caches the particles are
    // in.
    void startLocked() {
        if (ready_.empty()) return;
        if (!delivering_) {
            delivering_ = true;
            zarn::go([this] { deliver(); });
        }
        readySaid_.notify_one();
    }

    [[noreturn]] void deliver() {
        std::vector<Ready> batch;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                if (ready_.empty() && inFrame_.empty()) queued_.reset();
                readySaid_.wait(lock, [this] { return !ready_.empty(); });
                batch.swap(ready_);
            }
            // Exactly what a trigger's own task would do for each stain.
            for (const Ready& r : batch) r.bus->TriggerHere("ParticleStop", std::any(r.stain));
            batch.clear();
        }
    }

    std::mutex mutex_;
    std::condition_variable readySaid_;
    std::weak_ptr<event::Bus> hooked_;
    int openFrames_ = 0;
    std::vector<Waiting> inFrame_;
    std::vector<Ready> ready_;
    bool delivering_ = false;  // the delivering task has been started
    // Held from the first stain queued until the last one queued has been
    // delivered: whoever waits for the bus to be quiet (a test's frame
    // step) then finds every stain of the frame already handled.
    std::optional<event::PendingDispatch> queued_;
};

// Never destroyed: detached tasks may still end particles while the process
// ends.
StainPost& Post() {
    static auto* post = new StainPost;
    return *post;
}

}  // namespace

void RaiseStain(int pID, const class_::StainPayload& stain) { Post().Raise(pID, stain); }

}  // namespace effects
