#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "zarn/render/layered.h"
#include "zarn/render/playable.h"
#include "zarn/render/renderable.h"
#include "zarn/zarnerr/zarnerr.h"

// Named states of which one is shown: a door's "open", "closed", "opening"
// and "closing". Each state's position is an offset from the compound's.
//
//   auto door = NewCompound(x, y, {{"closed", closed}, {"opening", opening}}, "closed");
//   (*door)->Set("opening");
namespace zarn::render {

class Compound : public LayeredPoint, public Modifiable, public Playable {
public:
    using States = std::map<std::string, std::shared_ptr<Modifiable>>;

    Compound(physics::Vector v, int layer, States subRenderables, std::string current);

    // Makes name current; a name not held is refused ("Unknown renderable
    // for string <name> on compound") and the current one stays.
    Status Set(const std::string& name);
    std::string Get() const;

    // The current state at the compound's position (plus the offset).
    void Draw(RGBA& buffer) override;
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override;
    std::optional<RGBA> GetRGBA() const override;
    Dims GetDims() const override;

    // Shifts write X() + d back into the cells, so offsets on the compound's
    // vector are folded into its cells.
    void ShiftX(double d) override;
    void ShiftY(double d) override;
    // Moves one state to the vector's position; a name not held is ignored.
    void SetOffsets(const std::string& name, const physics::Vector& v);

    // New cells, a copy of every state under the same names, the same
    // current name.
    std::shared_ptr<Modifiable> Copy() const override;
    // Modify of every state.
    Compound& Modify(const std::vector<Modification>& mods) override;

    // These ask the current state; one that does not play is static and
    // interruptable and ignores pausing.
    void Pause() override;
    void Unpause() override;
    bool IsInterruptable() const override;
    bool IsStatic() const override;
    // RevertAll of every state that keeps a history.
    void RevertAll();

    // The state under name; nothing when not held.
    std::shared_ptr<Modifiable> Sub(const std::string& name) const;
    // Every state by name.
    const States& GetStates() const { return subRenderables_; }
    // A Copy in which the named states are the given renderables, taken as
    // they are, and every other state a copy of this one's (a side door is a
    // door whose closed, opening and closing states are its own). A name
    // this compound does not hold is refused as Set refuses it.
    Result<std::shared_ptr<Compound>> CopyReplacing(const States& replacements) const;

private:
    std::shared_ptr<Modifiable> Current() const;

    // The states are fixed at construction; the current name is swapped by
    // logic tasks while the draw task reads it.
    const States subRenderables_;
    mutable std::mutex curMutex_;
    std::string curRenderable_;
};

// A compound at (x, y), layer 0, showing `first`, which must be one of the
// states.
Result<std::shared_ptr<Compound>> NewCompound(double x, double y, Compound::States subRenderables,
                                              const std::string& first);

}  // namespace zarn::render
