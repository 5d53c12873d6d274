#pragma once

// What a holder (a compound, a reverting history) may ask of a renderable
// that plays over time: animations, sequences, and the holders themselves,
// which pass the request on to what they show.
namespace zarn::render {

class Playable {
public:
    virtual ~Playable() = default;

    virtual void Pause() = 0;
    virtual void Unpause() = 0;
    // Whether the owner may switch away before it has played through.
    virtual bool IsInterruptable() const = 0;
    // False for anything that changes over time by itself.
    virtual bool IsStatic() const = 0;
};

// Helpers for members that may or may not play: a renderable that does not
// play is static, interruptable, and ignores pausing.
template <class R>
void PauseIfPlayable(R* r) {
    if (auto* p = dynamic_cast<Playable*>(r)) p->Pause();
}
template <class R>
void UnpauseIfPlayable(R* r) {
    if (auto* p = dynamic_cast<Playable*>(r)) p->Unpause();
}
template <class R>
bool InterruptableOf(const R* r) {
    auto* p = dynamic_cast<const Playable*>(r);
    return p ? p->IsInterruptable() : true;
}
template <class R>
bool StaticOf(const R* r) {
    auto* p = dynamic_cast<const Playable*>(r);
    return p ? p->IsStatic() : true;
}

}  // namespace zarn::render
