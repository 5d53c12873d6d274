#pragma once

#include <cstdint>
#include <string>

#include "zarn/event/cid.h"

// Raising statistics. Each function triggers the event named after the
// statistic on the current bus, globally; nothing is counted unless the
// scene bound TrackStats or TrackTimeStats to that name.
//
//   stat_::Inc("EnemyKilled");
//   player.Bind(stat_::TimedOn("Running"), "KeyDownLeftShift");
namespace stat_ {

// Raises name with a Stat of inc.
void Trigger(const std::string& name, std::int64_t inc);
// Trigger(name, 1).
void Inc(const std::string& name);

// Raises name with a TimedStat of on.
void TriggerTimed(const std::string& name, bool on);
void TriggerOn(const std::string& name);
void TriggerOff(const std::string& name);

// Handlers that raise the statistic whenever their event fires and stay
// bound.
zarn::event::Bindable Bind(std::string name, std::int64_t inc);
zarn::event::Bindable TimedBind(std::string name, bool on);
zarn::event::Bindable TimedOn(std::string name);
zarn::event::Bindable TimedOff(std::string name);

}  // namespace stat_
