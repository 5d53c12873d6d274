#pragma once

// Whether the game's world stands still: the pause holds it. Every frame
// step of the world (the enemies' brains, the actors' statuses, the
// robots' repairs, thrown things in flight) does nothing while it is held,
// so a paused game keeps everything where it was, its timers included.
namespace class_ {

bool WorldHeld();
void HoldWorld(bool held);

}  // namespace class_
