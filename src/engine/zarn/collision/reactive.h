#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

#include "zarn/collision/label.h"
#include "zarn/collision/space.h"
#include "zarn/event/cid.h"
#include "zarn/rwlock.h"

// Spaces that act on what they touch: particles with collision and the
// characters' feet ask, every frame, for their handlers to run against
// everything they overlap.
namespace zarn::collision {

// Called with the reactive space first and the space it hit second.
using OnHit = std::function<void(const Space& own, const Space& hit)>;

class ReactiveSpace : public Space {
public:
    // No space and no handlers.
    ReactiveSpace();
    explicit ReactiveSpace(Space s);

    // Sets the handler for hits of label l, replacing an earlier one.
    // Copies of a reactive space share their handlers.
    void AddOnHit(Label l, OnHit fn) const;

    // The same handlers on another space: a generator's particles share
    // one handler map this way.
    ReactiveSpace OnSpace(Space s) const;

    // Runs the handler of each hit's label against every space of the
    // collision tree that overlaps this one (itself too when it is in the
    // tree), each on a task of its own. The result is true when at least one
    // handler ran, and is ready only once every handler has returned.
    std::future<bool> CallOnHits() const;

    // The same handlers run on the calling task instead, one after another
    // in the tree's order, with the same answer. Every colliding particle
    // and every character's feet ask this each frame; a task per hit and a
    // wait for it cost each of them two thread switches for nothing, since
    // the caller could not go on before the handlers were done anyway. So
    // a handler must not wait for its caller's task, nor take a lock the
    // caller holds: it could not have on a task of its own either. An
    // exception escaping a handler is logged at ERROR, as a task's would
    // be, and the handlers after it still run.
    bool CallOnHitsAndWait() const;

    // Moves the space, which must be in no tree, to (x, y) and then runs
    // CallOnHitsAndWait: what a colliding particle does every frame, with
    // the box it was moved to searched without being read back.
    bool MoveToAndCallOnHits(double x, double y) const;

private:
    struct Handlers {
        // Read by every particle of a generator each frame, from several
        // tasks at once; written only when a handler is set. Each handler
        // is held through a pointer, so that a hit takes it with a count,
        // not a copy of whatever the handler captured.
        WriterPreferringMutex mutex;
        std::map<Label, std::shared_ptr<const OnHit>> onHits;
        // Bit l set when label l (below 64) has a handler: most spaces a
        // particle meets (floors) have none, and this turns them away
        // without a search of the map.
        std::uint64_t handledSmall = 0;
    };
    using HandledHits = std::pmr::vector<std::pair<Space, std::shared_ptr<const OnHit>>>;

    // s sharing the given handlers: a particle's space gets its generator's
    // map without a map of its own made and dropped first.
    ReactiveSpace(Space s, std::shared_ptr<Handlers> handlers);

    // The spaces overlapping box, this one's, that have a handler, with it;
    // the list is kept in memory, which must outlive it.
    HandledHits handledHits(const rtree::Rect& box, std::pmr::memory_resource* memory) const;
    bool callAndWait(const HandledHits& handled) const;
    // Runs each handler on a task of its own.
    std::future<bool> run(HandledHits handled) const;

    std::shared_ptr<Handlers> handlers_;
};

// s with an empty handler map.
ReactiveSpace NewReactiveSpace(Space s);

// An OnHit that passes the owners of both spaces on to fn.
OnHit OnIDs(std::function<void(event::CID own, event::CID hit)> fn);

}  // namespace zarn::collision
