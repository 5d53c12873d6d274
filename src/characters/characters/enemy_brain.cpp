/*
 * Implements the enemy brain's locked state and its path searching. Each search is split into a
 * numbered request taken under the enemy's lock, an A* search run without it, and a delivery that
 * stores the result under the lock unless a newer request's result already arrived. Found paths
 * wait in two slots until the frame step adopts them, so tasks raising alerts never write the path
 * being walked. SearchAtTogether groups enemies by goal and weights to share one search, and NewAI
 * sets the starting values, random sources and bindings.
 */
#include "characters/enemy_brain.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "characters/enemy.h"
#include "characters/enemy_frame.h"
#include "characters/on_hit.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "stat/trigger.h"
#include "structure/astar.h"
#include "structure/level.h"
#include "zarn/event/entity.h"
#include "zarn/event/payload.h"

namespace characters {

namespace {

// An alert this close to the stored position is the enemy's own, or old.
constexpr double kAlertSameSpot = 32;

structure::Point TileOf(double x, double y) {
    // The cast truncates toward zero rather than flooring.
    return {static_cast<int>(x / structure::TileWidthf64), static_cast<int>(y / structure::TileHeightf64)};
}

}  // namespace

int SpreadTimer(int base, double spread, double r) {
    // With base 60, spread 10 and r = 0.25 this gives 60 + trunc(5 - 10) = 55; r = 0 gives base -
    // spread, and r near 1 approaches base + spread.
    return base + static_cast<int>(std::trunc(2 * r * spread - spread));
}

void AI::SetRoute(std::vector<structure::Point> points, PathWeights weights) {
    std::lock_guard lock(mutex_);
    patrolPoints_ = std::move(points);
    weights_ = std::move(weights);
    // The index restarts so it cannot point past the end of a shorter new route.
    nextPatrolNode_ = 0;
}

std::vector<structure::Point> AI::PatrolPoints() const {
    std::lock_guard lock(mutex_);
    return patrolPoints_;
}

bool AI::HasPatrol() const {
    std::lock_guard lock(mutex_);
    return !patrolPoints_.empty();
}

int AI::NextPatrolNode() const {
    std::lock_guard lock(mutex_);
    return nextPatrolNode_;
}

void AI::AdvancePatrolNode() {
    std::lock_guard lock(mutex_);
    if (patrolPoints_.empty()) return;
    // On a route of 3 points the index goes 0, 1, 2, then back to 0.
    nextPatrolNode_ = (nextPatrolNode_ + 1) % static_cast<int>(patrolPoints_.size());
}

std::pair<double, double> AI::PlayerPos() const {
    std::lock_guard lock(mutex_);
    return {playerX_, playerY_};
}

void AI::SetPlayerPos(double x, double y) {
    std::lock_guard lock(mutex_);
    playerX_ = x;
    playerY_ = y;
}

bool AI::MovePlayerPos(double x, double y) {
    std::lock_guard lock(mutex_);
    // A distance of exactly 32 also counts as the same spot; hypot(3, 4) = 5 is ignored.
    if (std::hypot(x - playerX_, y - playerY_) <= kAlertSameSpot) return false;
    playerX_ = x;
    playerY_ = y;
    return true;
}

std::optional<AI::PathRequest> AI::requestPath() {
    std::lock_guard lock(mutex_);
    // The alert search also needs a route here, not only weights.
    if (patrolPoints_.empty() || !weights_) return std::nullopt;
    PathRequest request;
    request.weights = weights_;
    request.start = TileOf(X(), Y());
    // State is loaded once, so the goal is chosen from a single value even if another task changes
    // it meanwhile.
    request.goal = State.load() == StateAlertSearch ? TileOf(playerX_, playerY_)
                                                    : patrolPoints_[static_cast<std::size_t>(nextPatrolNode_)];
    // Pre-increment makes the first ticket 1, so delivered_ starting at 0 never rejects it.
    request.ticket = ++requested_;
    return request;
}

void AI::deliverPath(std::uint64_t ticket, TilePath path) {
    std::lock_guard lock(mutex_);
    // A result whose ticket is not above the last stored one is dropped, whether it is empty or
    // not.
    if (ticket <= delivered_) return;
    delivered_ = ticket;
    // With nothing to walk the enemy has the path at once, as if the frame
    // step had taken it already: what earlier searches left waiting is
    // older, and what later ones bring waits after it, so that one finding
    // nothing cannot leave the enemy lost again.
    if (!path.empty() && path_.empty() && foundWhenLost_.empty()) {
        foundWhenLost_ = std::move(path);
        nextPath_.clear();
        return;
    }
    // An empty path is no path to take: the slot is left empty, so that
    // the path being walked stays and nothing asks the frame step to drop
    // it (a path an earlier request left waiting is dropped all the same:
    // the last request wins).
    nextPath_ = std::move(path);
}

void AI::NewAStar() {
    std::optional<PathRequest> request = requestPath();
    if (!request) return;
    // The search runs with no lock held; the request's copy of the shared pointer keeps the
    // weights alive.
    deliverPath(request->ticket, structure::AStar(request->start, request->goal, *request->weights));
}

void AI::SearchAt(double x, double y) {
    SetPlayerPos(x, y);
    // State is set before NewAStar so that requestPath aims at the player's tile rather than the
    // next route point.
    State = StateAlertSearch;
    NewAStar();
}

void SearchAtTogether(const std::vector<AI*>& listeners, double x, double y) {
    struct Waiting {
        AI* ai;
        AI::PathRequest request;
        bool done = false;
    };
    std::vector<Waiting> waiting;
    waiting.reserve(listeners.size());
    for (AI* ai : listeners) {
        ai->SetPlayerPos(x, y);
        ai->State = StateAlertSearch;
        // Another task may have moved the enemy's goal meanwhile; the
        // request says where it goes.
        if (std::optional<AI::PathRequest> request = ai->requestPath()) waiting.push_back({ai, std::move(*request)});
    }
    // Each request not yet grouped leads a group of itself and every later request with the same
    // goal and weights; marking them done puts each enemy in exactly one group.
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (waiting[i].done) continue;
        const AI::PathRequest& lead = waiting[i].request;
        std::vector<std::size_t> group;
        std::vector<structure::Point> starts;
        for (std::size_t j = i; j < waiting.size(); ++j) {
            const AI::PathRequest& r = waiting[j].request;
            // Weights match by pointer, not by contents.
            if (waiting[j].done || r.goal != lead.goal || r.weights != lead.weights) continue;
            waiting[j].done = true;
            group.push_back(j);
            starts.push_back(r.start);
        }
        // One enemy alone searches toward its goal, which looks at fewer
        // cells than a search outward from it.
        if (group.size() == 1) {
            waiting[i].ai->deliverPath(lead.ticket, structure::AStar(lead.start, lead.goal, *lead.weights));
            continue;
        }
        // paths[k] is taken as the path for starts[k], which is group[k]'s enemy.
        std::vector<TilePath> paths = structure::PathsToGoal(starts, lead.goal, *lead.weights);
        for (std::size_t k = 0; k < group.size(); ++k) {
            const Waiting& w = waiting[group[k]];
            // Each delivery takes only that enemy's lock, one enemy at a time.
            w.ai->deliverPath(w.request.ticket, std::move(paths[k]));
        }
    }
}

