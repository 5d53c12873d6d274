/*
 * Holds a fixed map of named states and the name of the one shown. Drawing, size, image and
 * playback queries go to that state, which is looked up by the current name on each call. Modify,
 * RevertAll and copies reach every state, whether it is shown or not. Set, CopyReplacing and
 * NewCompound check names against the map before changing or building anything.
 */
#include "zarn/render/compound.h"

#include <utility>

#include "zarn/render/reverting.h"

namespace zarn::render {

namespace {
Error UnknownState(const std::string& name) {
    return Error("Unknown renderable for string " + name + " on compound");
}
}  // namespace

Compound::Compound(physics::Vector v, int layer, States subRenderables, std::string current)
    : LayeredPoint(std::move(v), layer), subRenderables_(std::move(subRenderables)), curRenderable_(std::move(current)) {}

Status Compound::Set(const std::string& name) {
    // The map is const after construction, so the lookup needs no lock; only the name is guarded.
    if (!subRenderables_.contains(name)) return std::unexpected(UnknownState(name));
    std::lock_guard lock(curMutex_);
    curRenderable_ = name;
    return {};
}

std::string Compound::Get() const {
    std::lock_guard lock(curMutex_);
    return curRenderable_;
}

std::shared_ptr<Modifiable> Compound::Sub(const std::string& name) const {
    auto it = subRenderables_.find(name);
    // A state stored as null also comes back null, so callers check the result either way.
    return it == subRenderables_.end() ? nullptr : it->second;
}

std::shared_ptr<Modifiable> Compound::Current() const { return Sub(Get()); }

void Compound::Draw(RGBA& buffer) {
    if (auto r = Current()) r->DrawOffset(buffer, GetX(), GetY());
}

void Compound::DrawOffset(RGBA& buffer, double xOff, double yOff) {
    if (auto r = Current()) r->DrawOffset(buffer, GetX() + xOff, GetY() + yOff);
}

std::optional<RGBA> Compound::GetRGBA() const {
    auto r = Current();
    return r ? r->GetRGBA() : std::nullopt;
}

Dims Compound::GetDims() const {
    auto r = Current();
    // With no current state, the compound reports LayeredPoint's own dimensions.
    return r ? r->GetDims() : LayeredPoint::GetDims();
}

void Compound::ShiftX(double d) { SetPos(GetX() + d, GetY()); }

void Compound::ShiftY(double d) { SetPos(GetX(), GetY() + d); }

void Compound::SetOffsets(const std::string& name, const physics::Vector& v) {
    if (auto r = Sub(name)) r->SetPos(v.X(), v.Y());
}

// With no replacements, no name can be refused, so the result always holds a value.
std::shared_ptr<Modifiable> Compound::Copy() const { return *CopyReplacing({}); }

Result<std::shared_ptr<Compound>> Compound::CopyReplacing(const States& replacements) const {
    for (const auto& [name, r] : replacements) {
        // All names are checked before any copying starts, so a refused call returns with no
        // copies made.
        if (!subRenderables_.contains(name)) return std::unexpected(UnknownState(name));
    }
    States copies;
    for (const auto& [name, r] : subRenderables_) {
        auto replaced = replacements.find(name);
        if (replaced != replacements.end()) {
            // The replacement is not copied, so the new compound and the caller share it.
            copies.emplace(name, replaced->second);
        } else {
            copies.emplace(name, r ? r->Copy() : nullptr);
        }
    }
    // Vec().Copy() gives the new compound cells of its own. Get() reads the current name under its
    // lock.
    return std::make_shared<Compound>(Vec().Copy(), GetLayer(), std::move(copies), Get());
}

Compound& Compound::Modify(const std::vector<Modification>& mods) {
    for (const auto& [name, r] : subRenderables_) {
        if (r) r->Modify(mods);
    }
    return *this;
}

void Compound::Pause() { PauseIfPlayable(Current().get()); }

void Compound::Unpause() { UnpauseIfPlayable(Current().get()); }

bool Compound::IsInterruptable() const { return InterruptableOf(Current().get()); }

bool Compound::IsStatic() const { return StaticOf(Current().get()); }

void Compound::RevertAll() {
    for (const auto& [name, r] : subRenderables_) {
        // A dynamic_cast to Reverting yields null both for states without a history and for null
        // states, so both are skipped.
        if (auto* rev = dynamic_cast<Reverting*>(r.get())) rev->RevertAll();
    }
}

Result<std::shared_ptr<Compound>> NewCompound(double x, double y, Compound::States subRenderables,
                                              const std::string& first) {
    // The constructor does not check the current name; this check makes a compound built here
    // start on a state it holds.
    if (!subRenderables.contains(first)) return std::unexpected(UnknownState(first));
    return std::make_shared<Compound>(physics::NewVector(x, y), 0, std::move(subRenderables), first);
}

}  // namespace zarn::render
