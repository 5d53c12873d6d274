#pragma once

#include <string>
#include <vector>

#include "zarn/collision/index.h"
#include "zarn/collision/space.h"
#include "zarn/mouse/event.h"

// The mouse index: HUD boxes and buttons in buffer pixels, apart from the
// collision tree. After every pointer event the input task has it deliver
// the event to the owner of every box under the pointer.
namespace zarn::mouse {

// The index itself.
collision::Index& Index();

// An empty index. Engine start calls it; Clear at every scene end.
void Init();
void Clear();

// No space, or one of an ended scene, is ignored.
void Add(const collision::Space& space);
void Remove(const collision::Space& space);
// Moves and resizes the space within the index (storing it when it was not
// there); a width or height that is not positive is fatal.
void UpdateSpace(double x, double y, double w, double h, const collision::Space& space);

// Every space of the index that overlaps the given one.
std::vector<collision::Space> Hits(const collision::Space& space);

// Triggers eventName (the event's name followed by "On") with a copy of the
// event on the owner of every space under the pointer: a 0.01 x 0.01 box at
// the event's position, so a pointer exactly on a box's right or bottom
// edge is outside it. Returns once the triggers are started.
void Propagate(const std::string& eventName, const mouse::Event& event);

}  // namespace zarn::mouse
