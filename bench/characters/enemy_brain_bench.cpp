// The enemy brain on a level of 128 x 128 tiles: rooms of 15 x 15 floor
// tiles between one-tile walls, each wall with a three-tile doorway into the
// next room, the walls' boxes in the collision tree. Thirty enemies patrol
// routes of three floor points; one that stays blocked wanders for a while
// and patrols again. Timed on the calling thread alone: a noise
// that sends all thirty searching (one search outward from the noise, and
// beside it thirty A* searches across the level, one per enemy), and one
// logic frame of the thirty brains.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench_scene.h"
#include "characters/enemy.h"
#include "characters/enemy_brain.h"
#include "characters/enemy_frame.h"
#include "characters/human.h"
#include "class/labels.h"
#include "structure/level.h"
#include "structure/level_drawing.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/rng/rng.h"

namespace {

constexpr int kTiles = 128;
constexpr int kRoom = 16;
constexpr int kEnemies = 30;

bool WallTile(int x, int y) {
    const bool wallColumn = x % kRoom == 0 || x == kTiles - 1;
    const bool wallRow = y % kRoom == 0 || y == kTiles - 1;
    const bool doorway = (x % kRoom >= 6 && x % kRoom <= 8) || (y % kRoom >= 6 && y % kRoom <= 8);
    const bool border = x == 0 || y == 0 || x == kTiles - 1 || y == kTiles - 1;
    return (wallColumn || wallRow) && (border || !doorway);
}

std::shared_ptr<const structure::Grid> Rooms() {
    structure::Grid grid(kTiles, std::vector<int>(kTiles, 0));
    for (int x = 0; x < kTiles; ++x) {
        for (int y = 0; y < kTiles; ++y) grid[x][y] = WallTile(x, y) ? structure::VoidWeight : 0;
    }
    return std::make_shared<const structure::Grid>(std::move(grid));
}

// One box per wall tile.
void WallBoxes() {
    for (int x = 0; x < kTiles; ++x) {
        for (int y = 0; y < kTiles; ++y) {
            if (!WallTile(x, y)) continue;
            zarn::collision::Add(zarn::collision::NewLabeledSpace(
                x * structure::TileWidthf64, y * structure::TileHeightf64, 16, 16, class_::LabelSolid));
        }
    }
}

// An enemy kind that sees nothing and reacts to nothing: the brain alone.
class Patroller : public characters::EnemyKind<characters::Human> {
public:
    void HitPatrolPoint() override {}
    void Look() override {}
    void ReactToPlayer() override {}
    void SetAlert() override {}
    void SetCaution() override {}
    void SetNormal() override {}
};

// A tile inside a room, clear of its walls.
structure::Point FloorTile(std::mt19937& rng) {
    while (true) {
        const structure::Point p{static_cast<int>(rng() % kTiles), static_cast<int>(rng() % kTiles)};
        const bool clear = p.X % kRoom >= 2 && p.X % kRoom <= 13 && p.Y % kRoom >= 2 && p.Y % kRoom <= 13;
        if (clear && p.X < kTiles - 2 && p.Y < kTiles - 2) return p;
    }
}

struct Level {
    Level() {
        zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::Error));
        benchsupport::EndScene();
        WallBoxes();
        const auto weights = Rooms();
        std::mt19937 rng(39);
        zarn::rng::Generator random(39);
        for (int i = 0; i < kEnemies; ++i) {
            auto e = std::make_shared<Patroller>();
            characters::NewAI(*e, e->Init(), random);
            std::vector<structure::Point> route{FloorTile(rng), FloorTile(rng), FloorTile(rng)};
            e->SetRoute(route, weights);
            e->SetPos(route[0].X * structure::TileWidthf64, route[0].Y * structure::TileHeightf64);
            e->State = characters::StatePatrol;
            e->DefSwitchTime = 300;
            enemies.push_back(std::move(e));
        }
    }
    ~Level() { benchsupport::EndScene(); }

    void Frame(int frame) {
        for (const auto& e : enemies) characters::enterAI(e->CID, frame);
    }

    std::vector<std::shared_ptr<Patroller>> enemies;
};

// The noise's spots, taken in turn: a room's middle near one corner, then
// near the opposite one.
constexpr double kNoiseSpots[2][2] = {{8 * 16.0 + 4, 8 * 16.0 + 4}, {120 * 16.0 + 4, 119 * 16.0 + 4}};

// The paths' mean length after a last noise at the first spot, untimed: on
// these floors of weight 0 a path's length is its cost plus one, so the two
// ways of searching show the same count.
void CountPathTiles(benchmark::State& state, const Level& level, void (*noise)(const Level&, const double*)) {
    noise(level, kNoiseSpots[0]);
    std::size_t steps = 0;
    for (const auto& e : level.enemies) {
        e->AdoptPath();
        steps += e->Path().size();
    }
    state.counters["tiles per path"] = static_cast<double>(steps) / kEnemies;
}

// A noise heard by every enemy, as the level's noise detector hands it on:
// one search outward from the noise serves all thirty.
void BM_NoiseReplans30Enemies(benchmark::State& state) {
    Level level;
    std::vector<characters::AI*> listeners;
    for (const auto& e : level.enemies) listeners.push_back(e.get());
    int n = 0;
    for (auto _ : state) {
        const double* at = kNoiseSpots[n++ % 2];
        characters::SearchAtTogether(listeners, at[0], at[1]);
    }
    CountPathTiles(state, level, [](const Level& l, const double* at) {
        std::vector<characters::AI*> all;
        for (const auto& e : l.enemies) all.push_back(e.get());
        characters::SearchAtTogether(all, at[0], at[1]);
    });
}
BENCHMARK(BM_NoiseReplans30Enemies)->Unit(benchmark::kMillisecond);

// The same noise with each enemy searching from its own tile toward it
// (thirty A* searches across the level): the peer of the shared search.
void BM_NoiseReplans30EnemiesOneByOne(benchmark::State& state) {
    Level level;
    int n = 0;
    for (auto _ : state) {
        const double* at = kNoiseSpots[n++ % 2];
        for (const auto& e : level.enemies) e->SearchAt(at[0], at[1]);
    }
    CountPathTiles(state, level, [](const Level& l, const double* at) {
        for (const auto& e : l.enemies) e->SearchAt(at[0], at[1]);
    });
}
BENCHMARK(BM_NoiseReplans30EnemiesOneByOne)->Unit(benchmark::kMillisecond);

// One logic frame of thirty patrolling brains, paths searched at path ends
// included.
void BM_BrainFrame30Patrolling(benchmark::State& state) {
    Level level;
    int frame = 0;
    // Past the first paths, onto the routes.
    for (; frame < 100; ++frame) level.Frame(frame);
    for (auto _ : state) level.Frame(frame++);
    int patrolling = 0;
    for (const auto& e : level.enemies) patrolling += e->State.load() == characters::StatePatrol ? 1 : 0;
    state.counters["patrolling"] = patrolling;
}
BENCHMARK(BM_BrainFrame30Patrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