int AI::DrawTimer(int base, double spread) {
    std::lock_guard lock(mutex_);
    // Before NewAI sets a source, the timer is base - spread, as for r = 0, and DrawIntn returns
    // 0.
    return SpreadTimer(base, spread, random_ ? random_->Float64() : 0);
}

int AI::DrawIntn(int n) {
    std::lock_guard lock(mutex_);
    return random_ ? static_cast<int>(random_->Intn(n)) : 0;
}

void AI::SetPath(TilePath path) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
    foundWhenLost_.clear();
}

void AI::PassPathTile() {
    std::lock_guard lock(mutex_);
    path_.pop_back();
}

bool AI::PathWaiting() const {
    std::lock_guard lock(mutex_);
    return !foundWhenLost_.empty() || !nextPath_.empty();
}

void AI::AdoptPath(bool onlyWhenLost) {
    // path_ is read here without the lock; only the frame step writes it.
    if (onlyWhenLost && !path_.empty()) return;
    std::lock_guard lock(mutex_);
    // The path found while lost is taken first, then nextPath_ replaces it if a later search left
    // one, so the newest waiting path is walked.
    if (!foundWhenLost_.empty()) path_ = std::exchange(foundWhenLost_, {});
    if (!nextPath_.empty()) path_ = std::exchange(nextPath_, {});
}

