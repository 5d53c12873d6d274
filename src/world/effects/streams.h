#pragma once

#include "effects/bursts.h"

// The endless chemical streams of emitter tiles: gradient blobs in a
// collision wrapper from the centre of the emitter's 16 x 16 cell at
// (x + 8, y + 8), around the particle angle angle - 180 with an angular
// spread of +- spread degrees. Walls and doors stop them (staining with
// volume 1), sinks swallow them without a stain, rotators turn them by 45
// degrees a frame, and the player is offered their status. `length` is not
// used: a stream runs until its source is stopped.
namespace effects {

GeneratorPtr WaterGen(double x, double y, double angle, int spread, int length);
GeneratorPtr FireGen(double x, double y, double angle, int spread, int length);
GeneratorPtr OilGen(double x, double y, double angle, int spread, int length);
GeneratorPtr SorvikGen(double x, double y, double angle, int spread, int length);

}  // namespace effects
