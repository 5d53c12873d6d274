#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "zarn/chan.h"
#include "zarn/event/bus.h"
#include "zarn/render/renderable.h"
#include "zarn/timing/dynamic_ticker.h"

// Package-wide values that the engine's tasks share, and the hand-over
// channels between them. Numbers are atomics because the scene loop writes
// them while game tasks read; texts and the ticker sit behind accessors with
// a lock of their own.
namespace zarn {

// Window buffer size and the logic and draw rates: 0 until Init copies them
// from the configuration.
extern std::atomic<int> ScreenWidth;
extern std::atomic<int> ScreenHeight;
extern std::atomic<int> FrameRate;
extern std::atomic<int> DrawFrameRate;

// The running scene's name; "loading" until the first scene starts.
std::string CurrentScene();
void SetCurrentScene(std::string name);

// The name given to Init; written once before the engine's tasks start.
extern std::string globalFirstScene;

// The running scene's logic ticker; game debug commands change its period.
std::shared_ptr<timing::DynamicTicker> LogicTicker();
void SetLogicTicker(std::shared_ptr<timing::DynamicTicker> ticker);

// Drawn by the draw task in loading mode; the game sets it before Init. May
// be absent.
std::shared_ptr<render::Renderable> LoadingR();
void SetLoadingR(std::shared_ptr<render::Renderable> r);

// The level-name lists are keyed by language; only one exists.
using Language = int;
inline constexpr Language Lang = 0;

// Logic frames completed in the current scene.
extern std::atomic<std::int64_t> framesElapsed;
// The non-zero seed given to SeedRNG, else 0.
extern std::atomic<std::int64_t> currentSeed;
// A debug-reset signal task is waiting.
extern std::atomic<bool> debugResetInProgress;

// The bus on which the engine's own tasks trigger "EnterFrame", key, mouse
// and viewport events. The lifecycle sets it at start and the scene loop
// after every scene end; until then it is the current bus.
std::shared_ptr<event::Bus> eb();
void SetEB(std::shared_ptr<event::Bus> bus);

struct IntPoint {
    int X = 0;
    int Y = 0;
};

// The viewport's top-left corner in world pixels; both halves change
// together, so it is one atomic value.
extern std::atomic<IntPoint> ViewPos;

// Hand-over channels, all unbuffered; see the scene loop and the draw, input
// and console tasks for who sends and who receives. Never destroyed: engine
// tasks may still wait on them while the process ends.
extern Chan<bool>& transitionCh;
extern Chan<bool>& sceneCh;
extern Chan<bool>& skipSceneCh;
extern Chan<bool>& drawCh;
extern Chan<bool>& startupLoadCh;
extern Chan<bool>& quitCh;
extern Chan<bool>& debugResetCh;

}  // namespace zarn
