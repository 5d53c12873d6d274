#include "zarn/audio/channel.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "zarn/audio/audio.h"
#include "zarn/dlog/dlog.h"
#include "zarn/go.h"
#include "zarn/rng/rng.h"
#include "zarn/timing/timer.h"

namespace zarn::audio {
namespace {

struct Pending {
    int index = 0;
    bool positional = false;
    double x = 0;
    double y = 0;
};

}  // namespace

struct WavChannel::Core {
    explicit Core(bool isDropping) : dropping(isDropping) {}

    const bool dropping;
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    // False from taking a signal until the pause after its sound ends: a
    // dropping channel refuses signals then, and the player takes none.
    // Starts true: a new channel is ready.
    bool ready = true;
    std::optional<Pending> slot;
    std::uint64_t put = 0;
    std::uint64_t taken = 0;

    void Close() {
        {
            std::lock_guard lock(mutex);
            closed = true;
        }
        changed.notify_all();
    }

    void EndPause() {
        {
            std::lock_guard lock(mutex);
            ready = true;
        }
        changed.notify_all();
    }
};

struct WavChannel::Handle {
    explicit Handle(std::shared_ptr<Core> c) : core(std::move(c)) {}
    ~Handle() { core->Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    std::shared_ptr<Core> core;
};

bool WavChannel::Send(const ChannelSignal& signal) const {
    if (!handle_) return false;
    auto [positional, x, y] = signal.GetPos();
    Pending pending{signal.GetIndex(), positional, x, y};
    // Held for the whole call: a Close may let the player drop its share.
    std::shared_ptr<Core> core = handle_->core;
    Core& c = *core;
    std::unique_lock lock(c.mutex);
    if (c.dropping) {
        // A signal already waiting for the player counts as busy too.
        if (c.closed || !c.ready || c.slot) return false;
        c.slot = pending;
        c.changed.notify_all();
        return true;
    }
    c.changed.wait(lock, [&] { return c.closed || !c.slot; });
    if (c.closed) return false;
    c.slot = pending;
    const std::uint64_t ticket = ++c.put;
    c.changed.notify_all();
    c.changed.wait(lock, [&] { return c.closed || c.taken >= ticket; });
    return c.taken >= ticket;
}

bool WavChannel::Dropping() const { return handle_ && handle_->core->dropping; }

void WavChannel::Close() const {
    if (handle_) handle_->core->Close();
}

namespace {

// Runs until the channel's last handle goes.
void RunPlayer(const std::shared_ptr<WavChannel::Core>& core, std::vector<Audio>& sounds,
               const intrange::RangePtr& delay, rng::Generator& pauses) {
    WavChannel::Core& c = *core;
    for (;;) {
        Pending p;
        {
            std::unique_lock lock(c.mutex);
            c.changed.wait(lock, [&] { return c.closed || (c.slot && c.ready); });
            if (c.closed) return;
            p = *c.slot;
            c.slot.reset();
            c.ready = false;
            ++c.taken;
        }
        c.changed.notify_all();

        int pauseMs = 0;
        if (p.index < 0 || static_cast<std::size_t>(p.index) >= sounds.size()) {
            dlog::Error("Channel signal index", p.index, "out of range, sounds:", sounds.size());
        } else {
            Audio& sound = sounds[static_cast<std::size_t>(p.index)];
            if (p.positional) {
                sound.X = physics::NewCell(p.x);
                sound.Y = physics::NewCell(p.y);
            }
            if (auto st = sound.Play(); !st) dlog::Error("Channel play:", st.error());
            pauseMs = delay ? delay->Poll(pauses) : 0;
        }

        if (pauseMs > 0) {
            // The timer ends the pause, so the player never waits on time.
            timing::Schedule(std::chrono::milliseconds(pauseMs), [weak = std::weak_ptr(core)] {
                if (const auto ended = weak.lock()) ended->EndPause();
            }, std::nullopt);
        } else {
            c.EndPause();
        }
    }
}

}  // namespace

WavChannel StartWavChannel(std::vector<Audio> sounds, intrange::RangePtr delay, bool dropping) {
    auto core = std::make_shared<WavChannel::Core>(dropping);
    // The pauses come from the channel's own generator: a sound played
    // while a level is made would otherwise move the shared source under
    // whatever else draws from it.
    go([core, sounds = std::move(sounds), delay = std::move(delay),
        pauses = rng::Generator(rng::Shared().Uint64())]() mutable { RunPlayer(core, sounds, delay, pauses); });
    return WavChannel(std::make_shared<WavChannel::Handle>(std::move(core)));
}

}  // namespace zarn::audio
