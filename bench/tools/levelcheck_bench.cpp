// Checking a level's JSON, from the text to the verdicts, as levelcheck
// does: the largest level the game makes (level type 2, seed 5, 50 levels
// cleared: 4.9 MB, 1.2 million values and keys) beside levels made to cost a
// check the most, each at the most that levelcheck takes of what it is made
// of and at the size where a check once took minutes to hours:
//
//   OverlappingRooms/n   n one-cell rooms in one place (each pair overlaps)
//   LockedRooms/n        n one-cell rooms of locks 1-4 on a million cells,
//                        with doors and encoders of every keycard
//   PatrolCorners/n      n patrol nodes by turns at two far corners of a
//                        million cells of the enemies' floor
//   WallBoxes/n          n wall boxes, each over all of a million cells
//   EnemyRoutes/n/r      n enemies, each a route of r cells by turns at two
//                        far corners of a million cells
//   EveryBound           all of these at once, each list at its bound, on
//                        a million cells, with boxes up to the bound of
//                        values (crawlspace boxes owned by the walls: on
//                        every cell, yet no cell is shut)
//   EmptyObjects/n       "[{},{},...]": the most values a text may hold
//
// Goal: whatever levelcheck takes, within 15 times the largest level's
// time; the rest refused (the label says which, and why).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <sstream>
#include <string>

#include "level_check.h"
#include "level_json.h"
#include "level_options.h"
#include "level_scene.h"
#include "zarn/dlog/dlog.h"

namespace {

// A side of the square levels: a million cells, the most a level may have.
constexpr int Side = 1000;

// n copies of an item, as a JSON list; `item(i)` writes the i-th.
template <class Item>
std::string List(std::size_t n, Item item) {
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) out += ',';
        out += item(i);
    }
    return out + "]";
}

// `side` rows of `side` copies of a number.
std::string Rows(int side, const char* value) {
    const std::string row = List(static_cast<std::size_t>(side), [&](std::size_t) { return std::string(value); });
    return List(static_cast<std::size_t>(side), [&](std::size_t) { return row; });
}

struct Lists {
    std::string rooms = "[]";
    std::string patrolNodes = "[]";
    std::string enemies = "[]";
    std::string doors = "[]";
    std::string encoders = "[]";
    std::string solids = "[]";
};

// A square level of floor, the start at its first cell, with the enemies'
// floor over all of it when asked.
std::string Level(int side, bool weights, const Lists& l) {
    std::ostringstream out;
    out << R"({"width":)" << side << R"(,"height":)" << side << R"(,"keycard":0,"encodersPlanned":{},"tiles":[)"
        << Rows(side, "6") << R"(],"weights":)" << (weights ? Rows(side, "0") : "[]")
        << R"(,"start":{"x":24,"y":24},"rooms":)" << l.rooms << R"(,"patrolNodes":)" << l.patrolNodes
        << R"(,"enemies":)" << l.enemies << R"(,"pickups":[],"doors":)" << l.doors << R"(,"encoders":)"
        << l.encoders << R"(,"solids":)" << l.solids << R"(,"levelEnd":[]})";
    return out.str();
}

std::string Cell(int x, int y) { return "[" + std::to_string(x) + "," + std::to_string(y) + "]"; }

// By turns the first cell and the last.
std::string Corner(std::size_t i) { return i % 2 == 0 ? Cell(0, 0) : Cell(Side - 1, Side - 1); }

std::string Room(int x, int y, int lock) {
    return R"({"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"w":1,"h":1,"type":"room","lock":)" +
           std::to_string(lock) + "}";
}

std::string Keyed(int x, int y, int keycard) {
    return R"({"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"keycard":)" +
           std::to_string(keycard) + "}";
}

