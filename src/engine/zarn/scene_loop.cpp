#include "zarn/scene_loop.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "zarn/dlog/dlog.h"
#include "zarn/engine_reset.h"
#include "zarn/event/bus.h"
#include "zarn/go.h"
#include "zarn/logic_loop.h"
#include "zarn/scene.h"
#include "zarn/state.h"
#include "zarn/transition.h"
#include "zarn/viewport.h"
#include "zarn/window.h"

namespace zarn {
namespace {

// Logic tasks of ended scenes are joined once they have finished; the
// scene loop never waits on one that has not.
class EndedLogicTasks {
public:
    void Add(std::unique_ptr<LogicTask> task) {
        std::erase_if(tasks_, [](const auto& t) { return t->Finished(); });
        tasks_.push_back(std::move(task));
    }
    // Joins every one, waiting for those still finishing a frame.
    void JoinAll() { tasks_.clear(); }

private:
    std::vector<std::unique_ptr<LogicTask>> tasks_;
};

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
        if (!got.ok || got.index == 1) return;
        const bool more = Guarded("loop", scene.Loop, [] { return false; });
        sceneLoopCalls.fetch_add(1);
        sceneLoopCalls.notify_all();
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

std::atomic<std::int64_t> sceneLoopCalls{0};

void WaitSceneLoopCalls(std::int64_t n) {
    for (std::int64_t seen = sceneLoopCalls.load(); seen < n; seen = sceneLoopCalls.load()) sceneLoopCalls.wait(seen);
}

void sceneLoop(const std::string& firstScene) {
    globalFirstScene = firstScene;
    SetCurrentScene("loading");
    std::string prevScene;
    SceneResult result;
    EndedLogicTasks ended;

    dlog::Info("First Scene Start");
    drawCh.Send(true);
    drawCh.Send(true);
    dlog::Verb("Draw Channel Activated");

    for (;;) {
        const std::string name = CurrentScene();
        const std::optional<Scene> scene = GetScene(name);
        if (!scene) {
            ended.JoinAll();
            EndProgram(name);
            return;
        }

        updateScreen(0, 0);
        dlog::Info("Scene Start", name);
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
        LoopScene(*scene);

        dlog::Info("Scene End", name);
        logic->Stop();
        ended.Add(std::move(logic));
        prevScene = name;
        drawCh.Send(true);
        resetEngine();

        auto [next, nextResult] = Guarded("end", scene->End, [] { return NextScene{}; });
        SetCurrentScene(next);
        result = nextResult ? std::move(*nextResult) : SceneResult{};
        SetEB(event::ThisBus());
        SignalDebugReset();
    }
}

}  // namespace zarn
