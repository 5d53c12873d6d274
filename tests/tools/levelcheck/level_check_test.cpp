#include "level_check.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace levelcheck {
namespace {

using nlohmann::json;

// A level drawn in characters, one row a string:
//   '#' a wall cell, boxed;   '.' floor;   'S' the start, on floor;
//   '0'-'4' a door with that lock;   'a'-'d' a boxed wall cell holding an
//   encoder of keycard 1-4;   'E' floor under the level end;   ' ' nothing.
struct Sketch {
    std::vector<std::string> rows;
    int keycard = 0;
    std::map<int, int> planned;
    // Rooms as [x, y, w, h, type, lock].
    json rooms = json::array();
    // Boxes besides the walls' own.
    json solids = json::array();
    // Wall cells left without their box, as [x, y].
    std::set<std::pair<int, int>> unboxed;
};

json Cell(int x, int y, int keycard) { return {{"x", x}, {"y", y}, {"keycard", keycard}}; }

json Box(int x, int y, int w, int h, int label, const std::string& owner) {
    return {{"x", 16 * x}, {"y", 16 * y}, {"w", 16 * w}, {"h", 16 * h}, {"label", label}, {"owner", owner}};
}

std::string Level(const Sketch& s) {
    const int height = static_cast<int>(s.rows.size());
    const int width = static_cast<int>(s.rows.front().size());
    json tiles = json::array();
    json doors = json::array();
    json encoders = json::array();
    json solids = s.solids;
    json ends = json::array();
    json start;
    for (int y = 0; y < height; ++y) {
        json row = json::array();
        for (int x = 0; x < width; ++x) {
            const char c = s.rows[y][x];
            int id = 6;
            if (c == ' ') {
                id = 0;
            } else if (c == '#' || (c >= 'a' && c <= 'd')) {
                id = 31;
                if (!s.unboxed.contains({x, y})) solids.push_back(Box(x, y, 1, 1, 0, "wall"));
                if (c != '#') encoders.push_back(Cell(x, y, c - 'a' + 1));
            } else if (c >= '0' && c <= '4') {
                id = 2;
                doors.push_back(Cell(x, y, c - '0'));
            } else if (c == 'S') {
                start = {{"x", 16 * x}, {"y", 16 * y}};
            } else if (c == 'E') {
                ends.push_back({{"x", 16 * x}, {"y", 16 * y}, {"w", 16}, {"h", 16}, {"label", 1}});
            }
            row.push_back(id);
        }
        tiles.push_back(row);
    }
    json rooms = json::array();
    for (const auto& r : s.rooms) {
        rooms.push_back({{"x", r[0]}, {"y", r[1]}, {"w", r[2]}, {"h", r[3]}, {"type", r[4]}, {"lock", r[5]}});
    }
    json planned = json::object();
    for (const auto& [k, n] : s.planned) planned[std::to_string(k)] = n;
    return json{{"width", width},        {"height", height},     {"keycard", s.keycard},
                {"encodersPlanned", planned}, {"tiles", {tiles}}, {"labels", json::array()},
                {"weights", json::array()},   {"start", start},   {"rooms", rooms},
                {"patrolNodes", json::array()}, {"pickups", json::array()}, {"doors", doors},
                {"encoders", encoders},   {"solids", solids},     {"levelEnd", ends}}
        .dump();
}

// The kinds of the problems found in a level, each once.
std::set<std::string> KindsOf(const json& level) {
    const auto problems = CheckLevelText(level.dump());
    EXPECT_TRUE(problems) << problems.error();
    std::set<std::string> kinds;
    if (problems) {
        for (const auto& p : *problems) kinds.insert(p.kind);
    }
    return kinds;
}

std::set<std::string> Kinds(const Sketch& s) { return KindsOf(json::parse(Level(s))); }

std::vector<Problem> Problems(const Sketch& s) {
    auto problems = CheckLevelText(Level(s));
    EXPECT_TRUE(problems) << problems.error();
    return problems ? *problems : std::vector<Problem>{};
}

// Start, a door locked 1, a middle hall, a door locked 2 and the exit room.
// The encoders in the top wall are filled in by each case.
Sketch TwoDoors(const std::string& top, int keycard) {
    Sketch s;
    s.rows = {top,  //
              "#S....1...2E#",
              "#############"};
    s.keycard = keycard;
    s.rooms = json::array({json::array({11, 1, 1, 1, "exit", 2})});
    return s;
}

struct SequenceCase {
    const char* what;
    const char* top;
    int keycard;
    bool through;

