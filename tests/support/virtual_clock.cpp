/*
 * Ties the manual engine clock to this object's lifetime: construction installs it, destruction
 * removes it, and Now and Advance hand their work to it.
 */
#include "virtual_clock.h"

#include "zarn/timing/timer.h"

namespace zarn::testsupport {

VirtualClock::VirtualClock() { timing::InstallManualClock(); }

VirtualClock::~VirtualClock() { timing::RemoveManualClock(); }

render::TimePoint VirtualClock::Now() const { return timing::Now(); }

void VirtualClock::Advance(render::Clock::duration d) { timing::AdvanceManualClock(d); }

}  // namespace zarn::testsupport
