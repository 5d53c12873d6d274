/*
 * Keeps the one process-wide entity table: a vector of shared_ptrs indexed by identifier minus
 * one, guarded by idMutex, plus an atomic copy of its epoch for lock-free staleness checks.
 * Registration appends and hands out the next index with the table's epoch; lookups and forgets
 * refuse identifiers of another epoch; a reset empties the vector, restarts indices at 1 and
 * advances the epoch. Removed entities are moved out under the lock and released after it.
 */
#include "zarn/event/entity.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "zarn/dlog/dlog.h"
#include "zarn/dlog/fatal.h"

namespace zarn::event {
namespace {

struct EntityTable {
    std::mutex idMutex;
    std::vector<std::shared_ptr<Entity>> callers;  // identifier n at n - 1
    std::int64_t highestID = 0;
    Epoch epoch = SceneEpoch();
    // A lock-free copy of `epoch` for the frequent staleness checks.
    std::atomic<Epoch> published{epoch};
};

// Never destroyed: tasks may still look entities up while the process ends.
EntityTable& Table() {
    static auto* table = new EntityTable;
    return *table;
}

}  // namespace

CID Entity::Register() {
    // weak_from_this is empty unless a shared_ptr already owns this object, which is how an
    // unshared entity is detected.
    auto self = weak_from_this().lock();
    if (!self) {
        dlog::Fatal("entity registered while not held by a std::shared_ptr: make it with std::make_shared, or "
                    "its kind's maker, before Init");
    }
    return NextID(std::move(self));
}

CID NextID(std::shared_ptr<Entity> entity) {
    if (!entity) dlog::Fatal("entity registered as nothing: NextID needs the entity's std::shared_ptr");
    auto& table = Table();
    std::lock_guard lock(table.idMutex);
    ++table.highestID;
    table.callers.push_back(std::move(entity));
    // Index and epoch are read under the same lock as the append, so they always name one table;
    // after a reset the first entity gets index 1 of the new epoch.
    return CID(table.epoch, table.highestID);
}

std::shared_ptr<Entity> CID::E() const {
    if (Index() < 1) return nullptr;
    auto& table = Table();
    std::lock_guard lock(table.idMutex);
    // An earlier epoch is refused even when its index is in range, so index 3 of the last scene
    // never returns this scene's entity 3. A forgotten slot holds null and is returned as such.
    if (GetEpoch() != table.epoch || Index() > static_cast<std::int64_t>(table.callers.size())) {
        return nullptr;
    }
    return table.callers[static_cast<std::size_t>(Index() - 1)];
}

void ForgetEntity(CID cid) {
    if (cid.Index() < 1) return;
    if (IsStale(cid)) {
        dlog::Verb("ignoring forget of identifier", cid, "from an ended scene");
        return;
    }
    auto& table = Table();
    std::shared_ptr<Entity> forgotten;  // its destructor may call back in: run it unlocked
    {
        std::lock_guard lock(table.idMutex);
        // Rechecked under the lock: a reset may have run after IsStale.
        if (cid.GetEpoch() != table.epoch) return;
        if (cid.Index() <= static_cast<std::int64_t>(table.callers.size())) {
            // The slot is emptied, not erased, so later indices keep their places.
            forgotten = std::move(table.callers[static_cast<std::size_t>(cid.Index() - 1)]);
        }
    }
}

void ResetEntities() {
    auto& table = Table();
    std::vector<std::shared_ptr<Entity>> dropped;
    {
        std::lock_guard lock(table.idMutex);
        table.highestID = 0;
        dropped.swap(table.callers);
        // For example, table epoch 5 in scene epoch 5 becomes 6 on a second reset; with a new
        // scene epoch of 9 it becomes 9.
        table.epoch = std::max(SceneEpoch(), table.epoch + 1);
        // Lock-free readers see the new epoch only from here, after the table was emptied.
        table.published.store(table.epoch);
    }
}

std::int64_t HighestID() {
    auto& table = Table();
    std::lock_guard lock(table.idMutex);
    return table.highestID;
}

Epoch IdentifierEpoch() { return Table().published.load(); }

// The global caller carries epoch 0 in every table, since CID's constructor forces it, so it is
// exempted rather than compared.
bool IsStale(CID cid) { return !cid.IsGlobal() && cid.GetEpoch() != IdentifierEpoch(); }

}  // namespace zarn::event
