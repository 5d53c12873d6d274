#pragma once

#include <memory>

#include "zarn/render/renderable.h"

namespace zarn::render {

// A renderable that shows nothing (a 1 x 1 transparent sprite at (0, 0)),
// for slots that need one. Each call gives a fresh copy.
std::shared_ptr<Modifiable> EmptyRenderable();

}  // namespace zarn::render
