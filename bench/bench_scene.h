#pragma once

#include <memory>
#include <string>

#include "class/labels.h"
#include "zarn/collision/tree.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/event/pending.h"
#include "zarn/render/addable.h"

// What the world benchmarks share: a world heap that keeps nothing, so only
// the logic is measured; one logic frame as the scene loop drives it; and a
// room to play in.
namespace benchsupport {

class Discard : public zarn::render::Addable {
public:
    std::shared_ptr<zarn::render::Renderable> Add(std::shared_ptr<zarn::render::Renderable> r, int) override {
        return r;
    }
    std::shared_ptr<zarn::render::Addable> Copy() const override { return std::make_shared<Discard>(); }
    void PreDraw() override {}
    void Replace(std::shared_ptr<zarn::render::Renderable>, std::shared_ptr<zarn::render::Renderable>, int) override {}
    void draw(zarn::render::RGBA&, zarn::render::Point, int, int) override {}
    std::string String() const override { return "Discard"; }
};

inline void Frame(int frame) {
    zarn::event::ApplyPending();
    zarn::event::ThisBus()->TriggerBack("EnterFrame", frame).wait();
}

// Ends the scene a benchmark iteration made: its tasks stop at the epoch,
// and the next iteration starts on an empty bus, entity table and tree.
inline void EndScene() {
    zarn::EndSceneEpoch();
    zarn::event::ResetBus();
    zarn::event::ResetEntities();
    zarn::collision::Clear();
}

// A 640 x 480 room: walls around it and, unless something else lays the
// floor, a clean floor cell every 16 pixels.
inline void Room(bool floorCells = true) {
    for (int y = 0; floorCells && y < 480; y += 16) {
        for (int x = 0; x < 640; x += 16) {
            zarn::collision::Add(zarn::collision::NewLabeledSpace(x, y, 16, 16, class_::LabelFloor));
        }
    }
    zarn::collision::Add(zarn::collision::NewLabeledSpace(-16, -16, 672, 16, class_::LabelSolid),
                         zarn::collision::NewLabeledSpace(-16, 480, 672, 16, class_::LabelSolid),
                         zarn::collision::NewLabeledSpace(-16, 0, 16, 480, class_::LabelSolid),
                         zarn::collision::NewLabeledSpace(640, 0, 16, 480, class_::LabelSolid));
}

}  // namespace benchsupport
