/*
 * Keeps the stack in use and a reset template behind one mutex, in a global built on first use,
 * and routes Draw calls to entries of whichever stack is current. Readers copy the shared pointer
 * under the lock and then work without it. A SetDrawStack or ResetDrawStack during a tick
 * therefore leaves the old stack alive for anyone still holding it. A stack's entries never
 * change; only which stack is installed changes.
 */
#include "zarn/render/drawstack.h"

#include <ostream>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/render/heap.h"
#include "zarn/timing/timing.h"

namespace zarn::render {
namespace {

struct Globals {
    std::mutex mutex;
    std::shared_ptr<DrawStack> global;
    std::shared_ptr<DrawStack> initial;

    Globals() {
        // Until the game installs its own stack, Draw goes to this single heap. The template is
        // taken from it, so a reset gives the same shape.
        global = std::make_shared<DrawStack>(std::vector<std::shared_ptr<Addable>>{NewHeap(false)});
        initial = global->Copy();
    }
};

Globals& TheGlobals() {
    static Globals globals;
    return globals;
}

}  // namespace

DrawStack::DrawStack(std::vector<std::shared_ptr<Addable>> entries) : as_(std::move(entries)) {
    for (const auto& a : as_) {
        // Marking each entry as on a stack makes it queue additions for this stack's PreDraw to
        // drain.
        if (a) a->OnStack();
    }
}

void DrawStack::PreDraw() {
    for (const auto& a : as_) {
        if (a) a->PreDraw();
    }
}

void DrawStack::Draw(RGBA& buffer, Point view, int w, int h) {
    for (const auto& a : as_) {
        if (a) a->draw(buffer, view, w, h);
    }
}

std::shared_ptr<DrawStack> DrawStack::Copy() const {
    std::vector<std::shared_ptr<Addable>> fresh;
    fresh.reserve(as_.size());
    // A null entry stays null, so indices keep matching the original stack.
    for (const auto& a : as_) fresh.push_back(a ? a->Copy() : nullptr);
    return std::make_shared<DrawStack>(std::move(fresh));
}

std::shared_ptr<Addable> DrawStack::Entry(std::size_t i) const { return i < as_.size() ? as_[i] : nullptr; }

std::string DrawStack::String() const {
    std::string out = "DrawStack{";
    for (std::size_t i = 0; i < as_.size(); ++i) {
        if (i > 0) out += ' ';
        out += as_[i] ? as_[i]->String() : "<nil>";
    }
    return out + "}";
}

std::ostream& operator<<(std::ostream& os, const DrawStack& stack) { return os << stack.String(); }

std::shared_ptr<DrawStack> GlobalDrawStack() {
    Globals& g = TheGlobals();
    std::lock_guard lock(g.mutex);
    return g.global;
}

void SetDrawStack(std::vector<std::shared_ptr<Addable>> entries) {
    auto stack = std::make_shared<DrawStack>(std::move(entries));
    // The new stack and its template are built before the lock is taken, and logging happens after
    // it is released, so the globals mutex is held only for the two assignments.
    auto initial = stack->Copy();
    {
        Globals& g = TheGlobals();
        std::lock_guard lock(g.mutex);
        g.global = stack;
        g.initial = initial;
    }
    dlog::Info("Global", *stack, "Initial", *initial);
}

void ResetDrawStack() {
    Globals& g = TheGlobals();
    std::lock_guard lock(g.mutex);
    // The template is copied again on every reset, so it is never drawn into itself.
    g.global = g.initial->Copy();
}

void PreDraw() { GlobalDrawStack()->PreDraw(); }

Result<std::shared_ptr<Renderable>> Draw(std::shared_ptr<Renderable> r, int layer) {
    if (!r) {
        dlog::Error("Tried to draw nil");
        return std::unexpected(Error("Tried to draw nil"));
    }
    auto stack = GlobalDrawStack();
    // On a one-entry stack the argument becomes r's layer: Draw(r, 5) on the default stack adds r
    // to the heap at layer 5. On a larger stack it picks the entry, and r keeps its own GetLayer.
    if (stack->Len() == 1) {
        if (auto only = stack->Entry(0)) return only->Add(std::move(r), layer);
    } else if (layer >= 0 && static_cast<std::size_t>(layer) < stack->Len()) {
        if (auto entry = stack->Entry(static_cast<std::size_t>(layer))) {
            // The layer is read before r is moved into the call.
            const int own = r->GetLayer();
            return entry->Add(std::move(r), own);
        }
    }
    dlog::Error("Layer", layer, "does not exist on global draw stack");
    return std::unexpected(Error("Layer does not exist on stack"));
}

void UndrawAfter(std::shared_ptr<Renderable> r, std::chrono::steady_clock::duration d) {
    if (!r) return;
    // The timed task holds its own shared_ptr, so r stays alive until the call runs even if every
    // other owner lets go.
    timing::GoAfter(d, [r = std::move(r)] { r->UnDraw(); });
}

Result<std::shared_ptr<Renderable>> DrawForTime(std::shared_ptr<Renderable> r, int layer,
                                                std::chrono::steady_clock::duration d) {
    auto drawn = Draw(r, layer);
    // The removal is scheduled only when Draw accepted r; a refused draw schedules nothing.
    if (drawn) UndrawAfter(std::move(r), d);
    return drawn;
}

}  // namespace zarn::render
