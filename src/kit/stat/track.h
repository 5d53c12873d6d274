#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zarn/epoch.h"
#include "zarn/event/cid.h"
#include "zarn/timing/clock.h"

// The statistics store: totals by statistic name, fed by the tracking
// handlers that a scene binds to the statistics' events, and read by the
// completion screen. It lives for the whole process.
//
//   zarn::event::GlobalBind(stat_::TrackStats, "EnemyKilled");
//   zarn::event::GlobalBind(stat_::TrackTimeStats(zarn::SceneEpoch()), "Running");
//
// Handlers run on bus tasks, several at once. Totals and start instants have
// a lock each, and no path holds both: an off reads its start under one,
// lets it go, and only then adds under the other.
namespace stat_ {

// For a Stat payload: adds its increment to the total (an absent name counts
// as 0) and logs the new total at INFO. Returns 0, staying bound.
int TrackStats(zarn::event::CID caller, const std::any& payload);

// The handler for TimedStat payloads of the scene of epoch `scene`, the
// scene that binds it. On starts the statistic's timing now (an on while
// running starts it again). Off adds the nanoseconds since that start to
// the total and logs the new total at INFO; the start is used up, so an off
// without an on since the last off, or without any on, adds nothing and
// logs a WARN. Time comes from the engine clock (zarn::timing::Now), which
// tests can step. Once its scene has ended, a switch reaching it (a
// dispatch its scene's bus ran late) changes nothing: the scene's end has
// closed its statistics (CloseTimed), or will close them as they stood
// then, and time counts only within the scene a statistic was on in.
// Returns 0, staying bound.
zarn::event::Bindable TrackTimeStats(zarn::Epoch scene);

// Ends, at this instant, the on-period of each of names still on, as an
// off would: the nanoseconds since its start are added to its total and
// logged. One already switched off is left as it was, its start kept and
// nothing added, so no period counts twice; a name never switched on, or
// not timed, is passed over. A scene whose end ends the statistics' events
// (the bus is emptied before a scene's end runs) calls it there, so that a
// period still running then is not lost. Safe beside the handlers on any
// task: whichever of it and an off comes first ends the period.
void CloseTimed(const std::vector<std::string>& names);

// Every total: counts, and nanoseconds for timed statistics.
std::map<std::string, std::int64_t> Statistics();
// One total; 0 for a name never counted.
std::int64_t Statistic(const std::string& name);
// The start of the current or last on-period of every timed statistic ever
// switched on: a name here is a timed one.
std::map<std::string, zarn::timing::TimePoint> StatTimes();

}  // namespace stat_
