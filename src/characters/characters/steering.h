#pragma once

#include "characters/enemy.h"
#include "characters/enemy_brain.h"

// How enemies walk. Following a path (patrol and alert search) an enemy
// goes tile corner to tile corner along one axis at a time, snaps onto each
// corner it reaches and asks for a new path at the end; wandering (wander
// and caution) it walks straight in one of the four axis directions for a
// while, pauses, and picks another. Both run the switch timer that
// alternates patrolling and wandering. The frame step calls them; it moves
// the body by Delta afterwards and slows it at the end of the frame.
namespace characters {

// One frame along the path. Without a path it asks for one, takes it and
// moves the route on, and neither steers nor runs the switch timer; a path
// that a search could not find leaves it standing until it asks again. At a
// path's end the next path is taken in the same frame and the enemy turns
// onto it, so it never stands on a reached point for a frame.
int patrolState(Enemy& e);

// Adds to Delta one speed step along the axis on which the pixel point
// (pX, pY) lies farther (the vertical one on a tie), toward it, and makes
// that step the facing; a step that would overshoot the point's column or
// row ends on it.
void patrolTurn(AI& ai, int pX, int pY);

// One frame of wandering: a leg, the frame that starts the pause, the
// pause, or the frame that picks the next direction.
int wanderState(AI& ai);

}  // namespace characters
