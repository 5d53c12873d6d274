#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zarn/render/addable.h"
#include "zarn/render/renderable.h"
#include "zarn/zarnerr/zarnerr.h"

// The draw stack: the entries the draw task paints every tick, bottom to
// top. The game installs its own once before the engine starts:
//
//   SetDrawStack({floor, overlay, NewHeap(false), NewHeap(true), drawFPS, logicFPS});
//   Draw(tracer, 2);             // onto the world heap, keeping its layer
//   DrawForTime(laser, 0, 150ms);
//
// Every draw tick: PreDraw(), then GlobalDrawStack()->Draw(buffer, view, w, h).
namespace zarn::render {

class DrawStack {
public:
    explicit DrawStack(std::vector<std::shared_ptr<Addable>> entries);

    // Moves every entry's pending renderables into its drawn set.
    void PreDraw();
    // Paints each entry in order, index 0 first.
    void Draw(RGBA& buffer, Point view, int w, int h);
    // A stack of fresh, empty entries of the same kinds.
    std::shared_ptr<DrawStack> Copy() const;

    std::size_t Len() const { return as_.size(); }
    // Nothing when i is out of range.
    std::shared_ptr<Addable> Entry(std::size_t i) const;
    std::string String() const;

private:
    // Fixed when the stack is made, so any task may read it.
    const std::vector<std::shared_ptr<Addable>> as_;
};

std::ostream& operator<<(std::ostream& os, const DrawStack& stack);

// The stack in use; the draw task reads it once per tick. Before the game
// installs one it is a single dynamic heap.
std::shared_ptr<DrawStack> GlobalDrawStack();

// Installs a stack over the entries and keeps a fresh copy of it as the
// template for resets.
void SetDrawStack(std::vector<std::shared_ptr<Addable>> entries);

// Replaces the stack with a fresh copy of the template: nothing drawn, or
// still pending, survives a scene end.
void ResetDrawStack();

// PreDraw of the stack in use; the draw task's first step every tick.
void PreDraw();

// Adds r to entry `layer` of the stack in use, where r keeps its own layer.
// On a one-entry stack `layer` is r's layer instead. A missing r or an index
// outside the stack is logged and returned as an error.
Result<std::shared_ptr<Renderable>> Draw(std::shared_ptr<Renderable> r, int layer);

// Marks r removed after d, unless the scene ends first.
void UndrawAfter(std::shared_ptr<Renderable> r, std::chrono::steady_clock::duration d);

// Draw, then UndrawAfter.
Result<std::shared_ptr<Renderable>> DrawForTime(std::shared_ptr<Renderable> r, int layer,
                                                std::chrono::steady_clock::duration d);

}  // namespace zarn::render
