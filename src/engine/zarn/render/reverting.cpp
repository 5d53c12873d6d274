/*
 * Keeps a stack of modified copies over an untouched base renderable and hands drawing and
 * placement to the top one. Modify and ModifyTop build each new version by copying the shown
 * version and applying modifications outside mutex_, then store it under a short lock. Revert pops
 * versions and carries the position across. run_ marks the slot ModifyTop may overwrite, and
 * Revert clears it once that slot is gone.
 */
#include "zarn/render/reverting.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/render/empty.h"

namespace zarn::render {

Reverting::Reverting(std::shared_ptr<Modifiable> base) {
    if (!base) {
        dlog::Error("Reverting made without a base renderable; showing nothing");
        base = EmptyRenderable();
    }
    // The base sits at index 0, which is why run_ can use 0 to mean no run.
    rs_.push_back(std::move(base));
}

Reverting::Reverting(std::vector<std::shared_ptr<Modifiable>> history, std::size_t run)
    : rs_(std::move(history)), run_(run) {}

std::shared_ptr<Modifiable> Reverting::Current() const {
    std::lock_guard lock(mutex_);
    return rs_.back();
}

std::shared_ptr<Modifiable> Reverting::Base() const {
    std::lock_guard lock(mutex_);
    return rs_.front();
}

std::size_t Reverting::HistoryLen() const {
    std::lock_guard lock(mutex_);
    return rs_.size();
}

std::shared_ptr<Modifiable> Reverting::ModifiedCurrent(const std::vector<Modification>& mods) const {
    // Copy and modify outside mutex_: the draw task keeps painting the
    // current version meanwhile.
    auto next = Current()->Copy();
    next->Modify(mods);
    return next;
}

Reverting& Reverting::Modify(const std::vector<Modification>& mods) {
    std::lock_guard edit(edit_);
    auto next = ModifiedCurrent(mods);
    std::lock_guard lock(mutex_);
    rs_.push_back(std::move(next));
    return *this;
}

Reverting& Reverting::ModifyTop(const std::vector<Modification>& mods) {
    std::lock_guard edit(edit_);
    auto next = ModifiedCurrent(mods);
    // Declared before the lock so the replaced version, which may hold a
    // large picture, is freed after mutex_ is let go.
    std::shared_ptr<Modifiable> replaced;
    std::lock_guard lock(mutex_);
    // Trace over a plain base: the first call finds run_ 0 and pushes, giving two versions with
    // run_ 1. The next call sees run_ 1 equal to the top index and swaps the top. After a Modify
    // the top index is 2, so a step pushes again and run_ becomes 3.
    if (run_ != 0 && run_ == rs_.size() - 1) {
        replaced = std::exchange(rs_.back(), std::move(next));
    } else {
        rs_.push_back(std::move(next));
        run_ = rs_.size() - 1;
    }
    return *this;
}

void Reverting::Revert(int n) {
    if (n < 0) return;
    std::lock_guard edit(edit_);
    // The position is read from the old top before popping so that the revealed version takes it
    // over; versions lower down keep whatever position they last had.
    auto old = Current();
    const double x = old->GetX();
    const double y = old->GetY();
    std::shared_ptr<Modifiable> top;
    {
        std::lock_guard lock(mutex_);
        // Clamped so the base survives: with three versions and n of 5, drop is 2 and one version
        // is left. A run_ of 1 is then past the end and is reset to 0.
        const std::size_t drop = std::min(static_cast<std::size_t>(n), rs_.size() - 1);
        rs_.resize(rs_.size() - drop);
        if (run_ >= rs_.size()) run_ = 0;
        top = rs_.back();
    }
    top->SetPos(x, y);
}

// INT_MAX is clamped in Revert to all but the base.
void Reverting::RevertAll() { Revert(std::numeric_limits<int>::max()); }

std::shared_ptr<Modifiable> Reverting::Copy() const {
    std::vector<std::shared_ptr<Modifiable>> history;
    std::size_t run = 0;
    {
        std::lock_guard lock(mutex_);
        history = rs_;
        run = run_;
    }
    // Each version is deep-copied outside mutex_. run_ carries over, so the copy's ModifyTop keeps
    // replacing the same slot.
    for (auto& r : history) r = r->Copy();
    return std::shared_ptr<Reverting>(new Reverting(std::move(history), run));
}

bool Reverting::IsInterruptable() const { return InterruptableOf(Base().get()); }

bool Reverting::IsStatic() const { return StaticOf(Base().get()); }

void Reverting::Pause() {
    PauseIfPlayable(Current().get());
    PauseIfPlayable(Base().get());
}

void Reverting::Unpause() {
    UnpauseIfPlayable(Current().get());
    UnpauseIfPlayable(Base().get());
}

std::shared_ptr<Reverting> NewReverting(std::shared_ptr<Modifiable> base) {
    return std::make_shared<Reverting>(std::move(base));
}

}  // namespace zarn::render