void NewAI(AI& ai, zarn::event::CID id, zarn::rng::Source& random) {
    NewCharacter(ai, id);
    // id is replaced with ai.CID after NewCharacter, so every binding below goes to the entity ai
    // now belongs to.
    id = ai.CID;
    ai.WanderVector = zarn::physics::NewVector(1, 0);
    ai.WaitTime = 0;
    ai.WanderTime = 0;
    ai.SwitchTime = -1;
    ai.DefWaitTime = 0;
    ai.DefWanderTime = 0;
    ai.DefSwitchTime = -1;
    ai.WaitTimeRand = 0;
    ai.WanderTimeRand = 0;
    ai.SwitchTimeRand = 0;
    ai.HearingRadius = 0;
    ai.AfterWaitState = StateAlertSearch;
    ai.AfterSwitchState = StateWander;
    ai.State = StateIdle;
    {
        // Derived before the lock is taken, so random is not drawn while ai's mutex is held.
        auto own = zarn::rng::Derive(random);
        std::lock_guard lock(ai.mutex_);
        ai.random_ = std::move(own);
    }
    // The aim source is derived after the timer source, so random is drawn in that order.
    ai.aim_ = zarn::rng::DeriveLocked(random);

    id.Bind(enterAI, "EnterFrame");
    id.Bind(onHitHealthy, "onHit");
    id.Bind(alert, "Alert");
    id.Bind(alertOff, "AlertOff");
    id.Bind(caution, "Caution");
    id.Bind(stat_::Bind("EnemyStunned", 1), "StunStart");
    // The table holds only the door handler.
    for (const auto& [label, handler] : aiCollisionBindings()) ai.FootSpace.AddOnHit(label, handler);
}

int alert(zarn::event::CID id, const std::any& payload) {
    const auto* at = zarn::event::Payload<class_::AlertPayload>(payload);
    const std::shared_ptr<Enemy> enemy = id.E<Enemy>();
    if (!at || !enemy) return zarn::event::KeepBinding;
    // The payload's first two entries are x and y in pixels, and SetAlert runs only when the
    // position actually moved.
    if (enemy->GetAI().MovePlayerPos((*at)[0], (*at)[1])) enemy->SetAlert();
    return zarn::event::KeepBinding;
}

int caution(zarn::event::CID id, const std::any&) {
    if (const std::shared_ptr<Enemy> enemy = id.E<Enemy>()) enemy->SetCaution();
    return zarn::event::KeepBinding;
}

int alertOff(zarn::event::CID id, const std::any&) {
    if (const std::shared_ptr<Enemy> enemy = id.E<Enemy>()) enemy->SetNormal();
    return zarn::event::KeepBinding;
}

void aiCollideDoor(zarn::event::CID, zarn::event::CID door) {
    // Sent as an onHit event on the door with the open label and strength 0, the same path a hit
    // takes.
    door.Trigger("onHit", class_::HitPayload{class_::LabelDoorOpen, 0});
}

const std::map<zarn::collision::Label, zarn::collision::OnHit>& aiCollisionBindings() {
    static const std::map<zarn::collision::Label, zarn::collision::OnHit> table{
        {class_::LabelDoor, zarn::collision::OnIDs(aiCollideDoor)},
    };
    return table;
}

}  // namespace characters
