/*
 * Carries out CID's bus operations by forwarding to the current bus and the pending queues, with
 * this identifier as the caller. The unbind-all forms send RemoveAll a BindingOption with an empty
 * event name and priority 0.
 */
#include "zarn/event/cid.h"

#include <ostream>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/event/binding_set.h"
#include "zarn/event/bus.h"
#include "zarn/event/dispatch.h"
#include "zarn/event/entity.h"
#include "zarn/event/in_flight.h"
#include "zarn/event/pending.h"
#include "zarn/go.h"

namespace zarn::event {

CID CID::Current(std::int64_t index) { return CID(IdentifierEpoch(), index); }

// For the global caller this calls the entity's Init, which registers it and yields a fresh
// identifier.
CID CID::Parse(Entity& entity) const { return IsGlobal() ? entity.Init() : *this; }

void CID::Bind(Bindable fn, std::string name) const { ThisBus()->Bind(std::move(fn), std::move(name), *this); }

void CID::UnbindAll() const { event::UnbindAll(BindingOption{{"", *this}, 0}); }

void CID::UnbindAllAndRebind(std::vector<Bindable> binds, std::vector<std::string> events) const {
    event::UnbindAllAndRebind(BindingOption{{"", *this}, 0}, std::move(binds), *this, std::move(events));
}

void CID::RebindMapping(const EventMapping& mapping) const {
    UnbindAllAndRebind(mapping.binds, mapping.eventNames);
}

void CID::Trigger(std::string name, std::any payload) const {
    // Checked before go, so a stale identifier starts no task and raises no InFlight count.
    if (IsStale(*this)) {
        dlog::Verb("ignoring trigger of", name, "for identifier", *this, "from an ended scene");
        return;
    }
    go([cid = *this, name = std::move(name), payload = std::move(payload), counted = detail::InFlight()] {
        // The scene may have ended before this task began.
        if (IsStale(cid)) {
            dlog::Verb("ignoring trigger of", name, "for identifier", cid, "from an ended scene");
            return;
        }
        // ThisBus is read when the task runs, so after a ResetBus the dispatch reaches the new
        // bus, whose map holds only handlers bound since the reset.
        detail::DispatchTo(*ThisBus(), name, payload, cid);
    });
}

std::string CID::String() const { return std::to_string(index_); }

std::ostream& operator<<(std::ostream& out, CID cid) { return out << cid.Index(); }

}  // namespace zarn::event
