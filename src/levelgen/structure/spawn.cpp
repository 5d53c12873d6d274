/*
 * Turns the doodad tiles of a level into game objects. Each maker captures its settings by value
 * and returns a SpawnFn that converts a cell to pixels at 16 per cell and creates the object.
 * Terminals and encoders share one helper, which builds a special doodad showing the tile's
 * climate-0 picture and announces it with its id. The other functions are callbacks those objects
 * use: a solid footprint, the crate's break effect, and the terminal and encoder hit handlers.
 */
#include "structure/spawn.h"

#include <memory>
#include <utility>

#include "class/labels.h"
#include "class/registries.h"
#include "effects/breakups.h"
#include "effects/pickup.h"
#include "effects/hit_prop.h"
#include "stat/trigger.h"
#include "structure/announcements.h"
#include "structure/level.h"
#include "structure/refills.h"
#include "tile/renderables.h"
#include "ui/draw.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"
#include "zarn/render/boxes.h"
#include "zarn/render/compound.h"
#include "zarn/render/images.h"
#include "zarn/render/pixelpos.h"
#include "zarn/render/text.h"

namespace structure {

namespace {

// Pixels per cell; every SpawnFn multiplies cell coordinates by it.
constexpr double kCell = 16;

void spawnAnnounced(int id, const zarn::event::Bindable& fn, double x, double y, double offx, double offy, double w,
                    double h) {
    auto sd = effects::NewSpecialDoodad(x, y, offx, offy, w, h, fn, tile::ParseTileRenderable(0, id));
    Announce({std::move(sd), id});
}

}  // namespace

SpawnFn SpawnDestructible(std::string image, double mass, double friction, effects::DestroyFn fn, int hits) {
    // Captures by copy so the function outlives the caller's image string and callback; LoadSprite
    // runs on every spawn, not once.
    return [=](int x, int y, zarn::rng::Source&) {
        effects::NewDestructible(kCell * x, kCell * y, hits, zarn::render::LoadSprite(image), mass, friction, fn);
    };
}

SpawnFn SpawnSpecialDoodad(int id, zarn::event::Bindable fn, double offx, double offy, double w, double h) {
    return [=](int x, int y, zarn::rng::Source&) { spawnAnnounced(id, fn, kCell * x, kCell * y, offx, offy, w, h); };
}

SpawnFn SpawnEncoder(int id, zarn::event::Bindable fn) {
    return [=](int x, int y, zarn::rng::Source&) {
        // Placed one row below the cell, at a fixed 16 x 16 with no picture offset.
        spawnAnnounced(id, fn, kCell * x, kCell * (y + 1), 0, 0, kCell, kCell);
    };
}

SpawnFn SpawnPickup(std::string image, int bonus) {
    return [=](int x, int y, zarn::rng::Source&) {
        effects::NewPickup(kCell * x, kCell * y, bonus, -1, zarn::render::LoadSprite(image));
    };
}

SpawnFn SpawnAmmoPickup() {
    return [](int x, int y, zarn::rng::Source& source) {
        // The refill kind is drawn from the source given at spawn time, so each pickup gets its
        // own draw.
        NewRefillPickup(kCell * x, kCell * y, AmmoRefill(source.Float64()));
    };
}

SpawnFn SpawnScreen() {
    return [](int x, int y, zarn::rng::Source&) {
        // The counter itself lives for the process; the text only reads it.
        const std::shared_ptr<const std::atomic<int>> left(std::shared_ptr<void>{}, &Terminals);
        // Without the font the count text is left out, but the box is still drawn.
        if (const auto font = class_::Font("terminalScreen")) {
            ui::Draw(font->NewIntText(left, kCell * (x + 1.5), kCell * (y + 1.5)),
                     zarn::render::ToPixel(kCell * y) + 50);
        }
        // A 56 x 24 box inset 4 pixels into a 4 x 2 cell area; its depth is the row's pixel y plus
        // 48, where the text uses plus 50.
        auto box = zarn::render::NewColorBox(4 * 16 - 8, 2 * 16 - 8, {200, 200, 200, 255});
        box->SetPos(kCell * x + 4, kCell * y + 4);
        ui::Draw(box, zarn::render::ToPixel(kCell * y + 1) + 48);
    };
}

void TwoWidthSolidDoodad(int x, int y) {
    // Two cells wide from the cell to the right, one cell high.
    zarn::collision::Add(zarn::collision::NewLabeledSpace(kCell * x, kCell * y, 2 * kCell, kCell, class_::LabelSolid));
}

void CrateExplode(double x, double y) {
    effects::ExplodeWood(x, y);
    stat_::Inc("CrateDestroyed");
}

int TerminalHit(zarn::event::CID caller, const std::any&) {
    const auto terminal = caller.E<effects::SpecialDoodad>();
    // Nothing is triggered if the caller is not a SpecialDoodad or its renderable is not a
    // Compound.
    const auto screen = terminal ? std::dynamic_pointer_cast<zarn::render::Compound>(terminal->R) : nullptr;
    if (screen && screen->Get() == "active") zarn::event::Trigger("TerminalDown");
    return 0;
}

zarn::event::Bindable EncoderFunc(int i) {
    // i is captured by value, so each encoder reports its own keycard number.
    return [i](zarn::event::CID, const std::any&) {
        zarn::event::Trigger("PlayerKeycardSet", i);
        return 0;
    };
}

}  // namespace structure