    friend void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.what; }
};

class KeycardSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// One keycard is held at a time: an encoder that can only be reached with
// another keycard, or used only before the door that keycard opens, does
// not open the door behind.
TEST_P(KeycardSequenceTest, TheInnerRoomIsReachedOnlyIfTheEncodersAllowIt) {
    const SequenceCase& c = GetParam();
    const auto kinds = Kinds(TwoDoors(c.top, c.keycard));
    if (c.through) {
        EXPECT_TRUE(kinds.empty()) << c.what << ": " << ::testing::PrintToString(kinds);
    } else {
        EXPECT_TRUE(kinds.contains("level end unreachable")) << c.what;
        EXPECT_TRUE(kinds.contains("room unreachable")) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeycardSequenceTest,
    ::testing::Values(SequenceCase{"keycard 1 at the start, keycard 2 in the hall", "###a####b####", 0, true},
                      SequenceCase{"both at the start: setting 2 there bars the first door", "##ab#########", 0,
                                   false},
                      SequenceCase{"only keycard 2, in the hall, behind door 1", "########b####", 0, false},
                      SequenceCase{"holding 1 from the start, keycard 2 in the hall", "########b####", 1, true},
                      SequenceCase{"keycard 2 at the start, but holding 1 is needed first", "###b#########", 1,
                                   false}));

TEST(LevelCheckTest, AnUnreachableEncoderIsAFaultUnlessAnotherOfItsKeycardIsReached) {
    Sketch s;
    s.rows = {"##b######b#",  //
              "#S...#....#",
              "###########"};
    s.planned = {{2, 2}};
    std::vector<std::string> kinds;
    for (const auto& p : Problems(s)) kinds.push_back(p.kind + " " + std::to_string(p.at->X));
    EXPECT_EQ(kinds, std::vector<std::string>{"spare encoder unreachable (harmless) 9"});

    s.rows[0] = "##########b";
    s.rows[1] = "#S...#....#";
    s.planned = {};
    const auto problems = Problems(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, "encoder unreachable");
    EXPECT_FALSE(Harmless(problems[0]));
}

// An encoder hangs on the wall above the floor it is used from, up to three
// cells away.
TEST(LevelCheckTest, AnEncoderIsUsedFromUpToThreeCellsBelowIt) {
    Sketch s;
    s.rows = {"###a###",  //
              "### ###",
              "### ###",
              "#S....#",
              "#######"};
    EXPECT_TRUE(Kinds(s).empty());
    s.rows.insert(s.rows.begin() + 1, "### ###");
    EXPECT_EQ(Kinds(s), std::set<std::string>{"encoder unreachable"});
}

TEST(LevelCheckTest, TheLevelEndIsTouchedFromTheCellBelowIt) {
    // The level end lies over the wall cell (2, 1).
    const auto kindsWithEnd = [](std::vector<std::string> rows) {
        Sketch s;
        s.rows = std::move(rows);
        json level = json::parse(Level(s));
        level["levelEnd"].push_back({{"x", 32}, {"y", 16}, {"w", 16}, {"h", 16}, {"label", 1}});
        return KindsOf(level);
    };
    EXPECT_TRUE(kindsWithEnd({"#####", "#####", "#S..#", "#####"}).empty());
    EXPECT_EQ(kindsWithEnd({"#####", "#####", "#####", "#S..#", "#####"}),
              std::set<std::string>{"level end unreachable"});
}

// Crates are shot out of the way; terminals and other props stay put.
TEST(LevelCheckTest, ACrateDoesNotBlockTheWayButAPropThatStaysDoes) {
    Sketch s;
    s.rows = {"#######",  //
              "#S.#.E#",
              "#.....#",
              "#######"};
    s.solids = json::array({Box(1, 2, 5, 1, 0, "crate")});
    EXPECT_TRUE(Kinds(s).empty());
    s.solids = json::array({Box(2, 2, 1, 1, 0, "entity")});
    EXPECT_EQ(Kinds(s), std::set<std::string>{"level end unreachable"});
}

TEST(LevelCheckTest, AWallBoxOverFloorIsFoundWhereItLies) {
    Sketch s;
    s.rows = {"######",  //
              "#S...#",
              "######"};
    EXPECT_TRUE(Kinds(s).empty());
    // A prop's box there is no wall fault.
    s.solids = json::array({Box(3, 1, 1, 1, 0, "none")});
    EXPECT_TRUE(Kinds(s).empty());
    s.solids = json::array({Box(3, 1, 2, 1, 0, "wall")});
    const auto problems = Problems(s);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(Describe(problems[0]), "wall box over floor; at 3,1");
    EXPECT_EQ(Describe(problems[1]), "wall box over floor; at 4,1");
    // A cell under many boxes is one problem, not one per box.
    s.solids = json::array({Box(3, 1, 2, 1, 0, "wall"), Box(2, 0, 3, 3, 0, "wall"), Box(4, 1, 1, 1, 0, "wall")});
    std::vector<std::string> lines;
    for (const auto& p : Problems(s)) lines.push_back(Describe(p));
    EXPECT_EQ(lines, (std::vector<std::string>{"wall box over floor; at 2,1", "wall box over floor; at 3,1",
                                               "wall box over floor; at 4,1"}));
}

TEST(LevelCheckTest, AWallCellWithoutABoxIsFoundWhereItLies) {
    Sketch s;
    s.rows = {"######",  //
              "#S...#",
              "######"};
    s.unboxed = {{4, 2}};
    const auto problems = Problems(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(Describe(problems[0]), "wall cell without a box; at 4,2");
}

TEST(LevelCheckTest, FewerEncodersOfAKeycardThanPlannedIsAFault) {
    Sketch s;
    s.rows = {"##cc#a##",  //
              "#S.....#",
              "########"};
    s.planned = {{1, 1}, {3, 2}};
    EXPECT_TRUE(Kinds(s).empty());
    s.planned = {{1, 2}, {3, 2}};
    const auto problems = Problems(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(Describe(problems[0]), "too few encoders; keycard 1: 1 of 2");
}

// A locked room's floor is reached through its door only: a gap in its
// wall beside the door lets the player past the lock.
TEST(LevelCheckTest, ALockedRoomEnteredPastItsDoorIsAFault) {
    Sketch s;
    s.rows = {"###a######",  //
              "#S....1..#",
              "#.....####",
              "##########"};
    s.rooms = json::array({json::array({6, 0, 4, 3, "room", 1})});
    EXPECT_TRUE(Kinds(s).empty());
    s.rows[2] = "#........#";
    const auto problems = Problems(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(Describe(problems[0]), "locked room entered past its door; at 6,2; room, lock 1");
}

// An encoder is used from the floor below it: above a locked room's floor
// it is used from inside the room; on the room's outer side (its bottom
// wall, seen from a corridor below) it is not.
TEST(LevelCheckTest, AnEncoderUsedFromInsideALockedRoomIsAFault) {
    Sketch s;
    s.rows = {"#a#####b##",  //
              "#S....1..#",
              "#.#####c##",
              "#........#",
              "##########"};
    s.rooms = json::array({json::array({6, 0, 4, 3, "exit", 1})});
    const auto problems = Problems(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(Describe(problems[0]), "encoder on a locked room's wall; at 7,0; keycard 2, room lock 1");
}

// Enemies walk from one patrol node to the next: a dear crawlspace joins
// them, a void cell does not.
TEST(LevelCheckTest, PatrolNodesAreJoinedWithoutCrossingTheVoid) {
    Sketch s;
    s.rows = {"#####",  //
              "#S..#",
              "#####"};
    const auto kindsWithMiddleWeight = [&](int weight) {
        json level = json::parse(Level(s));
        constexpr int Void = 100000;
        level["weights"] = {{Void, Void, Void, Void, Void}, {Void, 0, weight, 0, Void}, {Void, Void, Void, Void, Void}};
        level["patrolNodes"] = {{1, 1}, {3, 1}};
        return KindsOf(level);
    };
    EXPECT_TRUE(kindsWithMiddleWeight(10000).empty());
    EXPECT_EQ(kindsWithMiddleWeight(100000), std::set<std::string>{"patrol pair not joined without crossing the void"});
}

// A planned enemy stands on the enemies' floor, outside the start room,
// and can walk its route.
TEST(LevelCheckTest, PlannedEnemiesStandOnFloorAwayFromTheStartAndWalkTheirRoutes) {
    Sketch s;
    s.rows = {"#######",  //
              "#S....#",
              "#######"};
    s.rooms = json::array({json::array({1, 1, 2, 1, "entrance", 0})});
    constexpr int Void = 100000;
    struct Case {
        const char* what;
        json route;
        bool voidInTheMiddle;
        std::set<std::string> kinds;
    };
    const std::vector<Case> cases{
        {"on floor, joined", {{3, 1}, {5, 1}}, false, {}},
        {"in the start room", {{1, 1}, {4, 1}}, false, {"enemy in the start room"}},
        {"on a wall", {{0, 1}}, false, {"enemy off the floor"}},
        {"across the void", {{3, 1}, {5, 1}}, true, {"enemy route not joined"}},
    };
    for (const Case& c : cases) {
        json level = json::parse(Level(s));
        const int middle = c.voidInTheMiddle ? Void : 0;
        level["weights"] = {{Void, Void, Void, Void, Void, Void, Void},
                            {Void, 0, 0, 0, middle, 0, Void},
                            {Void, Void, Void, Void, Void, Void, Void}};
        level["enemies"] = {{{"kind", "goon"}, {"cell", c.route[0]}, {"route", c.route}}};
        std::set<std::string> kinds = KindsOf(level);
        kinds.erase("room unreachable");
        EXPECT_EQ(kinds, c.kinds) << c.what;
    }
}

TEST(LevelCheckTest, ADoorMarkOnAWallIsHarmless) {
    Sketch s;
    s.rows = {"######",  //
              "#S...#",
              "######"};
    // The dump lists a door on a wall cell, where nobody walks.
    json level = json::parse(Level(s));
    level["doors"].push_back(Cell(2, 0, 3));
    const auto problems = CheckLevelText(level.dump());
    ASSERT_TRUE(problems);
    ASSERT_EQ(problems->size(), 1u);
    EXPECT_EQ((*problems)[0].kind, "door mark on a wall (harmless)");
    EXPECT_TRUE(Harmless((*problems)[0]));
}

struct BadCase {
    const char* what;
    std::string text;
    const char* says;

    friend void PrintTo(const BadCase& c, std::ostream* out) { *out << c.what; }
};

class BadLevelTextTest : public ::testing::TestWithParam<BadCase> {};

// Whatever the text, the answer is a clear error, never a crash.
TEST_P(BadLevelTextTest, IsAClearErrorNotACrash) {
    const BadCase& c = GetParam();
    const auto problems = CheckLevelText(c.text);
    ASSERT_FALSE(problems) << c.what;
    EXPECT_NE(problems.error().find(c.says), std::string::npos) << c.what << ": " << problems.error();
}

std::string Changed(const std::string& key, const json& value) {
    Sketch s;
    s.rows = {"###", "#S#", "###"};
    json level = json::parse(Level(s));
    if (value.is_null()) {
        level.erase(key);
    } else {
        level[key] = value;
    }
    return level.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelTextTest,
    ::testing::Values(BadCase{"empty", "", "not JSON"}, BadCase{"cut short", "{\"width\": 3,", "not JSON"},
                      BadCase{"a number too large for a double", "{\"width\": 1e999}", "not JSON"},
                      BadCase{"not an object", "[1, 2]", "not a level: the level: want an object"},
                      BadCase{"a field missing", Changed("doors", nullptr), "doors: missing"},
                      BadCase{"a field of the wrong kind", Changed("width", "three"), "width: want a whole number"},
                      BadCase{"a size the rows do not bear out", Changed("width", 300000), "tiles[0][0]: want"},
                      BadCase{"more cells than the largest level by far", Changed("width", 2000000000),
                              "width: want at most 1000000 cells, width times height, not 6000000000"},
                      BadCase{"a keycard the player cannot hold", Changed("keycard", 5),
                              "keycard: want a keycard from 0 to 4"},
                      BadCase{"an encoder of a keycard the player cannot hold",
                              Changed("encoders", json::array({Cell(1, 0, 5)})),
                              "encoders[0].keycard: want a keycard from 0 to 4"},
                      BadCase{"an encoder of a negative keycard", Changed("encoders", json::array({Cell(1, 0, -1)})),
                              "encoders[0].keycard: want a keycard from 0 to 4"},
                      BadCase{"a number beyond int", Changed("keycard", 1e30), "keycard: want a whole number"},
                      BadCase{"a huge whole number", Changed("keycard", 18446744073709551615ull),
                              "keycard: out of range"},
                      BadCase{"a room without a lock", Changed("rooms", json::array({{{"x", 1}, {"y", 1}, {"w", 1},
                                                                                       {"h", 1}, {"type", "room"}}})),
                              "rooms[0].lock: missing"},
                      BadCase{"a plan keyed by a name", Changed("encodersPlanned", {{"green", 2}}),
                              "encodersPlanned.green: want a keycard number"},
                      BadCase{"a tile that is not a number", Changed("tiles", {{{31, 31, 31}, {31, "x", 31}, {31, 31, 31}}}),
                              "tiles[0][1][1]: want a whole number"}));

// The values and keys in a JSON text, as the parse counts them.
std::size_t ValuesIn(const json& j) {
    std::size_t n = 1;
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) n += 1 + ValuesIn(value);
    } else if (j.is_array()) {
        for (const auto& value : j) n += ValuesIn(value);
    }
    return n;
}

// A first pass counts the values and keys and stops past the bound,
// whatever the values are: a text of tiny ones is refused as such, not
// built into a tree many times its size and then found to be no level.
TEST(LevelCheckTest, ALevelOfMoreValuesThanTheLimitIsRefusedBeforeItIsParsed) {
    Sketch s;
    s.rows = {"###", "#S#", "###"};
    const std::string text = Level(s);
    const std::size_t values = ValuesIn(json::parse(text));
    EXPECT_TRUE(ParseLevel(text, {.values = values}));
    const auto over = ParseLevel(text, {.values = values - 1});
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error(), "not a level: more than " + std::to_string(values - 1) +
                                " values and keys (the largest level the game makes holds about 1.3 million)");

    // Too many however they are spelt: tiny, deep or keys.
    const auto refused = [](const std::string& text, std::size_t limit) {
        const auto parsed = ParseLevel(text, {.values = limit});
        const std::string says = "not a level: more than " + std::to_string(limit) + " values and keys";
        return !parsed && parsed.error().starts_with(says);
    };
    std::string tiny = "[{}";
    for (int i = 0; i < 100; ++i) tiny += ",{}";
    tiny += "]";
    EXPECT_TRUE(refused(tiny, 100));
    EXPECT_TRUE(refused(std::string(60, '[') + std::string(60, ']'), 50));
    EXPECT_TRUE(refused(R"({"a":1,"b":2,"c":3})", 6));
    EXPECT_FALSE(refused(R"({"a":1,"b":2,"c":3})", 7));
    // The default is several times the largest level the game makes.
    EXPECT_EQ(LevelLimits{}.values, MaxLevelValues);
    EXPECT_GE(MaxLevelValues, 2'000'000u);
}

TEST(LevelCheckTest, ALevelOfMoreCellsThanTheLimitIsRefused) {
    Sketch s;
    s.rows = {"###", "#S#", "###"};
    EXPECT_TRUE(ParseLevel(Level(s), {.cells = 9}));
    const auto over = ParseLevel(Level(s), {.cells = 8});
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error(), "not a level: width: want at most 8 cells, width times height, not 9");
}

// A rule may find a problem for every pair of rooms or every cell under
// every box: past a thousand of a kind they are counted, not kept, and
// one problem of that kind says how many more there were.
TEST(LevelCheckTest, PastAThousandProblemsOfAKindTheRestAreCounted) {
    Sketch s;
    s.rows = {"#####", "#S..#", "#####"};
    // 50 rooms in one place: 1225 pairs overlap.
    for (int i = 0; i < 50; ++i) s.rooms.push_back(json::array({1, 1, 3, 1, "room", 0}));
    const auto problems = Problems(s);
    ASSERT_EQ(problems.size(), MaxListedPerKind + 1);
    for (std::size_t i = 0; i < MaxListedPerKind; ++i) EXPECT_EQ(Describe(problems[i]), "rooms overlap; at 1,1");
    EXPECT_EQ(Describe(problems.back()), "rooms overlap; 225 more not listed");
    EXPECT_FALSE(Harmless(problems.back()));
}

// What a problem quotes of the level is shown in printable form: an escape
// sequence in a room's type or an enemy's kind does not reach the terminal.
TEST(LevelCheckTest, WhatAProblemQuotesOfTheLevelIsPrintable) {
    Sketch s;
    s.rows = {"#####", "#S..#", "#####"};
    s.rooms = json::array({json::array({9, 9, 1, 1, "\x1b[2J\\", 0})});
    json level = json::parse(Level(s));
    level["enemies"] = {{{"kind", "\x1b]0;title\x07\xc3\xa9"}, {"route", {{0, 0}}}}};
    const auto problems = CheckLevelText(level.dump());
    ASSERT_TRUE(problems) << problems.error();
    std::vector<std::string> lines;
    for (const auto& p : *problems) lines.push_back(Describe(p));
    EXPECT_EQ(lines, (std::vector<std::string>{"room without floor; at 9,9; \\x1b[2J\\x5c",
                                               "enemy off the floor; at 0,0; \\x1b]0;title\\x07\\xc3\\xa9"}));
}

// What a message quotes of the input is an excerpt: its first
// MaxQuotedBytes, then how many bytes were cut. A number of 16 million
// digits was quoted whole, a line of 16 MB.
TEST(LevelCheckTest, WhatAMessageQuotesOfTheInputIsAShortExcerpt) {
    const std::string huge(1'000'000, 'x');
    const std::string cut = std::string(MaxQuotedBytes, 'x') + "... (" +
                            std::to_string(huge.size() - MaxQuotedBytes) + " more bytes)";
    Sketch s;
    s.rows = {"#####", "#S..#", "#####"};
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    json roomType = json::parse(Level(s));
    roomType["rooms"] = {{{"x", 9}, {"y", 9}, {"w", 1}, {"h", 1}, {"type", huge}, {"lock", 0}}};
    json enemyKind = json::parse(Level(s));
    enemyKind["enemies"] = {{{"kind", huge}, {"route", {{0, 0}}}}};
    json planKey = json::parse(Level(s));
    planKey["encodersPlanned"] = {{huge, 1}};
    const std::string digits(16'000'000, '9');
    const std::vector<Case> cases{
        {"a number too large for a double", "[" + digits + "]",
         "number overflow parsing '" + digits.substr(0, MaxQuotedBytes) + "... (" +
             std::to_string(digits.size() - MaxQuotedBytes) + " more bytes)'"},
        {"a room's type", roomType.dump(), "room without floor; at 9,9; " + cut},
        {"an enemy's kind", enemyKind.dump(), "enemy off the floor; at 0,0; " + cut},
        {"a key of encodersPlanned", planKey.dump(), "encodersPlanned." + cut + ": want a keycard number"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckLevelText(c.text);
        std::vector<std::string> lines;
        if (!problems) lines.push_back(problems.error());
        for (const auto& p : problems ? *problems : std::vector<Problem>{}) lines.push_back(Describe(p));
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_NE(lines.front().find(c.says), std::string::npos) << c.what << ": " << lines.front().substr(0, 200);
        EXPECT_LT(lines.front().size(), 200u) << c.what;
    }
}

TEST(LevelCheckTest, AKeyQuotedInAReasonIsPrintable) {
    Sketch s;
    s.rows = {"###", "#S#", "###"};
    json level = json::parse(Level(s));
    level["encodersPlanned"] = {{"\x1b[2J", 1}};
    const auto problems = CheckLevelText(level.dump());
    ASSERT_FALSE(problems);
    EXPECT_EQ(problems.error(), "not a level: encodersPlanned.\\x1b[2J: want a keycard number as the key");
}

// Positions anywhere, however far out, are checked like any other: as
// nothing reached.
TEST(LevelCheckTest, ThingsFarOutsideTheLevelAreUnreachedNotACrash) {
    Sketch s;
    s.rows = {"####", "#S.#", "####"};
    json level = json::parse(Level(s));
    level["doors"].push_back(Cell(-5, 1000000, 1));
    level["encoders"].push_back(Cell(2147483647, 2147483647, 2));
    level["pickups"].push_back({{"x", 1e300}, {"y", -1e300}, {"code", 3}});
    level["patrolNodes"] = {{1, 1}, {70000, 2}};
    level["rooms"] = {{{"x", 2147483000}, {"y", -2147483000}, {"w", 2147483647}, {"h", 2147483647}, {"type", "room"},
                       {"lock", 0}},
                      {{"x", -2147483648}, {"y", 0}, {"w", 2147483647}, {"h", 2}, {"type", "room"}, {"lock", 0}}};
    level["start"] = {{"x", -1e300}, {"y", 1e300}};
    const auto kinds = KindsOf(level);
    EXPECT_TRUE(kinds.contains("start not walkable"));
    EXPECT_TRUE(kinds.contains("door unreachable"));
    EXPECT_TRUE(kinds.contains("encoder unreachable"));
    EXPECT_TRUE(kinds.contains("pickup unreachable"));
    EXPECT_TRUE(kinds.contains("patrol node unreachable"));
    EXPECT_TRUE(kinds.contains("patrol pair not joined without crossing the void"));
    EXPECT_TRUE(kinds.contains("room without floor"));
}

}  // namespace
}  // namespace levelcheck
