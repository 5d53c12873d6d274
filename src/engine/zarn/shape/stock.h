#pragma once

#include "zarn/shape/shape.h"

// The four ready shapes. c below is size / 2 (integer division). Each is
// built on first use, so code that runs during static start-up may use them.
namespace zarn::shape {

// Every pixel.
const JustIn& Square();
// c > |x - c| + |y - c|: the border is outside.
const JustIn& Diamond();
// Inside the diamond with its border, or c^2 > (x - c)^2 + (y - c)^2.
const JustIn& Circle();
// Two lobes, each between a parabola above and a root curve below.
const JustIn& Heart();

}  // namespace zarn::shape
