/*
 * Reports a mouse event on a console output: positions first, then the entity found by probing the
 * collision tree and, failing that, the mouse index. mouseDetails routes this to standard output
 * through one process-wide output.
 */
#include "zarn/mouse_details.h"

#include <iostream>
#include <vector>

#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/text.h"
#include "zarn/entity_text.h"
#include "zarn/event/entity.h"
#include "zarn/event/payload.h"
#include "zarn/mouse/event.h"
#include "zarn/mouse/index.h"
#include "zarn/state.h"

namespace zarn {
namespace {

constexpr double kProbe = 16;

void Report(const mouse::Event& e, ConsoleOutput& out) {
    const IntPoint view = ViewPos.load();
    const int bx = static_cast<int>(e.X);
    const int by = static_cast<int>(e.Y);
    // Example: a view at (100, 50) and a pointer at buffer (12.7, 3.2) truncate to bx 12 and by 3,
    // giving world (112, 53).
    const int x = view.X + bx;
    const int y = view.Y + by;
    out.Line(dlog::JoinText("Mouse at:", x, y, "rel:", e.X, e.Y));

    std::vector<collision::Space> found = collision::Hits(collision::NewUnassignedSpace(x, y, kProbe, kProbe));
    if (found.empty()) found = mouse::Hits(collision::NewUnassignedSpace(bx, by, kProbe, kProbe));
    if (found.empty()) return;

    const event::CID cid = found.front().GetCID();
    // Only an identifier from 1 to the highest issued that is not stale gets a dump; any other
    // prints its identifier.
    if (cid.Index() >= 1 && !event::IsStale(cid) && cid.Index() <= event::HighestID()) {
        out.Line(EntityDump(cid.E(), cid));
    } else {
        out.Line("No entity  " + cid.String());
    }
}

}  // namespace

event::Bindable mouseDetailsTo(std::shared_ptr<ConsoleOutput> out) {
    return [out = std::move(out)](event::CID, const std::any& payload) {
        if (const auto* e = event::Payload<mouse::Event>(payload)) Report(*e, *out);
        return event::KeepBinding;
    };
}

int mouseDetails(event::CID caller, const std::any& payload) {
    static auto* out = new ConsoleOutput(std::cout);
    // The no-op deleter keeps the shared pointer from freeing the static output.
    static const event::Bindable toStdout = mouseDetailsTo(std::shared_ptr<ConsoleOutput>(out, [](auto*) {}));
    return toStdout(caller, payload);
}

}  // namespace zarn
