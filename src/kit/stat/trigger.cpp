/*
 * Turns statistic names into bus events. The plain functions raise an event named after the
 * statistic, carrying a Stat or TimedStat payload. The Bind functions wrap those same calls in
 * handlers that stay bound after every firing.
 */
#include "stat/trigger.h"

#include <utility>

#include "stat/payload.h"
#include "zarn/event/bus.h"

namespace stat_ {

void Trigger(const std::string& name, std::int64_t inc) { zarn::event::Trigger(name, Stat{name, inc}); }

void Inc(const std::string& name) { Trigger(name, 1); }

void TriggerTimed(const std::string& name, bool on) { zarn::event::Trigger(name, TimedStat{name, on}); }

void TriggerOn(const std::string& name) { TriggerTimed(name, true); }

void TriggerOff(const std::string& name) { TriggerTimed(name, false); }

zarn::event::Bindable Bind(std::string name, std::int64_t inc) {
    // The name is moved into the closure, so each handler owns its copy. The firing event's
    // identifier and payload are ignored, so whatever fires the handler raises the same statistic
    // with the same inc.
    return [name = std::move(name), inc](zarn::event::CID, const std::any&) {
        Trigger(name, inc);
        return zarn::event::KeepBinding;
    };
}

zarn::event::Bindable TimedBind(std::string name, bool on) {
    return [name = std::move(name), on](zarn::event::CID, const std::any&) {
        TriggerTimed(name, on);
        return zarn::event::KeepBinding;
    };
}

zarn::event::Bindable TimedOn(std::string name) { return TimedBind(std::move(name), true); }

zarn::event::Bindable TimedOff(std::string name) { return TimedBind(std::move(name), false); }

}  // namespace stat_
