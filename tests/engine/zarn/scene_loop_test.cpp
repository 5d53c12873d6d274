#include "zarn/scene_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "scene_loop_fixture.h"
#include "support/log_capture.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "zarn/console.h"
#include "zarn/epoch.h"
#include "zarn/event/event.h"
#include "zarn/mouse/index.h"
#include "zarn/render/boxes.h"
#include "zarn/scene_progress.h"
#include "zarn/render/drawstack.h"
#include "zarn/rng/rng.h"
#include "zarn/run_random.h"
#include "zarn/scene.h"
#include "zarn/timing/timing.h"
#include "zarn/transition.h"
#include "zarn/window.h"
#include "support/sanitized_heap.h"

namespace zarn {
namespace {

using ::testsupport::kHeapIsSanitizers;


using testing::SceneLoopTest;
using testing::Trace;

std::string Describe(const std::any& value) {
    if (!value.has_value()) return "none";
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    return "?";
}

// Binds a recorder of "EnterFrame" for the scene and waits until it is in
// place, as a scene's start would before its first frame.
void RecordFrames(const std::shared_ptr<Trace>& trace, const std::string& scene) {
    event::GlobalBind(
        [trace, scene](event::CID, const std::any& payload) {
            const int* frame = std::any_cast<int>(&payload);
            trace->Add(scene + " frame " + (frame ? std::to_string(*frame) : "?"));
            return 0;
        },
        "EnterFrame");
    event::AwaitApplied();
}

SceneStart RecordingStart(const std::shared_ptr<Trace>& trace, const std::string& scene) {
    return [trace, scene](const std::string& prev, const std::any& input) {
        trace->Add(scene + " start from " + prev + " with " + Describe(input));
        RecordFrames(trace, scene);
    };
}

// Loop that returns false on its n-th call.
SceneUpdate EndAfter(const std::shared_ptr<Trace>& trace, const std::string& scene, int calls) {
    auto made = std::make_shared<std::atomic<int>>(0);
    return [trace, scene, calls, made] {
        trace->Add(scene + " loop");
        return ++*made < calls;
    };
}

SceneEnd EndTo(const std::shared_ptr<Trace>& trace, const std::string& scene, std::string next,
               std::optional<SceneResult> result = std::nullopt) {
    return [trace, scene, next, result] {
        trace->Add(scene + " end");
        return NextScene{next, result};
    };
}

// The loop call of a frame runs while the next frame's handlers may already
// run; ticking only after it keeps the trace in one order.
class SceneRun : public SceneLoopTest {
protected:
    void Frames(Trace& trace, std::size_t task, const std::string& scene, int count) {
        for (int i = 1; i <= count; ++i) {
            ASSERT_TRUE(Tick(task));
            ASSERT_TRUE(trace.WaitFor(scene + " loop", i));
        }
    }
};

TEST_F(SceneRun, ScenesRunInTurnWithTheirOwnFrameCountsAndHandOver) {
    auto trace = std::make_shared<Trace>();
    const std::string a = Name("order.A");
    ASSERT_TRUE(AddScene(a, RecordingStart(trace, "A"), EndAfter(trace, "A", 3),
                         EndTo(trace, "A", Name("order.B"), SceneResult{std::string("from A"), {}})));
    ASSERT_TRUE(AddScene(Name("order.B"), RecordingStart(trace, "B"), EndAfter(trace, "B", 2),
                         EndTo(trace, "B", Name("order.none"))));
    Run(a);
    FinishLoading();
    Frames(*trace, 1, "A", 3);
    Frames(*trace, 2, "B", 2);
    Join();

    EXPECT_EQ(trace->Lines(), (std::vector<std::string>{
                                  "A start from loading with none",
                                  "A frame 0", "A loop", "A frame 1", "A loop", "A frame 2", "A loop", "A end",
                                  "B start from " + a + " with from A",
                                  "B frame 0", "B loop", "B frame 1", "B loop", "B end",
                              }));
    // Two at the start, then loading animation, resume and park for each of
    // "loading", A and B.
    EXPECT_EQ(StopDraw(), 2 + 3 * 3);
    EXPECT_EQ(CurrentScene(), Name("order.none"));
}

// Between the choice of a scene and its first frame the log marks each
// step as it ends, in the order they run, so that what a player waits for
// can be split by the lines' times: the old scene's end, the engine's
// reset, the new scene's start, its transition played and drawing resumed.
TEST_F(SceneRun, TheLogMarksEachStepFromOneSceneToTheNext) {
    testsupport::LogCapture log(dlog::LogLevel::Verbose);
    auto trace = std::make_shared<Trace>();
    const std::string a = Name("marks.A");
    const std::string b = Name("marks.B");
    ASSERT_TRUE(AddScene(a, RecordingStart(trace, "A"), EndAfter(trace, "A", 1), EndTo(trace, "A", b)));
    ASSERT_TRUE(AddScene(b, RecordingStart(trace, "B"), EndAfter(trace, "B", 1), EndTo(trace, "B", Name("marks.none"))));
    Run(a);
    FinishLoading();
    Frames(*trace, 1, "A", 1);
    Frames(*trace, 2, "B", 1);
    Join();

    const std::string text = log.Text();
    std::size_t at = text.find("Scene End " + a);
    for (const std::string& next : {"Engine reset after " + a, "Scene Start " + b, std::string("Starting load animation"),
                                    std::string("Resume Drawing"), "Scene End " + b}) {
        ASSERT_NE(at, std::string::npos) << text;
        const std::size_t found = text.find(next, at);
        EXPECT_NE(found, std::string::npos) << "no \"" << next << "\" after the line before it in:\n" << text;
        at = found;
    }
}

// Each scene start derives its scene's generator before the scene's Start
// runs, in the scene loop's order: "loading", A and B take the run
// generator's words after the one SeedRun took.
TEST_F(SceneRun, EachSceneStartsOnTheRunsNextGenerator) {
    auto trace = std::make_shared<Trace>();
    auto drawing = [trace](const std::string& scene) {
        return [trace, scene](const std::string&, const std::any&) {
            trace->Add(scene + " drew " + std::to_string(SceneRandom()->Intn(1'000'000'000)));
        };
    };
    const std::string a = Name("random.A");
    const std::string b = Name("random.B");
    ASSERT_TRUE(AddScene(a, drawing("A"), EndAfter(trace, "A", 1), EndTo(trace, "A", b)));
    ASSERT_TRUE(AddScene(b, drawing("B"), EndAfter(trace, "B", 1), EndTo(trace, "B", Name("random.none"))));
    SeedRun(21);
    Run(a);
    FinishLoading();
    Frames(*trace, 1, "A", 1);
    Frames(*trace, 2, "B", 1);
    Join();

    rng::Generator run(21);
    run.Uint64();  // SeedRun's own
    run.Uint64();  // "loading"
    std::vector<std::string> expected;
    for (const std::string scene : {"A", "B"}) {
        expected.push_back(scene + " drew " + std::to_string(rng::Generator(run.Uint64()).Intn(1'000'000'000)));
    }
    std::vector<std::string> drew;
    for (const auto& line : trace->Lines()) {
        if (line.find(" drew ") != std::string::npos) drew.push_back(line);
    }
    EXPECT_EQ(drew, expected);
}

// A harness learns that a frame has run, loop call included, and that its
// scene has ended, from the scene progress alone: no polling, no trace to
// watch.
TEST_F(SceneRun, TheProgressTellsEachLoopCallAndTheSceneEnd) {
    auto trace = std::make_shared<Trace>();
    const std::string a = Name("wait.A");
    ASSERT_TRUE(AddScene(a, RecordingStart(trace, "A"), EndAfter(trace, "A", 3), EndTo(trace, "A", Name("wait.none"))));
    Run(a);
    FinishLoading();
    // A's logic task starts only after the loading scene's last loop call.
    ASSERT_NE(Ticker(1), nullptr);
    ASSERT_TRUE(WaitSceneProgress([](const SceneProgress& p) { return p.started > p.ended; },
                                  std::chrono::seconds(30)))
        << "A runs";
    const SceneProgress before = GetSceneProgress();
    auto seen = [&](const std::string& line) {
        const auto lines = trace->Lines();
        return std::count(lines.begin(), lines.end(), line);
    };
    for (int frame = 1; frame <= 3; ++frame) {
        ASSERT_TRUE(Tick(1));
        ASSERT_TRUE(WaitSceneProgress(
            [&](const SceneProgress& p) { return p.loopCalls >= before.loopCalls + frame; }, std::chrono::seconds(30)));
        EXPECT_EQ(seen("A frame " + std::to_string(frame - 1)), 1);
        EXPECT_EQ(seen("A loop"), frame);
    }
    Join();
    // The third loop call ended A; the scene after it is not registered.
    const SceneProgress after = GetSceneProgress();
    EXPECT_EQ(after.loopCalls, before.loopCalls + 3);
    EXPECT_EQ(after.ended, before.ended + 1);
    EXPECT_EQ(after.started, before.started);
}

class Thing : public event::Entity {
public:
    event::CID Init() override { return Register(); }
};

// A's start fills every store the engine resets; its end looks at them.
TEST_F(SceneLoopTest, AnEndRunsAfterTheEngineWasEmptiedAndDelayedCallsAreDropped) {
    auto trace = std::make_shared<Trace>();
    auto pinged = std::make_shared<std::atomic<int>>(0);
    auto delayedRan = std::make_shared<std::atomic<bool>>(false);
    std::thread delayed;
    auto oldCID = std::make_shared<event::CID>();

    auto start = [&, trace, pinged, delayedRan, oldCID](const std::string&, const std::any&) {
        auto thing = std::make_shared<Thing>();
        *oldCID = thing->Init();
        collision::Add(collision::NewSpace(10, 10, 4, 4, *oldCID));
        mouse::Add(collision::NewSpace(10, 10, 4, 4, *oldCID));
        auto box = render::NewColorBox(4, 4, render::Color{255, 0, 0, 255});
        box->SetPos(10, 10);
        ASSERT_TRUE(render::Draw(box, 0).has_value());
        event::GlobalBind([pinged](event::CID, const std::any&) { return ++*pinged, 0; }, "Ping");
        event::AwaitApplied();
        const Epoch epoch = SceneEpoch();
        delayed = std::thread([delayedRan, epoch] {
            timing::DoAfter(std::chrono::hours(1), [delayedRan] { *delayedRan = true; }, epoch);
        });
        trace->Add("started");
    };
    auto end = [trace, pinged, oldCID] {
        const auto probe = collision::NewUnassignedSpace(9, 9, 6, 6);
        event::ThisBus()->TriggerBack("Ping").wait();
        render::RGBA drawn(testing::kBufferW, testing::kBufferH);
        render::GlobalDrawStack()->PreDraw();
        render::GlobalDrawStack()->Draw(drawn, {0, 0}, testing::kBufferW, testing::kBufferH);
        trace->Add("bus " + std::to_string(pinged->load()) + ", tree " +
                   std::to_string(collision::Hits(probe).size()) + ", mouse " +
                   std::to_string(mouse::Hits(probe).size()) + ", entities " +
                   std::to_string(event::HighestID()) + (oldCID->E() ? " old entity" : "") + ", drawn alpha " +
                   std::to_string(drawn.At(11, 11).a));
        return NextScene{"reset.none", std::nullopt};
    };
    ASSERT_TRUE(AddScene(Name("reset.A"), start, EndAfter(trace, "A", 1), end));

    Run(Name("reset.A"));
    FinishLoading();
    ASSERT_TRUE(trace->WaitFor("started"));
    event::ThisBus()->TriggerBack("Ping").wait();
    EXPECT_EQ(pinged->load(), 1);  // the binding was in place while A ran
    Ticks(1, 1);
    Join();
    delayed.join();  // returns at the scene end, long before its hour

    EXPECT_EQ(trace->Lines().back(), "bus 1, tree 0, mouse 0, entities 0, drawn alpha 0");
    EXPECT_FALSE(delayedRan->load());
}

// The process's resident anonymous memory, in KiB.
long RssAnonKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
    }
    return -1;
}

// A's start fills 48 MiB in small blocks and frees all but the last block
// of each MiB (as a level's leftovers sit among what it freed): the
// allocator cannot shrink its arena past them, and keeps the freed pages
// unless told to give them back. By B's start they are the system's again.
TEST_F(SceneRun, MemoryASceneFreedIsGivenBackBeforeTheNextSceneStarts) {
    if (kHeapIsSanitizers) GTEST_SKIP() << "the sanitizer's allocator does not give pages back on a trim";
    constexpr std::size_t kBlock = 4096;
    constexpr std::size_t kBlocks = 48 * 256;
    auto trace = std::make_shared<Trace>();
    auto before = std::make_shared<std::atomic<long>>(0);
    auto freed = std::make_shared<std::atomic<long>>(0);
    auto atB = std::make_shared<std::atomic<long>>(0);
    auto kept = std::make_shared<std::vector<std::unique_ptr<char[]>>>();
    auto churn = [trace, before, freed, kept](const std::string&, const std::any&) {
        before->store(RssAnonKiB());
        std::vector<std::unique_ptr<char[]>> blocks;
        for (std::size_t i = 0; i < kBlocks; ++i) {
            blocks.push_back(std::make_unique<char[]>(kBlock));
            std::fill_n(blocks.back().get(), kBlock, static_cast<char>(i));
        }
        for (std::size_t i = 255; i < kBlocks; i += 256) kept->push_back(std::move(blocks[i]));
        blocks.clear();
        freed->store(RssAnonKiB());
        trace->Add("A started");
    };
    auto look = [trace, atB](const std::string&, const std::any&) {
        atB->store(RssAnonKiB());
        trace->Add("B started");
    };
    ASSERT_TRUE(AddScene(Name("memory.A"), churn, EndAfter(trace, "A", 1), EndTo(trace, "A", Name("memory.B"))));
    ASSERT_TRUE(AddScene(Name("memory.B"), look, EndAfter(trace, "B", 1), EndTo(trace, "B", Name("memory.none"))));
    Run(Name("memory.A"));
    FinishLoading();
    ASSERT_TRUE(trace->WaitFor("A started"));
    Ticks(1, 1);
    ASSERT_TRUE(trace->WaitFor("B started"));
    Ticks(2, 1);
    Join();

    const long churned = static_cast<long>(kBlock * kBlocks / 1024);
    ASSERT_GT(before->load(), 0) << "no RssAnon in /proc/self/status";
    // The freed blocks were still resident after A's start...
    EXPECT_GT(freed->load() - before->load(), churned / 2);
    // ...and are not by B's.
    EXPECT_LT(atB->load() - before->load(), churned / 4)
        << "before " << before->load() << " KiB, freed " << freed->load() << " KiB, at B " << atB->load() << " KiB";
}

// Ending by "skip scene" and ending by the loop's false leave the same trace:
// the end runs and the next scene starts with the hand-over.
TEST_F(SceneRun, SkipSceneEndsASceneExactlyAsItsLoopReturningFalse) {
    auto runOnce = [&](const std::string& tag, bool bySkip) {
        const std::string a = Name(tag + ".A");
        const std::string b = Name(tag + ".B");
        auto trace = std::make_shared<Trace>();
        auto loop = bySkip ? SceneUpdate([trace] { return trace->Add("A loop"), true; })
                           : EndAfter(trace, "A", 2);
        EXPECT_TRUE(AddScene(a, RecordingStart(trace, "A"), loop,
                             EndTo(trace, "A", b, SceneResult{std::string("carried"), {}})));
        EXPECT_TRUE(AddScene(b, RecordingStart(trace, "B"), EndAfter(trace, "B", 1), EndTo(trace, "B", "")));
        Run(a);
        FinishLoading();
        Frames(*trace, 1, "A", 2);
        // Both frames' loop calls ran: the skip is the only thing left for
        // the scene loop to take.
        if (bySkip) consoleLine("skip scene", skipSceneCh, std::make_shared<ConsoleOutput>(std::cout));
        EXPECT_TRUE(trace->WaitFor("A end"));
        Frames(*trace, 2, "B", 1);
        Join();
        auto lines = trace->Lines();
        if (lines.size() > 6 && lines[6] == "B start from " + a + " with carried") lines[6] = "B start from A";
        return lines;
    };
    const auto expected = std::vector<std::string>{
        "A start from loading with none", "A frame 0", "A loop", "A frame 1", "A loop", "A end",
        "B start from A", "B frame 0", "B loop", "B end"};
    EXPECT_EQ(runOnce("ends.loop", false), expected);
    EXPECT_EQ(runOnce("ends.skip", true), expected);
}

// A tick taken while the scene's last loop call runs makes a frame that can
// no longer be handed over: it must be dropped, not run the next scene's
// loop, and its task must stop only its own ticker.
TEST_F(SceneRun, AFrameTakenAsItsSceneEndsIsDroppedAndTheNextTickerKeepsRunning) {
    auto trace = std::make_shared<Trace>();
    std::promise<void> release;
    auto released = release.get_future().share();
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto aLoop = [trace, released, calls] {
        if (++*calls < 3) return true;
        trace->Add("A last loop");
        released.wait();
        return false;
    };
    auto bFrames = std::make_shared<std::atomic<int>>(0);
    auto bStart = [trace, bFrames](const std::string&, const std::any&) {
        event::GlobalBind([bFrames](event::CID, const std::any&) { return ++*bFrames, 0; }, "EnterFrame");
        event::AwaitApplied();
    };
    auto bCalls = std::make_shared<std::atomic<int>>(0);
    auto bLoop = [trace, bFrames, bCalls] {
        trace->Add("B saw " + std::to_string(bFrames->load()) + " frames, elapsed " +
                   std::to_string(framesElapsed.load()));
        trace->Add("B loop");
        return ++*bCalls < 2;
    };
    ASSERT_TRUE(AddScene(Name("late.A"), RecordingStart(trace, "A"), aLoop, EndTo(trace, "A", Name("late.B"))));
    ASSERT_TRUE(AddScene(Name("late.B"), bStart, bLoop, EndTo(trace, "B", "")));

    Run(Name("late.A"));
    FinishLoading();
    Ticks(1, 3);
    ASSERT_TRUE(trace->WaitFor("A last loop"));
    ASSERT_TRUE(Tick(1));  // taken while the loop call runs
    ASSERT_TRUE(trace->WaitFor("A frame 3"));
    release.set_value();
    ASSERT_TRUE(trace->WaitFor("A end"));
    EXPECT_FALSE(Tick(1));        // A's task stopped its own ticker
    Frames(*trace, 2, "B", 2);  // and B's still runs
    Join();

    std::vector<std::string> seen;
    for (const auto& line : trace->Lines()) {
        if (line.starts_with("B saw")) seen.push_back(line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B saw 1 frames, elapsed 1", "B saw 2 frames, elapsed 2"}));
}

TEST_F(SceneLoopTest, TransitionFadePublishesTwoHundredAndTwoFramesAndEndsBlack) {
    auto trace = std::make_shared<Trace>();
    auto publishes = std::make_shared<std::atomic<int>>(-1);
    auto paint = [trace](const std::string&, const std::any&) {
        WinBuffer().Fill(render::Color{200, 150, 100, 255});
        trace->Add("painted");
    };
    auto bLoop = [this, publishes] {
        *publishes = window->Publishes();
        return false;
    };
    ASSERT_TRUE(AddScene(Name("fade.A"), paint, EndAfter(trace, "A", 1),
                         EndTo(trace, "A", Name("fade.B"), SceneResult{{}, TransitionFade(0.025f, 200)})));
    ASSERT_TRUE(AddScene(Name("fade.B"), nullptr, bLoop, EndTo(trace, "B", "")));

    Run(Name("fade.A"));
    FinishLoading();
    ASSERT_TRUE(trace->WaitFor("painted"));
    EXPECT_EQ(window->Publishes(), 0);
    Ticks(1, 1);
    Ticks(2, 1);
    Join();
    EXPECT_EQ(publishes->load(), 202);
    EXPECT_EQ(window->LastFrame().At(5, 5), (render::Color{0, 0, 0, 255}));
}

struct UnknownCase {
    const char* name;
    bool fromInit;  // the name given to the loop, else one an end returns
};

class UnknownScene : public SceneLoopTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownScene, EndsTheLoopCleanlyAndClosesTheWindow) {
    const UnknownCase c = GetParam();
    testsupport::LogCapture log(dlog::LogLevel::Error);
    const std::string missing = Name(std::string(c.name) + ".missing");
    std::string first = missing;
    if (!c.fromInit) {
        first = Name(std::string(c.name) + ".A");
        ASSERT_TRUE(AddScene(first, nullptr, [] { return false; }, [missing] { return NextScene{missing, {}}; }));
    }
    Run(first);
    FinishLoading();
    if (!c.fromInit) Ticks(1, 1);
    Join();

    EXPECT_TRUE(log.Contains("The scene " + missing + " is not registered"));
    bool dead = false;
    while (!dead) {
        const platform::Event e = window->NextEvent();
        if (const auto* life = std::get_if<platform::LifecycleEvent>(&e)) dead = life->To == platform::Stage::Dead;
    }
    EXPECT_TRUE(dead);
}

INSTANTIATE_TEST_SUITE_P(Names, UnknownScene,
                         ::testing::Values(UnknownCase{"unknown_first", true}, UnknownCase{"unknown_next", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarn
