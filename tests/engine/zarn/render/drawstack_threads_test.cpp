// Adds, layer changes and removals from many tasks while one draw task
// commits and paints: run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "zarn/render/composite_r.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/color_mods.h"
#include "zarn/render/recording.h"
#include "zarn/render/sprite.h"

namespace zarn::render {
namespace {

using testing::NewRecording;
using testing::PaintLog;

// Eight threads each draw 300 recordings, even indexes onto the dynamic heap at 2 and odd ones
// onto the composite at 0, while a draw task keeps committing and painting.
TEST(RenderDrawStackThreads, AddsFromEightThreadsAllArrive) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 300;
    PaintLog log;
    auto world = NewHeap(false);
    auto floor = std::make_shared<CompositeR>(0, 0);
    SetDrawStack({floor, std::make_shared<CompositeR>(0, 0), world, NewHeap(true)});

    std::atomic<bool> adding = true;
    std::thread drawTask([&] {
        RGBA buffer;
        while (adding.load()) {
            PreDraw();
            GlobalDrawStack()->Draw(buffer, Point{0, 0}, 640, 480);
            // Each tick's lines are discarded, so the final check sees only the last tick.
            log.Take();
        }
    });
    std::vector<std::thread> adders;
    std::vector<std::vector<std::shared_ptr<Renderable>>> made(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        adders.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Names such as "t3_17" are unique; since i stays below 300, x equals i and y is
                // at most 350, so every recording sits inside the 640 by 480 view.
                auto r = NewRecording("t" + std::to_string(t) + "_" + std::to_string(i), log, i % 600, t * 50, i);
                ASSERT_TRUE(Draw(r, i % 2 == 0 ? 2 : 0));
                made[t].push_back(r);
                // Layers of already drawn renderables change mid-sort.
                made[t][i / 2]->SetLayer(1000 - i);
                // Multiples of 7 mark the renderable at i/3 as removed, then the next line unmarks
                // it with layer i; a draw may or may not fall between the two.
                if (i % 7 == 0) made[t][i / 3]->UnDraw();
                if (i % 7 == 0) made[t][i / 3]->SetLayer(i);
            }
        });
    }
    for (auto& a : adders) a.join();
    // Cleared only after every adder has joined, so the draw task overlaps all the adds.
    adding = false;
    drawTask.join();

    // One more tick sees everything that was ever added and not removed.
    RGBA buffer;
    // This PreDraw commits anything added after the draw task's last tick.
    PreDraw();
    GlobalDrawStack()->Draw(buffer, Point{0, 0}, 640, 480);
    std::map<std::string, int> painted;
    // Keeps the name before '@' and counts how many times it was painted.
    for (const auto& line : log.Take()) ++painted[line.substr(0, line.find('@'))];
    // Each renderable is painted once; those never marked removed all are.
    // (One marked and unmarked again may or may not have met a draw between.)
    for (const auto& [name, count] : painted) EXPECT_EQ(count, 1) << name;
    for (int t = 0; t < kThreads; ++t) {
        std::vector<bool> marked(kPerThread);
        // Rebuilds the indexes the adders marked: i/3 for each multiple of 7 below 300, e.g. 0, 2,
        // 4, 7.
        for (int i = 0; i < kPerThread; i += 7) marked[i / 3] = true;
        for (int i = 0; i < kPerThread; ++i) {
            if (!marked[i]) {
                // A recording's String is its name, the same key the paint lines were counted
                // under.
                EXPECT_TRUE(painted.contains(made[t][i]->String())) << made[t][i]->String();
            }
        }
    }
}

// Two hundred resets race a draw task and 2000 draws on this thread; the test passes if no Draw
// fails and nothing crashes or races.
TEST(RenderDrawStackThreads, ResetWhileDrawing) {
    PaintLog log;
    SetDrawStack({NewHeap(false), NewHeap(true)});
    std::atomic<bool> running = true;
    std::thread drawTask([&] {
        RGBA buffer;
        while (running.load()) {
            PreDraw();
            GlobalDrawStack()->Draw(buffer, Point{0, 0}, 640, 480);
            log.Take();
        }
    });
    std::thread sceneLoop([&] {
        for (int i = 0; i < 200; ++i) ResetDrawStack();
    });
    for (int i = 0; i < 2000; ++i) {
        auto r = NewRecording("r", log, 0, 0, i);
        // Indexes 0 and 1 exist both in the installed stack and in every reset copy of it, so each
        // Draw must succeed even mid-reset.
        ASSERT_TRUE(Draw(r, i % 2));
    }
    sceneLoop.join();
    running = false;
    drawTask.join();
}

TEST(RenderDrawStackThreads, SpritesChangeWhileTheyAreDrawn) {
    auto sprite = NewSprite(0, 0, RGBA(8, 8));
    LayeredPoint anchor(3, 4);
    SetDrawStack({NewHeap(false)});
    ASSERT_TRUE(Draw(sprite, 1));
    std::atomic<bool> running = true;
    std::thread drawTask([&] {
        RGBA buffer(32, 32);
        while (running.load()) {
            PreDraw();
            GlobalDrawStack()->Draw(buffer, Point{0, 0}, 32, 32);
        }
    });
    // Each round fades the image, gives the sprite a new vector attached to the moving anchor, and
    // re-layers it, all while the draw task paints it.
    for (int i = 0; i < 300; ++i) {
        sprite->Modify({Fade(1)});
        sprite->SetVec(sprite->Attach(anchor, i % 5, 0));
        anchor.ShiftX(0.5);
        sprite->SetLayer(i);
    }
    running = false;
    drawTask.join();
    // None of these changes resizes the image, so it is still 8 by 8 after 300 rounds.
    EXPECT_EQ(sprite->GetDims(), (Dims{8, 8}));
}

}  // namespace
}  // namespace zarn::render
