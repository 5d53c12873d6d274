/*
 * Implements the emitter record: its position and parameters sit behind one mutex, readers get
 * copies, and Generate hands this generator to a new source.
 */
#include "zarn/render/particle/generator.h"

#include "zarn/dlog/dlog.h"
#include "zarn/render/particle/source.h"

namespace zarn::render::particle {

const intrange::RangePtr& Inf() {
    // Built once on first use and shared, so IsInf can recognise it by its type.
    static const intrange::RangePtr inf = intrange::NewInfinite();
    return inf;
}

bool IsInf(const intrange::RangePtr& r) { return dynamic_cast<const intrange::Infinite*>(r.get()) != nullptr; }

std::pair<double, double> BaseGenerator::GetPos() const { return Vec().GetPos(); }

void BaseGenerator::SetPos(double x, double y) const { Vec().SetPos(x, y); }

void BaseGenerator::ShiftX(double dx) const {
    const physics::Vector v = Vec();
    // Vec copies the vector under the lock, but the copy shares the position cells, so this atomic
    // add moves the emitter itself.
    v.XCell()->fetch_add(dx);
}

void BaseGenerator::ShiftY(double dy) const {
    const physics::Vector v = Vec();
    v.YCell()->fetch_add(dy);
}

physics::Vector BaseGenerator::Vec() const {
    std::lock_guard lock(mutex_);
    return pos_;
}

void BaseGenerator::SetVec(physics::Vector v) {
    // A vector without cells is refused, and the emitter keeps its old position.
    if (!v.Valid()) {
        dlog::Error("particle emitter given a vector without cells; it stays where it is");
        return;
    }
    std::lock_guard lock(mutex_);
    pos_ = std::move(v);
}

BaseParams BaseGenerator::Params() const {
    std::lock_guard lock(mutex_);
    return params_;
}

// change runs while the lock is held, so it must not call back into this BaseGenerator.
void BaseGenerator::Edit(const std::function<void(BaseParams&)>& change) {
    std::lock_guard lock(mutex_);
    change(params_);
}

// shared_from_this requires this generator to be owned by a shared_ptr already, as the New...
// constructors arrange.
std::shared_ptr<Source> Generator::Generate(int stackLevel) { return NewSource(shared_from_this(), stackLevel); }

}  // namespace zarn::render::particle
