#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zarn/render/addable.h"
#include "zarn/render/layered.h"

namespace zarn::render {

// A list of renderables painted in the order they were added: a draw-stack
// entry (the floor and overlay lists) and a renderable in its own right.
//
// As an entry it culls each member against the viewport (its own position
// plays no part) and drops members at layer -1000 by moving the last live
// member into the gap, so removing A from A, B, C paints C then B.
// As a renderable it paints every member offset by its own position, with
// no culling and no removal. One that is not a stack entry (a group drawn
// inside a heap, such as an inventory page) takes additions at once, since
// no draw stack calls its PreDraw; an entry takes them at its next PreDraw.
//
//   auto page = std::make_shared<CompositeR>(20, 40, 50000, members);
//   Draw(page, 3);  // on the HUD heap, drawn and undrawn as one
class CompositeR : public LayeredPoint, public Addable {
public:
    CompositeR(physics::Vector v, int layer);
    CompositeR(double x, double y, int layer = 0, std::vector<std::shared_ptr<Renderable>> members = {});

    // Appends r, or queues it for the next PreDraw on a stack entry; the
    // layer argument is ignored and r keeps its own.
    std::shared_ptr<Renderable> Add(std::shared_ptr<Renderable> r, int layer) override;
    // The same position cells and layer, no members.
    std::shared_ptr<Addable> Copy() const override;
    void PreDraw() override;
    void Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) override;
    void draw(RGBA& buffer, Point view, int w, int h) override;
    void OnStack() override;

    void Draw(RGBA& buffer) override;
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override;
    // Marks the composite and every member removed, pending ones too.
    void UnDraw() override;
    // "CompositeR{" then each member's String and a line break, then "}".
    std::string String() const override;

    // The members in painting order.
    std::vector<std::shared_ptr<Renderable>> Members() const;

private:
    std::atomic<bool> onStack_{false};
    // Members are reordered by the draw task and marked by UnDraw from any
    // task; painting holds this lock, adding does not.
    mutable std::mutex membersMutex_;
    std::vector<std::shared_ptr<Renderable>> rs_;
    std::mutex pendingMutex_;
    std::vector<std::shared_ptr<Renderable>> toPush_;
};

}  // namespace zarn::render
