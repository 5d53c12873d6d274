#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "zarn/render/playable.h"
#include "zarn/render/renderable.h"

// A renderable with a history of modified versions, so that a status tint
// can be taken off again. Every Modify adds a modified copy on top; Revert
// takes versions off the top; the base at the bottom is never changed.
// A change made again every frame (a death fade, a shrink) goes through
// ModifyTop, which keeps one version for the whole run instead of one a frame.
//
//   auto body = NewReverting(sprite);
//   body->Modify({ApplyColor(red)});   // tinted
//   body->Revert(1);                   // the base again, where the tint was
//   body->ModifyTop({Fade(5)});        // each frame: one faded version, replaced
namespace zarn::render {

class Reverting : public Modifiable, public Playable {
public:
    // History of one entry: base, shown as it is. A missing base is logged
    // and replaced by the empty renderable.
    explicit Reverting(std::shared_ptr<Modifiable> base);

    // Adds a copy of the current version with the modifications applied and
    // shows it. The versions below are left alone.
    Reverting& Modify(const std::vector<Modification>& mods) override;
    // Modify for a step of a run that goes on frame after frame. Each step is
    // built from the version shown, as Modify builds it, so a run of steps
    // shows exactly what a Modify per step would. The first step of a run
    // adds a version; while that version is on top, each further step
    // replaces it instead of stacking another. Versions below (the base, a
    // status tint) stay, so a run over a plain base holds two versions in
    // all, and Revert(1) takes the whole run off at once. A step after a
    // Modify that is still on top starts a new run above it; once that
    // Modify is reverted, the old run's version is on top and steps go on
    // replacing it.
    Reverting& ModifyTop(const std::vector<Modification>& mods);
    // Takes the top n versions off (at most all but the base; nothing for a
    // negative n) and shows the new top at the position the old one had.
    void Revert(int n);
    // Back to the base.
    void RevertAll();

    // A copy of every version; the copy shows the copy of the top one.
    std::shared_ptr<Modifiable> Copy() const override;

    // These look at the base, which decides what kind of picture this is.
    bool IsInterruptable() const override;
    bool IsStatic() const override;
    // The current version and the base.
    void Pause() override;
    void Unpause() override;

    // The version shown now, and the number of versions including the base.
    std::shared_ptr<Modifiable> Current() const;
    std::size_t HistoryLen() const;

    // The rest is the current version's.
    void Draw(RGBA& buffer) override { Current()->Draw(buffer); }
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override { Current()->DrawOffset(buffer, xOff, yOff); }
    Dims GetDims() const override { return Current()->GetDims(); }
    int GetLayer() const override { return Current()->GetLayer(); }
    double GetX() const override { return Current()->GetX(); }
    double GetY() const override { return Current()->GetY(); }
    void SetLayer(int layer) override { Current()->SetLayer(layer); }
    void SetPos(double x, double y) override { Current()->SetPos(x, y); }
    void ShiftX(double d) override { Current()->ShiftX(d); }
    void ShiftY(double d) override { Current()->ShiftY(d); }
    std::string String() const override { return Current()->String(); }
    void UnDraw() override { Current()->UnDraw(); }
    physics::Vector Vec() const override { return Current()->Vec(); }
    void SetVec(physics::Vector v) override { Current()->SetVec(std::move(v)); }
    std::optional<RGBA> GetRGBA() const override { return Current()->GetRGBA(); }

private:
    Reverting(std::vector<std::shared_ptr<Modifiable>> history, std::size_t run);
    std::shared_ptr<Modifiable> Base() const;
    // A copy of the version shown with mods applied; called holding edit_.
    std::shared_ptr<Modifiable> ModifiedCurrent(const std::vector<Modification>& mods) const;

    // Logic tasks modify and revert while the draw task paints the top. The
    // edits hold edit_ from reading the top to storing the new one (so a step
    // always replaces the version it was built from); mutex_ guards rs_ and
    // run_ for short sections only, so painting never waits on a modification.
    // Order: edit_ before mutex_.
    std::mutex edit_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Modifiable>> rs_;  // never empty; back() is shown
    std::size_t run_ = 0;                          // index of the ModifyTop run's version; 0: no run
};

// A Reverting over base. A missing base is logged and shows nothing.
std::shared_ptr<Reverting> NewReverting(std::shared_ptr<Modifiable> base);

}  // namespace zarn::render
