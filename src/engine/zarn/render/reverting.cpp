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
    rs_.push_back(std::move(base));
}

Reverting::Reverting(std::vector<std::shared_ptr<Modifiable>> history) : rs_(std::move(history)) {}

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

Reverting& Reverting::Modify(const std::vector<Modification>& mods) {
    // Copy and modify outside the lock: the draw task keeps painting the
    // current version meanwhile.
    auto next = Current()->Copy();
    next->Modify(mods);
    std::lock_guard lock(mutex_);
    rs_.push_back(std::move(next));
    return *this;
}

void Reverting::Revert(int n) {
    if (n < 0) return;
    auto old = Current();
    const double x = old->GetX();
    const double y = old->GetY();
    std::shared_ptr<Modifiable> top;
    {
        std::lock_guard lock(mutex_);
        const std::size_t drop = std::min(static_cast<std::size_t>(n), rs_.size() - 1);
        rs_.resize(rs_.size() - drop);
        top = rs_.back();
    }
    top->SetPos(x, y);
}

void Reverting::RevertAll() { Revert(std::numeric_limits<int>::max()); }

std::shared_ptr<Modifiable> Reverting::Copy() const {
    std::vector<std::shared_ptr<Modifiable>> history;
    {
        std::lock_guard lock(mutex_);
        history = rs_;
    }
    for (auto& r : history) r = r->Copy();
    return std::shared_ptr<Reverting>(new Reverting(std::move(history)));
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
