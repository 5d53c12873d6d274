// Sprites moved (through themselves, with new vector records, and through
// bodies whose cells they share), resized and re-layered from several tasks
// while one draw task orders and culls them from the boxes it reads once a
// tick: run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "support/same_pixels.h"
#include "zarn/render/heap.h"
#include "zarn/render/sprite.h"

namespace zarn::render {
namespace {

RGBA Square(int side, Color c) {
    RGBA img(side, side);
    img.Fill(c);
    return img;
}

using testsupport::SamePixels;

TEST(RenderHeapThreads, MovingSpritesAreCulledFromEachTicksBoxesAndSettleWhereTheyStop) {
    constexpr int kSprites = 120;
    constexpr int kMovers = 3;
    constexpr int kMoves = 3000;
    constexpr Point kView{16, 16};
    const RGBA small = Square(6, Color{200, 0, 0, 255});
    const RGBA large = Square(20, Color{0, 0, 200, 255});

    RenderableHeap heap(false);
    std::vector<std::shared_ptr<Sprite>> sprites;
    // Every third sprite follows a body of its own: moving the body writes
    // the sprite's cells without passing through the sprite.
    std::vector<physics::Vector> bodies;
    for (int i = 0; i < kSprites; ++i) {
        sprites.push_back(NewSprite(i * 5 % 300, i * 7 % 200, i % 2 ? small : large));
        if (i % 3 == 0) {
            bodies.push_back(sprites.back()->Vec());
        }
        heap.Add(sprites.back(), i);
    }

    std::atomic<bool> moving = true;
    std::thread drawTask([&] {
        RGBA buffer(320, 240);
        while (moving.load()) {
            heap.PreDraw();
            heap.draw(buffer, kView, 320, 240);
        }
    });
    std::vector<std::thread> movers;
    for (int m = 0; m < kMovers; ++m) {
        movers.emplace_back([&, m] {
            std::mt19937 rng(static_cast<unsigned>(m));
            // Positions reach past every edge, so sprites cross in and out of view.
            std::uniform_real_distribution<double> x(-40, 360), y(-40, 280);
            for (int i = 0; i < kMoves; ++i) {
                auto& s = *sprites[rng() % sprites.size()];
                switch (i % 5) {
                    case 0: s.SetPos(x(rng), y(rng)); break;
                    case 1: s.SetVec(physics::NewVector(x(rng), y(rng))); break;
                    case 2: s.SetRGBA(i % 10 == 2 ? small : large); break;
                    case 3: bodies[rng() % bodies.size()].SetPos(x(rng), y(rng)); break;
                    default: s.SetLayer(static_cast<int>(rng() % 50)); break;
                }
            }
        });
    }
    for (auto& m : movers) m.join();
    moving = false;
    drawTask.join();

    // Once still, the moved heap paints what a new heap of the same sprites
    // at their final places paints. Distinct layers first: among equal ones
    // the two heaps would keep different orders.
    for (int i = 0; i < kSprites; ++i) sprites[static_cast<std::size_t>(i)]->SetLayer(i);
    RenderableHeap fresh(false);
    for (const auto& s : sprites) fresh.Add(s->CopySprite(), s->GetLayer());
    RGBA moved(320, 240), settled(320, 240);
    heap.PreDraw();
    heap.draw(moved, kView, 320, 240);
    fresh.PreDraw();
    fresh.draw(settled, kView, 320, 240);
    EXPECT_TRUE(SamePixels(moved, settled));
}

}  // namespace
}  // namespace zarn::render
