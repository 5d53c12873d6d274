#pragma once

#include <any>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "zarn/epoch.h"

namespace zarn::event {

class CID;
class Entity;
struct EventMapping;

// An event handler: given the identifier it was bound under and the event's
// payload (possibly empty), it returns 2 to unbind every handler of this
// caller for the event (for the global caller: every handler of the event),
// 3 to unbind itself, anything else (0) to stay bound.
using Bindable = std::function<int(CID, const std::any&)>;

inline constexpr int KeepBinding = 0;
inline constexpr int UnbindCaller = 2;
inline constexpr int UnbindHandler = 3;

// An entity identifier. Indices count from 1 in each scene and start again
// after the entity table is reset, so an identifier also carries the epoch
// of the table that issued it: one kept by a task of an ended scene then
// names nothing instead of an unrelated entity of the new scene. Index 0 is
// the global caller, the same in every epoch; the default value is it.
class CID {
public:
    constexpr CID() = default;
    constexpr CID(Epoch epoch, std::int64_t index) : epoch_(index == 0 ? 0 : epoch), index_(index) {}

    // The identifier `index` of the current entity table.
    static CID Current(std::int64_t index);

    constexpr std::int64_t Index() const { return index_; }
    constexpr Epoch GetEpoch() const { return epoch_; }
    constexpr bool IsGlobal() const { return index_ == 0; }

    // Epoch first, then index: callers of one scene keep their order.
    friend constexpr auto operator<=>(const CID&, const CID&) = default;

    // The entity registered under this identifier; nothing for the global
    // caller, an index outside the table, a forgotten entry or an identifier
    // of an earlier table.
    std::shared_ptr<Entity> E() const;
    // E(), as the entity's own type; nothing when it is of another type.
    template <class T>
    std::shared_ptr<T> E() const {
        return std::dynamic_pointer_cast<T>(E());
    }

    // This identifier, or for the global caller the entity's new one.
    CID Parse(Entity& entity) const;

    // Requests only: the worker applies them after the current dispatches.
    void Bind(Bindable fn, std::string name) const;
    void UnbindAll() const;
    // Replaces all of this caller's handlers by binds[k] under events[k] in
    // one step: no dispatch sees the caller with neither set.
    void UnbindAllAndRebind(std::vector<Bindable> binds, std::vector<std::string> events) const;
    void RebindMapping(const EventMapping& mapping) const;

    // Dispatches to this caller's handlers only, on a task of its own, on
    // the bus current when that task runs.
    void Trigger(std::string name, std::any payload = {}) const;

    // The index in decimal.
    std::string String() const;

private:
    Epoch epoch_ = 0;
    std::int64_t index_ = 0;
};

std::ostream& operator<<(std::ostream& out, CID cid);

}  // namespace zarn::event

template <>
struct std::hash<zarn::event::CID> {
    std::size_t operator()(zarn::event::CID cid) const noexcept {
        return std::hash<std::uint64_t>()(cid.GetEpoch() * 0x9E3779B97F4A7C15ull ^
                                          static_cast<std::uint64_t>(cid.Index()));
    }
};
