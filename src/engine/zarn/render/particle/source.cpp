/*
 * Runs a particle emitter as an event entity. Init registers it, takes a block of identifiers and
 * binds rotateParticles to "EnterFrame". Each frame, cycleParticles ages, moves and retires live
 * particles, then addParticles emits new ones, into recycled slots first and then into fresh ones
 * up to BlockSize. Stop rebinds the entity to clearParticles, which only ages particles until a
 * frame sees none live or die; finish then runs the end function, forgets the entity and frees the
 * block. stepMutex_ keeps frame work in one task at a time, slotsMutex_ guards slots that Slot
 * reads from other tasks, and every random draw goes through random().
 */
#include "zarn/render/particle/source.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/particle/base_particle.h"
#include "zarn/render/particle/spread.h"
#include "zarn/timing/timing.h"

namespace zarn::render::particle {

namespace {

constexpr double kPi = 3.141592653589793;
// A polled Rotation is scaled by this and the result taken as degrees, so a
// Rotation of 10 turns a velocity by about 0.17 degrees a frame. Scaling each
// poll (not the range) keeps a generator that starts several sources from
// shrinking its rotation every time.
constexpr double kRotationScale = 0.017453292519943295;
// A decayed speed below this stops on its axis.
constexpr double kDecayStop = 0.2;

// Without a LayerFunc every particle sits on layer 1.
int LayerAt(const BaseParams& params, const physics::Vector& v) {
    return params.LayerFunc ? params.LayerFunc(v) : 1;
}

// Scales each velocity axis in place; a factor of 0 leaves that axis untouched rather than zeroing
// it, and a result under kDecayStop in magnitude snaps to 0, e.g. 0.3 * 0.5 = 0.15 becomes 0.
void Decay(const physics::Vector& vel, const physics::Vector& decay) {
    const auto axis = [](const physics::Cell& cell, double factor) {
        if (factor == 0) return;
        const double v = cell->load() * factor;
        cell->store(std::abs(v) < kDecayStop ? 0 : v);
    };
    axis(vel.XCell(), decay.X());
    axis(vel.YCell(), decay.Y());
}

// Particles per frame: the poll truncated toward zero, none when negative.
int Count(double polled) {
    // The negated test also sends NaN to 0: 2.7 gives 2, 0.9 gives 0, and values at or past
    // INT_MAX saturate instead of overflowing the cast.
    if (!(polled >= 1)) return 0;
    return polled >= INT_MAX ? INT_MAX : static_cast<int>(polled);
}

}  // namespace

Source::Source(std::shared_ptr<Generator> g, int stackLevel) : generator_(std::move(g)), stackLevel_(stackLevel) {}

event::CID Source::Init() {
    // cid_ stays global until Register, so a non-global one means Init already ran; the existing
    // id comes back without a second binding.
    if (!cid_.IsGlobal()) {
        dlog::Warn("particle source", cid_, "started twice");
        return cid_;
    }
    // Handlers and the stop timer capture this weak pointer, so they never keep the source alive.
    self_ = std::static_pointer_cast<Source>(weak_from_this().lock());
    const BaseParams params = generator_->GetBaseGenerator().Params();
    if (params.Seed) ownRandom_ = std::make_unique<rng::Generator>(*params.Seed);
    // Polled before the frame handler exists, so that the source's random
    // numbers are only ever drawn by one task at a time.
    std::optional<int> duration;
    // An infinite Duration gets no scheduled stop; a finite one is polled once, in milliseconds.
    if (params.Duration && !IsInf(params.Duration)) duration = params.Duration->Poll(random());

    cid_ = Register();
    pIDBlock_ = TakeBlock(cid_);
    cid_.Bind(frameHandler(&Source::rotateParticles), "EnterFrame");
    if (duration) {
        // If the source is gone when the timer fires, nothing happens.
        timing::GoAfter(std::chrono::milliseconds(*duration), [self = self_] {
            if (auto s = self.lock()) s->Stop();
        });
    }
    return cid_;
}

void Source::Stop() {
    // Before Init nothing is bound, so there is nothing to stop.
    if (cid_.IsGlobal()) return;
    stopped_.store(true);
    // Every binding is swapped for the clearing handler, so emission ends from the next frame.
    cid_.UnbindAllAndRebind({frameHandler(&Source::clearParticles)}, {"EnterFrame"});
}

std::shared_ptr<Particle> Source::Slot(int i) const {
    std::lock_guard lock(slotsMutex_);
    // Negative or never-grown indexes give null; the lock matters because emit may be growing the
    // vectors meanwhile.
    if (i < 0 || i >= static_cast<int>(particles_.size())) return nullptr;
    return particles_[static_cast<std::size_t>(i)];
}

void Source::SetEndFunc(std::function<void()> fn) {
    std::lock_guard lock(endMutex_);
    endFunc_ = std::move(fn);
}

int Source::Layer(const physics::Vector& v) const { return LayerAt(generator_->GetBaseGenerator().Params(), v); }

event::Bindable Source::frameHandler(int (Source::*step)()) const {
    return [self = self_, step](event::CID, const std::any&) {
        const std::shared_ptr<Source> s = self.lock();
        // Once the source is destroyed the handler unbinds itself.
        if (!s) return event::UnbindCaller;
        return ((*s).*step)();
    };
}

int Source::rotateParticles() {
    if (stopped_.load()) return clearParticles();
    std::lock_guard lock(stepMutex_);
    if (finished_ || paused_.load()) return event::KeepBinding;
    // Params are copied once so aging and emitting in this frame see the same values.
    const BaseParams params = generator_->GetBaseGenerator().Params();
    // Aging first lets slots freed this frame be reused at once, and new particles are not aged on
    // their birth frame.
    cycleParticles(params, *generator_);
    addParticles(params, *generator_);
    return event::KeepBinding;
}

int Source::clearParticles() {
    std::lock_guard lock(stepMutex_);
    if (finished_) return event::UnbindCaller;
    if (paused_.load()) return event::KeepBinding;
    if (cycleParticles(generator_->GetBaseGenerator().Params(), *generator_)) return event::KeepBinding;
    finish();
    return event::UnbindCaller;
}

bool Source::cycleParticles(const BaseParams& params, Generator& g) {
    bool any = false;
    // Slots at or past nextPID_ were never used; a used slot can still be null when emit made no
    // particle for it, hence the null check.
    const int used = nextPID_.load();
    // Slots are only written by emit, which runs under stepMutex_ as this
    // does, so this task reads them without slotsMutex_ and without copies.
    for (int i = 0; i < used; ++i) {
        const std::shared_ptr<Particle>& p = particles_[static_cast<std::size_t>(i)];
        if (!p) continue;
        BaseParticle& b = *bases_[static_cast<std::size_t>(i)];
        const double life = b.Life.load();
        // Life drops by 1 per frame, so LifeSpan counts frames; at 0 or below the particle is
        // retired below.
        if (life > 0) {
            b.Life.fetch_sub(1);
            if (params.Rotation) b.Vel.Rotate(params.Rotation->Poll(random()) * kRotationScale);
            Decay(b.Vel, params.SpeedDecay);
            b.Vel.Add(params.Gravity);
            // The position moves by the velocity, and the layer is taken at the new position.
            p->SetLayer(b.WithVec([&](const physics::Vector& pos) {
                pos.Add(b.Vel);
                return LayerAt(params, pos);
            }));
            p->Cycle(g);
            any = true;
        } else if (life != Dead) {
            p->UnDraw();
            if (params.EndFunc && life > Erased) params.EndFunc(p);
            b.Life.store(Dead);
            // pID is block * BlockSize + slot, so the remainder recovers the slot.
            recycled_.push_back(b.pID % BlockSize);
            any = true;
        }
    }
    return any;
}

void Source::addParticles(const BaseParams& params, Generator& g) {
    const int n = Count(params.NewPerFrame ? params.NewPerFrame->Poll(random()) : 0);
    const int waiting = static_cast<int>(recycled_.size());
    // With n = 5 and 2 slots waiting, both are reused and 3 fresh slots follow; with n = 1 one is
    // reused and one keeps waiting.
    const int reuse = std::min(n, waiting);
    for (int k = 0; k < reuse; ++k) {
        const int slot = recycled_[static_cast<std::size_t>(k)];
        emit(slot, pIDBlock_ * BlockSize + slot, params, g);
    }
    recycled_.erase(recycled_.begin(), recycled_.begin() + reuse);
    // When fresh slots run out at BlockSize, the rest of this frame's count is dropped.
    for (int fresh = n - waiting; fresh > 0 && nextPID_.load() < BlockSize; --fresh) {
        const int slot = nextPID_.load();
        emit(slot, pIDBlock_ * BlockSize + slot, params, g);
        // Stored after emit, so the slot counts as used even when no particle came of it.
        nextPID_.store(slot + 1);
    }
}

void Source::emit(int slot, int pID, const BaseParams& params, Generator& g) {
    const auto at = static_cast<std::size_t>(slot);
    // Fresh slots are taken in order, so at equals the current size here.
    if (at >= particles_.size()) {
        // A fresh slot; it stays empty if no particle comes of it.
        std::lock_guard lock(slotsMutex_);
        particles_.resize(at + 1);
        bases_.resize(at + 1);
    }
    rng::Source& r = random();
    // The polling order is fixed, so one seed gives one spray.
    const double angle = params.Angle->Poll(r);
    const double speed = params.Speed->Poll(r);
    const double life = params.LifeSpan->Poll(r);
    const physics::Vector emitter = g.GetBaseGenerator().Vec();
    const double x = emitter.X() + floatFromSpread(params.Spread.X(), r);
    const double y = emitter.Y() + floatFromSpread(params.Spread.Y(), r);
    // Degrees to radians; the negated components send angle 0 toward -x and 90 toward -y.
    const double a = angle * kPi / 180;
    auto [pos, vel] = physics::NewVectorPair(x, y, -std::cos(a) * speed, -std::sin(a) * speed);
    auto base = std::make_shared<BaseParticle>(self_, pID, std::move(pos), std::move(vel), life);
    std::shared_ptr<Particle> p = g.GenerateParticle(base, r);
    // The slot stays null and is skipped by later frames.
    if (!p) {
        dlog::Error("particle generator made no particle for slot", slot);
        return;
    }
    {
        std::lock_guard lock(slotsMutex_);
        particles_[at] = p;
    }
    // The base record the particle reports is stored, which need not be the base passed to the
    // generator.
    bases_[at] = &p->GetBaseParticle();
    p->SetLayer(LayerAt(params, base->Vec()));
    (void)render::Draw(std::move(p), stackLevel_);
}

void Source::finish() {
    // Set first so any later frame on this source unbinds at once.
    finished_ = true;
    std::function<void()> end;
    {
        std::lock_guard lock(endMutex_);
        // Copied under the lock and called outside it, so the end function may call SetEndFunc
        // without deadlock.
        end = endFunc_;
    }
    if (end) end();
    event::ForgetEntity(cid_);
    FreeBlock(pIDBlock_);
}

rng::Source& Source::random() { return ownRandom_ ? static_cast<rng::Source&>(*ownRandom_) : rng::Shared(); }

std::shared_ptr<Source> NewSource(std::shared_ptr<Generator> g, int stackLevel) {
    if (!g) {
        dlog::Error("particle source needs a generator");
        return nullptr;
    }
    auto source = std::make_shared<Source>(std::move(g), stackLevel);
    source->Init();
    return source;
}

}  // namespace zarn::render::particle
