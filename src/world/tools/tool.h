#pragma once

#include <memory>
#include <string>

#include "zarn/render/renderable.h"

// What firearms, devices and grenades have in common: a name and an icon.
namespace tools {

struct Tool {
    // Empty for the empty tool that fills an emptied inventory slot.
    std::string Name;
    // 32 x 32.
    std::shared_ptr<zarn::render::Modifiable> Icon;

    bool IsNil() const { return Name.empty(); }
};

}  // namespace tools
