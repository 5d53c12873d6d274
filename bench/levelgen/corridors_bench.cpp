// Corridors for a level of 10 and 25 rooms from the room catalogue, spread
// apart as level assembly spreads them; and the wall pass with its merged
// collision on a 200 x 200 level of rooms joined by corridors. Budget, as
// both run once per level on the loading screen: corridors for 25 rooms
// under a quarter of a second, walls and their boxes for 200 x 200 cells
// under one 60 Hz frame (16.7 ms). Nearly all of the corridors' time is the
// grid A* of each lane, which crosses wide stretches of cheap free ground.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "level_scene.h"
#include "structure/catalogue.h"
#include "structure/corridor_searches.h"
#include "structure/astar.h"
#include "structure/corridors.h"
#include "structure/level.h"
#include "structure/level_info.h"
#include "structure/plain_search.h"
#include "structure/separation.h"
#include "structure/wall_collision.h"
#include "structure/walls.h"
#include "tile/renderables.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"
#include "zarn/rng/rng.h"

namespace {

// One plain picture for every identifier, in place of the tile sheets: the
// passes only ask whether a cell has a picture and what it is.
void plainPictures() {
    zarn::render::RGBA img(16, 16);
    img.Fill(zarn::render::Color{128, 128, 128, 255});
    tile::ClimateRenderables pictures;
    for (int id = 1; id <= 60; ++id) pictures[id] = zarn::render::NewSprite(0, 0, img);
    tile::SetTileRenderables({{0, pictures}});
}

struct RoomLevel {
    std::vector<structure::Room> rooms;
    structure::Level level;
};

// `count` rooms of the catalogue's plain types, spread apart, with their
// floor in the level.
RoomLevel roomLevel(int count, std::uint64_t seed) {
    zarn::rng::Generator g(seed);
    std::vector<structure::RoomBlock> blocks;
    for (int i = 0; i < count; ++i) blocks.push_back(structure::GetRoomOfType(11 + static_cast<int>(g.Intn(20)), 0, g));
    auto separated = structure::SeparateRoomBlocks(std::move(blocks), 1, g);
    RoomLevel out{std::move(separated.rooms), structure::NewLevel(separated.width, separated.height)};
    for (const auto& r : out.rooms) {
        for (int x = 0; x < structure::width(r.Tiles[0]); ++x) {
            for (int y = 0; y < static_cast<int>(r.Tiles[0][x].size()); ++y) {
                if (r.Tiles[0][x][y] != 0 && out.level.InBounds(r.X + x, r.Y + y)) {
                    out.level[0][r.X + x][r.Y + y]->AssignRenderable(0, r.Tiles[0][x][y]);
                }
            }
        }
    }
    return out;
}

void ConnectRooms(benchmark::State& state) {
    zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
    plainPictures();
    constexpr int layouts = 8;
    std::vector<RoomLevel> levels;
    for (int i = 0; i < layouts; ++i) levels.push_back(roomLevel(static_cast<int>(state.range(0)), 100 + i));
    std::size_t i = 0;
    std::int64_t cells = 0;
    for (auto _ : state) {
        const RoomLevel& l = levels[i++ % layouts];
        const auto corridors = structure::ConnectRooms(l.level, 0, l.rooms);
        benchmark::DoNotOptimize(corridors.pathSizes.data());
        cells += static_cast<std::int64_t>(l.level.Width()) * l.level.Height();
    }
    state.counters["cells/level"] = benchmark::Counter(static_cast<double>(cells) / static_cast<double>(i));
}

// 200 x 200 cells: rooms of 12 x 10 floor every 20 cells, each joined to
// its right and lower neighbours by corridors three cells wide, with the
// wall flags set as level assembly sets them.
struct WalledLevel {
    structure::Level level;
    structure::WallGrid walls;
};

WalledLevel gridLevel() {
    WalledLevel w{structure::NewLevel(200, 200), {}};
    w.walls = structure::NewWallGrid(w.level);
    auto floor = [&](int x, int y) {
        if (!w.level.InBounds(x, y) || !tile::IsNil(w.level[0][x][y])) return;
        w.level[0][x][y]->AssignRenderable(0, 6);
        structure::markWalls(w.walls, w.level, x, y);
    };
    for (int rx = 2; rx + 12 < 198; rx += 20) {
        for (int ry = 2; ry + 10 < 198; ry += 20) {
            for (int x = rx; x < rx + 12; ++x) {
                for (int y = ry; y < ry + 10; ++y) floor(x, y);
            }
            for (int x = rx + 12; x < rx + 20 && x < 197; ++x) {
                for (int y = ry + 3; y < ry + 6; ++y) floor(x, y);
            }
            for (int y = ry + 10; y < ry + 20 && y < 197; ++y) {
                for (int x = rx + 4; x < rx + 7; ++x) floor(x, y);
            }
        }
    }
    return w;
}

void WallsAndCollision(benchmark::State& state) {
    zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
    plainPictures();
    std::int64_t boxes = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WalledLevel w = gridLevel();
        zarn::collision::Clear();
        state.ResumeTiming();
        structure::AssignWalls(w.level, 0, w.walls);
        boxes += static_cast<std::int64_t>(structure::AddWallCollision(w.level).size());
        ++runs;
    }
    state.counters["boxes/level"] = benchmark::Counter(static_cast<double>(boxes) / static_cast<double>(runs));
}

// Levels of the types a run meets first, in both climates.
const std::vector<structure::testing::CorridorSearch>* LevelCorridorSearches() {
    static const auto* searches = []() -> std::vector<structure::testing::CorridorSearch>* {
        if (!leveldump::PrepareLevelScene()) return nullptr;
        zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
        auto* made = new std::vector<structure::testing::CorridorSearch>;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            zarn::collision::Clear();
            zarn::rng::Generator random(seed);
            const int climate = static_cast<int>(seed % 2);
            auto info = structure::GetLevelInfo(1 + static_cast<int>(seed % 3), 2, 10, climate, 0, random);
            if (!info) continue;
            for (auto& s : structure::testing::CorridorSearches(info->made, climate, 6)) made->push_back(std::move(s));
        }
        return made;
    }();
    return searches;
}

// Every search once per iteration.
template <class Search>
void CorridorSearches(benchmark::State& state, Search&& search) {
    const auto* searches = LevelCorridorSearches();
    if (searches == nullptr || searches->empty()) {
        state.SkipWithError("no generated level");
        return;
    }
    zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
    std::size_t cells = 0;
    for (auto _ : state) {
        cells = 0;
        for (const auto& c : *searches) cells += search(c);
    }
    state.counters["searches"] = static_cast<double>(searches->size());
    state.counters["path cells"] = static_cast<double>(cells);
}

void BM_CorridorSearch_Ours(benchmark::State& state) {
    CorridorSearches(state, [](const structure::testing::CorridorSearch& c) {
        return structure::AStarIncremental(c.from, c.to, *c.weights, c.straightFactor, c.Filter(), c.previousLane)
            .size();
    });
}

void BM_CorridorSearch_Plain(benchmark::State& state) {
    structure::testing::PlainSearch plain;
    CorridorSearches(state, [&](const structure::testing::CorridorSearch& c) {
        return plain.Search(c.from, c.to, *c.weights, c.straightFactor, c.Filter(), c.previousLane).size();
    });
}

}  // namespace

BENCHMARK(BM_CorridorSearch_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorridorSearch_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(ConnectRooms)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(WallsAndCollision)->Unit(benchmark::kMillisecond);
