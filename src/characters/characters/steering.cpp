#include "characters/steering.h"

#include <cmath>

#include "structure/level.h"
#include "zarn/physics/vector.h"

namespace characters {

namespace {

// Below this the friction's remainder of the last step no longer carries
// the enemy, so it steers again.
constexpr double kSteerBelow = 0.2;

int CornerX(const structure::Point& tile) { return tile.X * structure::TileWidth; }
int CornerY(const structure::Point& tile) { return tile.Y * structure::TileHeight; }

void TurnToward(AI& ai, const structure::Point& tile) { patrolTurn(ai, CornerX(tile), CornerY(tile)); }

// The patrol switch as a path's end leaves it: back to the base time, the
// path kept.
void PatrolSwitch(AI& ai) {
    const int left = ai.SwitchTime.load();
    if (left == 0) {
        const int next = ai.AfterSwitchState.load();
        ai.State = next;
        ai.SwitchTime = ai.DefSwitchTime.load();
        ai.AfterSwitchState = next == StatePatrol ? StateWander : StatePatrol;
    } else if (left > 0) {
        ai.SwitchTime = left - 1;
    }
}

// The wandering switch: a drawn time, and a path toward the route's point
// so that a patrol starts walking at once.
void WanderSwitch(AI& ai) {
    const int left = ai.SwitchTime.load();
    if (left == 0) {
        const int next = ai.AfterSwitchState.load();
        ai.State = next;
        ai.SwitchTime = ai.DrawTimer(ai.DefSwitchTime.load(), ai.SwitchTimeRand.load());
        ai.AfterSwitchState = next == StatePatrol ? StateWander : StatePatrol;
        ai.NewAStar();
    } else if (left > 0) {
        ai.SwitchTime = left - 1;
    }
}

// A new path asked for and taken at once, so that the frame that asked
// already walks it. A path starts on the tile the enemy stands on; standing
// on that tile's corner, the enemy has passed it, and the frame turns
// toward the next one instead of standing still.
void NextPath(AI& ai, int atX, int atY) {
    ai.NewAStar();
    ai.AdoptPath(true);
    const TilePath& path = ai.Path();
    if (path.size() > 1 && CornerX(path.back()) == atX && CornerY(path.back()) == atY) ai.PassPathTile();
}

}  // namespace

int patrolState(Enemy& e) {
    AI& ai = e.GetAI();
    const TilePath& path = ai.Path();
    if (path.empty()) {
        ai.NewAStar();
        ai.AdoptPath(true);
        ai.AdvancePatrolNode();
        return 0;
    }
    const int pX = CornerX(path.back());
    const int pY = CornerY(path.back());
    const double x = ai.X();
    const double y = ai.Y();
    if (std::round(x) == pX && std::round(y) == pY) {
        ai.ShiftVector(zarn::physics::NewVector(pX - x, pY - y));
        ai.PassPathTile();
        if (path.empty()) {
            e.HitPatrolPoint();
            NextPath(ai, pX, pY);
            ai.AdvancePatrolNode();
        }
        if (!path.empty()) TurnToward(ai, path.back());
    }
    if (!path.empty() && ai.Delta.Magnitude() < kSteerBelow) TurnToward(ai, path.back());
    PatrolSwitch(ai);
    return 0;
}

void patrolTurn(AI& ai, int pX, int pY) {
    const double dx = pX - ai.X();
    const double dy = pY - ai.Y();
    double vx = 0;
    double vy = 0;
    if (std::abs(dx) > std::abs(dy)) {
        vx = dx < 0 ? -ai.Speed.X() : ai.Speed.X();
    } else {
        vy = dy < 0 ? -ai.Speed.Y() : ai.Speed.Y();
    }
    const double d0x = ai.Delta.X();
    const double d0y = ai.Delta.Y();
    ai.Delta.Add(zarn::physics::NewVector(vx, vy));
    double faceX = vx;
    double faceY = vy;
    if (std::abs(d0x + dx) < std::abs(vx)) {
        ai.Delta.SetPos(dx, ai.Delta.Y());
        faceX = dx;
    }
    if (std::abs(d0y + dy) < std::abs(vy)) {
        ai.Delta.SetPos(ai.Delta.X(), dy);
        faceY = dy;
    }
    ai.MoveDir.SetPos(faceX, faceY);
}

int wanderState(AI& ai) {
    if (ai.WanderTime.load() > 0) {
        --ai.WanderTime;
        ai.Delta.Add(ai.WanderVector);
    } else if (ai.WaitTime.load() >= 1) {
        --ai.WaitTime;
    } else if (ai.WaitTime.load() < 0) {
        ai.WaitTime = ai.DrawTimer(ai.DefWaitTime.load(), ai.WaitTimeRand.load());
    } else {
        const double sx = ai.Speed.X();
        const double sy = ai.Speed.Y();
        const double steps[4][2] = {{sx, 0}, {0, sy}, {-sx, 0}, {0, -sy}};
        const double* v = steps[ai.DrawIntn(4)];
        ai.WanderVector.SetPos(v[0], v[1]);
        ai.Delta.Add(ai.WanderVector);
        ai.MoveDir.SetPos(v[0], v[1]);
        ai.WaitTime = -1;
        ai.WanderTime = ai.DrawTimer(ai.DefWanderTime.load(), ai.WanderTimeRand.load());
    }
    WanderSwitch(ai);
    return 0;
}

}  // namespace characters
