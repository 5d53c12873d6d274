#pragma once

#include <string>

// Break-ups: a short burst of spinning copies of a sprite, started at once
// on the world heap. They return nothing.
namespace effects {

// Pieces of the image `sprite` (an image name) flung out from (x, y).
void ExplodeSprite(double x, double y, const std::string& sprite);
// A robot's wreck: scrap pieces and a black explosion.
void ExplodeRobot(double x, double y);
// A wooden prop's splinters: the destroy action of crates.
void ExplodeWood(double x, double y);

}  // namespace effects