// Checks the text over and over; the label gives the verdict's first line
// and how many there were, or why the text is refused.
void Check(benchmark::State& state, const std::string& text) {
    zarn::dlog::SetDebugLevel(0);
    std::string verdict;
    for (auto _ : state) {
        const auto problems = levelcheck::CheckLevelText(text);
        if (!problems) {
            verdict = "refused: " + problems.error();
        } else {
            verdict = std::to_string(problems->size()) + " problems" +
                      (problems->empty() ? "" : ", first: " + levelcheck::Describe(problems->front()));
        }
        benchmark::DoNotOptimize(problems);
    }
    state.SetLabel(verdict);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_LargestLevel(benchmark::State& state) {
    static const std::string text = [] {
        if (!leveldump::PrepareLevelScene()) return std::string();
        leveldump::LevelOptions options;
        options.seed = 5;
        options.type = 2;
        options.difficulty = 50;
        const auto made = leveldump::GenerateRequested(options);
        if (!made) return std::string();
        std::ostringstream out;
        leveldump::WriteJSON(out, *made);
        return out.str();
    }();
    if (text.empty()) {
        state.SkipWithError("the level could not be made");
        return;
    }
    Check(state, text);
}
BENCHMARK(BM_LargestLevel)->Unit(benchmark::kMillisecond);

void BM_OverlappingRooms(benchmark::State& state) {
    Lists l;
    l.rooms = List(static_cast<std::size_t>(state.range(0)), [](std::size_t) { return Room(1, 1, 0); });
    Check(state, Level(3, false, l));
}
BENCHMARK(BM_OverlappingRooms)->Arg(1'000)->Arg(230'000)->Unit(benchmark::kMillisecond);

void BM_LockedRooms(benchmark::State& state) {
    Lists l;
    l.rooms = List(static_cast<std::size_t>(state.range(0)), [](std::size_t i) {
        const int at = static_cast<int>(i);
        return Room(at % Side, at / Side % Side, 1 + at % 4);
    });
    l.doors = List(4, [](std::size_t k) { return Keyed(Side - 2 - static_cast<int>(k), Side - 1, 1 + static_cast<int>(k)); });
    l.encoders = List(4, [](std::size_t k) { return Keyed(1 + static_cast<int>(k), 0, 1 + static_cast<int>(k)); });
    Check(state, Level(Side, false, l));
}
BENCHMARK(BM_LockedRooms)->Arg(1'000)->Arg(153'000)->Unit(benchmark::kMillisecond);

void BM_PatrolCorners(benchmark::State& state) {
    Lists l;
    l.patrolNodes = List(static_cast<std::size_t>(state.range(0)), Corner);
    Check(state, Level(Side, true, l));
}
BENCHMARK(BM_PatrolCorners)->Arg(4'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

void BM_WallBoxes(benchmark::State& state) {
    Lists l;
    const std::string box = R"({"x":0,"y":0,"w":)" + std::to_string(16 * Side) + R"(,"h":)" + std::to_string(16 * Side) +
                            R"(,"label":0,"owner":"wall"})";
    l.solids = List(static_cast<std::size_t>(state.range(0)), [&](std::size_t) { return box; });
    Check(state, Level(Side, false, l));
}
// 150,000 boxes and a million cells come near the bound of values.
BENCHMARK(BM_WallBoxes)->Arg(1'000)->Arg(150'000)->Unit(benchmark::kMillisecond);

void BM_EnemyRoutes(benchmark::State& state) {
    const auto cells = static_cast<std::size_t>(state.range(1));
    const std::string enemy = R"({"kind":"goon","route":)" + List(cells, Corner) + "}";
    Lists l;
    l.enemies = List(static_cast<std::size_t>(state.range(0)), [&](std::size_t) { return enemy; });
    Check(state, Level(Side, true, l));
}
BENCHMARK(BM_EnemyRoutes)->Args({1'500, 66})->Args({2'000, 100})->Unit(benchmark::kMillisecond);

void BM_EveryBound(benchmark::State& state) {
    const levelcheck::ListLimits most;
    Lists l;
    // Half the rooms are the start room, all over the level; half locked.
    l.rooms = List(most.rooms, [](std::size_t i) {
        const int at = static_cast<int>(i);
        return i % 2 == 0 ? R"({"x":0,"y":0,"w":)" + std::to_string(Side) + R"(,"h":)" + std::to_string(Side) +
                                R"(,"type":"entrance","lock":0})"
                          : Room(at % Side, at / Side, 1 + at % 4);
    });
    l.patrolNodes = List(most.patrolNodes, Corner);
    const std::size_t routeCells = most.routeCells / most.enemies;
    const std::string enemy = R"({"kind":"goon","route":)" + List(routeCells, Corner) + "}";
    l.enemies = List(most.enemies, [&](std::size_t) { return enemy; });
    l.doors = List(most.doors, [](std::size_t i) {
        const int at = static_cast<int>(i) * 97;
        return Keyed(at % Side, at / Side % Side, 1 + static_cast<int>(i % 4));
    });
    l.encoders = List(most.encoders, [](std::size_t i) {
        const int at = static_cast<int>(i) * 1999;
        return Keyed(at % Side, at / Side % Side, static_cast<int>(i % 5));
    });
    const std::string box = R"({"x":0,"y":0,"w":)" + std::to_string(16 * Side) + R"(,"h":)" + std::to_string(16 * Side) +
                            R"(,"label":3,"owner":"wall"})";
    const std::string without = Level(Side, true, l);
    // What the values bound leaves, at 13 values a box (an object, six keys
    // and their values). Each value and key but the first follows a comma,
    // a colon or the opening of a list or object that is not empty (the
    // text's strings hold none of them).
    std::size_t values = 1;
    for (std::size_t i = 0; i + 1 < without.size(); ++i) {
        const char c = without[i];
        const char next = without[i + 1];
        values += c == ',' || c == ':' || (c == '[' && next != ']') || (c == '{' && next != '}') ? 1 : 0;
    }
    // The list of boxes replaces an empty one: its opening is one more.
    const std::size_t boxes = (levelcheck::MaxLevelValues - values - 1) / 13;
    l.solids = List(boxes, [&](std::size_t) { return box; });
    Check(state, Level(Side, true, l));
}
BENCHMARK(BM_EveryBound)->Unit(benchmark::kMillisecond);

void BM_EmptyObjects(benchmark::State& state) {
    Check(state, List(static_cast<std::size_t>(state.range(0)), [](std::size_t) { return std::string("{}"); }));
}
BENCHMARK(BM_EmptyObjects)->Arg(2'999'999)->Unit(benchmark::kMillisecond);

}  // namespace
