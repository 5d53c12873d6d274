#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zarn/event/cid.h"
#include "zarn/event/entity.h"
#include "zarn/physics/vector.h"
#include "zarn/render/layered.h"
#include "zarn/render/particle/blocks.h"
#include "zarn/render/particle/generator.h"
#include "zarn/rng/rng.h"

namespace zarn::render::particle {

// A running emitter: an entity bound to "EnterFrame" that every frame ages,
// moves and kills its particles and then emits new ones onto one draw-stack
// entry. After Stop it only ages until its last particle has died, then
// finishes: its end function runs, its entity slot is cleared and its block
// of identifiers goes back.
//
// A source has BlockSize slots and reuses the slots of dead particles before
// fresh ones, so a steady emitter stops growing once births and deaths
// balance; with every slot used it emits into freed slots only.
class Source final : public event::Entity {
public:
    // Use NewSource: a source does nothing until Init.
    Source(std::shared_ptr<Generator> g, int stackLevel);

    // Registers the source, takes its block of identifiers, binds its frame
    // handler and, when the generator has a Duration, schedules its Stop
    // (a scene end cancels that).
    event::CID Init() override;

    // From the next frame on: no more emission, the particles live out their
    // lives, then the source finishes. Stopping twice is harmless.
    void Stop();

    std::shared_ptr<Generator> GetGenerator() const { return generator_; }
    event::CID GetCID() const { return cid_; }
    int PIDBlock() const { return pIDBlock_; }
    int StackLevel() const { return stackLevel_; }
    // Slots used so far; the next fresh slot.
    int NextPID() const { return nextPID_.load(); }
    // The particle in slot i; nothing for a slot never used.
    std::shared_ptr<Particle> Slot(int i) const;

    // While paused the frame handlers do nothing.
    void SetPaused(bool paused) { paused_.store(paused); }
    bool Paused() const { return paused_.load(); }
    // Run once when the stopped source has no live particle left.
    void SetEndFunc(std::function<void()> fn);

    // The source's own layer; the source itself is never drawn.
    int GetLayer() const { return layered_.GetLayer(); }
    void SetLayer(int layer) { layered_.SetLayer(layer); }
    // The generator's layer rule at v.
    int Layer(const physics::Vector& v) const;

    void SetPos(double x, double y) { generator_->SetPos(x, y); }
    void ShiftX(double dx) { generator_->ShiftX(dx); }
    void ShiftY(double dy) { generator_->ShiftY(dy); }
    std::string String() const { return "ParticleSource"; }

private:
    // The two frame handlers: running, and clearing after Stop.
    int rotateParticles();
    int clearParticles();
    event::Bindable frameHandler(int (Source::*step)()) const;

    // Ages every used slot; true when a particle lived or died.
    bool cycleParticles(const BaseParams& params, Generator& g);
    void addParticles(const BaseParams& params, Generator& g);
    void emit(int slot, int pID, const BaseParams& params, Generator& g);
    void finish();
    rng::Source& random();

    const std::shared_ptr<Generator> generator_;
    const int stackLevel_;
    Layered layered_;
    std::atomic<bool> paused_{false};
    // Set by Stop. The emitting handler may still be bound after the stop
    // (its bind and the stop's rebind can land in one pass of the bus, binds
    // last), so it checks this and only clears from then on.
    std::atomic<bool> stopped_{false};

    // Set by Init before the frame handler is bound.
    std::weak_ptr<Source> self_;
    event::CID cid_;
    int pIDBlock_ = -1;
    std::unique_ptr<rng::Generator> ownRandom_;

    // Frames of one source never overlap; this keeps it so even when
    // someone triggers frames without waiting for the last.
    std::mutex stepMutex_;
    std::deque<int> recycled_;
    bool finished_ = false;

    // Hit rules look particles up from other tasks while a frame runs. The
    // slots grow as they are first used, up to BlockSize: most sources (a
    // status marker, a short burst) use a handful, and a source is made for
    // each of them.
    mutable std::mutex slotsMutex_;
    std::vector<std::shared_ptr<Particle>> particles_;
    // Each slot's base record, kept beside it by emit: the frame reads it
    // without a walk through the particle's wrappers. Only the frame task
    // (under stepMutex_) reads or writes these.
    std::vector<BaseParticle*> bases_;
    std::atomic<int> nextPID_{0};

    mutable std::mutex endMutex_;
    std::function<void()> endFunc_;
};

// A started source for g on draw-stack entry stackLevel; nothing without g.
std::shared_ptr<Source> NewSource(std::shared_ptr<Generator> g, int stackLevel);

}  // namespace zarn::render::particle
