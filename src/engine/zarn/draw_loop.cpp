/*
 * Runs the draw task as a loop driven by two channels: signals from the scene loop move it from
 * drawing to parked to loading and back, and ticks pace the frames. SignalOrTick waits on both and
 * reports which one fired or that one closed; NextSignal drops ticks until a signal arrives. Every
 * frame is drawn into one RGBA buffer and published through one texture, both made once at start.
 * Viewport requests are applied only in drawing and loading, so they wait while the task is
 * parked.
 */
#include "zarn/draw_loop.h"

#include <optional>

#include "zarn/dlog/dlog.h"
#include "zarn/render/drawstack.h"
#include "zarn/dlog/fatal.h"
#include "zarn/state.h"
#include "zarn/viewport.h"
#include "zarn/window.h"

namespace zarn {
namespace {

// Every frame starts from this fill, so pixels that nothing draws show black rather than what the
// last frame left.
constexpr render::Color kOpaqueBlack{0, 0, 0, 255};

enum class Wake { Signal, Tick, Closed };

// Select blocks until either channel yields, and index 0 is the signals case because of the order
// of the RecvCase arguments. A result that is not ok is reported as Closed.
Wake SignalOrTick(Chan<bool>& signals, Chan<DrawClock::time_point>& ticks) {
    std::optional<bool> signal;
    std::optional<DrawClock::time_point> tick;
    const SelectResult got = Select(RecvCase(signals, signal), RecvCase(ticks, tick));
    if (!got.ok) return Wake::Closed;
    return got.index == 0 ? Wake::Signal : Wake::Tick;
}

// Waits for the next signal; ticks meanwhile are let pass. False when a
// channel closed.
bool NextSignal(Chan<bool>& signals, Chan<DrawClock::time_point>& ticks) {
    for (;;) {
        switch (SignalOrTick(signals, ticks)) {
            case Wake::Signal:
                return true;
            case Wake::Closed:
                return false;
            case Wake::Tick:
                break;
        }
    }
}

void ApplyViewportRequest(const char* message) {
    if (auto at = takeViewportRequest()) {
        dlog::Verb(message);
        updateScreen(at->X, at->Y);
    }
}

void DrawStackFrame(render::RGBA& buffer, platform::Texture& texture) {
    buffer.Fill(kOpaqueBlack);
    render::PreDraw();
    const IntPoint view = ViewPos.load();
    render::GlobalDrawStack()->Draw(buffer, {view.X, view.Y}, ScreenWidth.load(), ScreenHeight.load());
    drawLoopPublish(texture);
}

void DrawLoadingFrame(render::RGBA& buffer, platform::Texture& texture) {
    buffer.Fill(kOpaqueBlack);
    if (auto loading = LoadingR()) loading->Draw(buffer);
    drawLoopPublish(texture);
}

}  // namespace

void drawLoop(Chan<bool>& signals, Chan<DrawClock::time_point>& ticks, const std::function<void()>& startTicks) {
    // Nothing is set up, not even the texture, until the first signal; ticks before it are
    // dropped.
    if (!NextSignal(signals, ticks)) return;

    render::RGBA buffer = WinBuffer();
    platform::Driver* screen = ScreenControl();
    if (!screen) dlog::Fatal("the draw task started before the window system");
    auto texture = screen->NewTexture({buffer.Width(), buffer.Height()});
    if (!texture) {
        dlog::Error(texture.error());
        dlog::Fatal(texture.error().Message());
    }
    platform::Texture& tex = **texture;

    buffer.Fill(kOpaqueBlack);
    drawLoopPublish(tex);
    startTicks();
    dlog::Verb("Draw Loop Start");

    for (;;) {
        // Drawing. The first frame of a scene is what its player waited
        // for since choosing it: the line marks when it is on the screen.
        for (bool first = true;; first = false) {
            const Wake wake = SignalOrTick(signals, ticks);
            if (wake == Wake::Closed) return;
            if (wake == Wake::Signal) break;
            ApplyViewportRequest("Got something from viewport channel");
            DrawStackFrame(buffer, tex);
            if (first) dlog::Verb("Presented the first frame of", CurrentScene());
        }
        dlog::Verb("Got something from draw channel");

        // Parked.
        if (!NextSignal(signals, ticks)) return;
        dlog::Verb("Starting loading");

        // Loading.
        for (;;) {
            // Here only ticks are waited on, so a signal that arrives is seen only after the next
            // tick's frame, and a closed signals channel is noticed only once a tick comes.
            if (!ticks.Recv()) return;
            DrawLoadingFrame(buffer, tex);
            ApplyViewportRequest("Got something from viewport channel (waiting on draw)");
            if (signals.TryRecv()) break;
            if (signals.Closed()) return;
        }
    }
}

}  // namespace zarn
