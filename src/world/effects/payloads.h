#pragma once

#include <array>

// The payloads of the events that effects raise and handle, spelt out so
// that every producer and handler agrees on the type a std::any holds.
namespace effects {

// "onHit": the damage kind (a label), then the amount.
using HitPayload = std::array<int, 2>;

// "ParticleStop" and "PlaceEffect": x and y in world pixels, the volume
// (the stain's side in pixels) and the liquid's label.
using StainPayload = std::array<int, 4>;

}  // namespace effects
