#pragma once

#include <memory>
#include <utility>

#include "zarn/render/renderable.h"

// The game's three drawing targets. The game installs its draw stack with
// the floor list, the overlay list, the world heap and the HUD heap at the
// bottom; nearly every game package draws through these so that none has to
// know the entry numbers.
//
//   ui::Draw(tracer, int(y) + 48);   // in the world, over what lies above it
//   ui::StaticDraw(icon, 1);         // fixed on the screen
//
// Call them qualified: unqualified, Draw(r, 2) finds the engine's own
// zarn::render::Draw through r's type, which takes an entry, not a layer.
namespace ui {

// Draw-stack entries the game installs (the overlay list, entry 1, is drawn
// only by the engine's own users).
inline constexpr int FloorEntry = 0;
inline constexpr int WorldEntry = 2;
inline constexpr int HudEntry = 3;

namespace detail {
// Sets r's layer and adds r to the entry; a missing r is logged and
// nothing is drawn.
void DrawOn(const std::shared_ptr<zarn::render::Renderable>& r, int layer, int entry);
}  // namespace detail

// Onto the world heap, drawn relative to the viewport. Returns r.
template <class R>
std::shared_ptr<R> Draw(std::shared_ptr<R> r, int layer) {
    detail::DrawOn(r, layer, WorldEntry);
    return r;
}

// Onto the HUD heap, at screen positions. Returns r.
template <class R>
std::shared_ptr<R> StaticDraw(std::shared_ptr<R> r, int layer) {
    detail::DrawOn(r, layer, HudEntry);
    return r;
}

// Onto the floor list, which paints in the order things were added; the
// layer is kept on r for whoever reads it. Returns r.
template <class R>
std::shared_ptr<R> FloorDraw(std::shared_ptr<R> r, int layer) {
    detail::DrawOn(r, layer, FloorEntry);
    return r;
}

}  // namespace ui
