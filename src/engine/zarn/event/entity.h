#pragma once

#include <cstdint>
#include <memory>

#include "zarn/epoch.h"
#include "zarn/event/cid.h"

// The entity table: the owner of every registered entity, found again by
// identifier from any task. It holds each entity until the entity is
// forgotten or the table is reset at the scene end.
//
// The rule: an entity is held by a std::shared_ptr before it registers. Make
// it with std::make_shared (or the maker of its kind, which returns one) and
// then Init it; registering a record that is not shared-owned, or nothing,
// is a programming error that ends the program with a fatal line, since its
// identifier would find nothing and its handlers would silently never run.
namespace zarn::event {

class Entity : public std::enable_shared_from_this<Entity> {
public:
    virtual ~Entity() = default;
    // Registers the object (through NextID) and returns its new identifier.
    virtual CID Init() = 0;

protected:
    // NextID for this object, which must be held by a std::shared_ptr
    // (fatal otherwise).
    CID Register();
};

// Appends the entity to the table under the next index; an absent entity is
// fatal.
CID NextID(std::shared_ptr<Entity> entity);

// Clears the entry: handlers bound under the identifier stop being called,
// though their bindings remain until unbound. An identifier of an earlier
// table is ignored (logged at VERBOSE).
void ForgetEntity(CID cid);

// Empties the table and starts a new identifier epoch: the scene epoch, or
// one past the last table's when the table is reset twice in one scene.
void ResetEntities();

// The last index the current table handed out: 0 after a reset.
std::int64_t HighestID();

// The epoch of the identifiers the table issues now.
Epoch IdentifierEpoch();

// True for an identifier of an earlier table; never for the global caller.
bool IsStale(CID cid);

}  // namespace zarn::event
