#pragma once

#include <array>

// The payloads of the game's events that carry more than one value, spelt
// out once so that every producer and handler (tools, effects, characters,
// scenes) agrees on the type a std::any holds. A handler reads them through
// zarn::event's checked payload helper, which logs any other type.
namespace class_ {

// "onHit": the damage kind (a label), then the amount.
using HitPayload = std::array<int, 2>;

// "ParticleStop" and "PlaceEffect": x and y in world pixels, the volume
// (the stain's side in pixels) and the liquid's label.
using StainPayload = std::array<int, 4>;

// "Noise", raised for everyone by gun fire, grenades, running feet and
// dying enemies: x and y in world pixels, then how far it carries.
using NoisePayload = std::array<double, 3>;

// "Alert", raised for everyone: where the player was seen, x and y in world
// pixels.
using AlertPayload = std::array<double, 2>;

// "TilePlace": what to put in the level cell under a world pixel: the kind
// (0 clears a puddle, otherwise the tile code of the puddle to lay), then x
// and y in world pixels.
using TilePlacePayload = std::array<int, 3>;

// "DeviceSwap": the battery levels (0 to 10000) of device slots 0 and 1
// after the swap.
using DeviceSwapPayload = std::array<int, 2>;

}  // namespace class_
