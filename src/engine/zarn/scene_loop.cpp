#include "zarn/scene_loop.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/engine_reset.h"
#include "zarn/event/bus.h"
#include "zarn/free_memory.h"
#include "zarn/go.h"
#include "zarn/logic_loop.h"
#include "zarn/run_random.h"
#include "zarn/scene.h"
#include "zarn/scene_progress.h"
#include "zarn/state.h"
#include "zarn/transition.h"
#include "zarn/viewport.h"
#include "zarn/window.h"

namespace zarn {
namespace {

// The game's functions run on the engine's tasks; one that throws is a
// fault in the game, logged rather than allowed to end the process.
template <class Fn, class Fallback>
auto Guarded(const char* what, Fn&& fn, Fallback fallback) -> decltype(fallback()) {
    try {
        return fn();
    } catch (const std::exception& e) {
        dlog::Error("scene", what, "threw:", e.what());
    } catch (...) {
        dlog::Error("scene", what, "threw");
    }
    return fallback();
}

void StartScene(const Scene& scene, const std::string& name, const std::string& prev, std::any input) {
    go([start = scene.Start, name, prev, input = std::move(input)] {
        dlog::Info("Starting scene", name);
        Guarded("start", [&] { start(prev, input); }, [] {});
        transitionCh.Send(true);
    });
}

// Runs the loop function once per logic frame until it returns false or a
// "skip scene" arrives, which ends the scene the same way.
void LoopScene(const Scene& scene) {
    for (;;) {
        std::optional<bool> frame;
        std::optional<bool> skip;
        const SelectResult got = Select(RecvCase(sceneCh, frame), RecvCase(skipSceneCh, skip));
        if (!got.ok || got.index == 1) {
            detail::NoteSceneSkipped();
            return;
        }
        const bool more = Guarded("loop", scene.Loop, [] { return false; });
        detail::NoteLoopCall(more);
        if (!more) return;
    }
}

void SignalDebugReset() {
    if (debugResetInProgress.exchange(true)) return;
    go([] {
        debugResetCh.Send(true);
        debugResetInProgress.store(false);
    });
}

void EndProgram(const std::string& name) {
    dlog::Error("The scene", name, "is not registered; ending the program");
    if (auto window = WindowControl()) window->Close();
}

}  // namespace

void sceneLoop(const std::string& firstScene) {
    globalFirstScene = firstScene;
    SetCurrentScene("loading");
    std::string prevScene;
    SceneResult result;

    dlog::Info("First Scene Start");
    drawCh.Send(true);
    drawCh.Send(true);
    dlog::Verb("Draw Channel Activated");

    for (;;) {
        const std::string name = CurrentScene();
        const std::optional<Scene> scene = GetScene(name);
        if (!scene) {
            EndProgram(name);
            return;
        }

        updateScreen(0, 0);
        dlog::Info("Scene Start", name);
        // Here and not in the Start task, so the n-th scene of a run gets
        // the n-th generator whatever the tasks' timing.
        StartSceneRandom();
        StartScene(*scene, name, prevScene, std::move(result.NextSceneInput));
        sceneTransition(result);
        dlog::Info("Starting load animation");
        drawCh.Send(true);
        dlog::Info("Getting Transition Signal");
        transitionCh.Recv();
        dlog::Info("Resume Drawing");
        drawCh.Send(true);

        dlog::Info("Looping Scene");
        auto logic = LogicTask::Start(eb());
        detail::NoteSceneStarted();
        LoopScene(*scene);

        dlog::Info("Scene End", name);
        // Once stopped, the task has no frame left to run and ends at once:
        // joined here, none of its threads outlives its scene.
        logic->Stop();
        logic.reset();
        prevScene = name;
        drawCh.Send(true);
        resetEngine();
        dlog::Verb("Engine reset after", name);

        auto [next, nextResult] = Guarded("end", scene->End, [] { return NextScene{}; });
        SetCurrentScene(next);
        result = nextResult ? std::move(*nextResult) : SceneResult{};
        SetEB(event::ThisBus());
        SignalDebugReset();
        // What the scene left behind goes back to the system before the
        // next one builds its own.
        RetireIdleGoWorkers();
        ReturnFreeMemory();
    }
}

}  // namespace zarn
