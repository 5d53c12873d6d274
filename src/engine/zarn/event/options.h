#pragma once

#include <string>
#include <vector>

#include "zarn/event/cid.h"

// The forms in which binding requests wait for the bus worker.
namespace zarn::event {

// Priorities run from -32 to 32; 0 is the default, at which a caller's
// handlers run concurrently. Higher levels run before 0 and lower after it,
// one handler after another.
inline constexpr int MinPriority = -32;
inline constexpr int MaxPriority = 32;

constexpr bool ValidPriority(int priority) {
    return priority >= MinPriority && priority <= MaxPriority;
}

struct Event {
    std::string Name;
    CID CallerID;
};

struct BindingOption : Event {
    int Priority = 0;
};

// A pending binding.
struct UnbindOption : BindingOption {
    Bindable Fn;
};

// One bound handler, by its slot in the list for its name, caller and
// priority.
struct Binding : BindingOption {
    int index = 0;

    // Requests the removal of this slot.
    void Unbind() const;
};

// Removes what `ub` names, then binds bnds[k] as bs[k], in one worker step.
struct UnbindAllOption {
    BindingOption ub;
    std::vector<BindingOption> bs;
    std::vector<Bindable> bnds;
};

}  // namespace zarn::event
