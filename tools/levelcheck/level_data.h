#pragma once

#include <cstddef>
#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cell_grid.h"
#include "structure/point.h"

// A level as the level dump writes it, read back for the checks: only what
// they look at, in cells where the dump gives cells and in pixels where it
// gives pixels.
//
//   auto level = levelcheck::ParseLevel(text);
//   if (!level) std::cerr << level.error() << "\n";
namespace levelcheck {

// A collision box in pixels.
struct Box {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    int label = 0;
    // "wall", "crate", "entity" or "none"; empty when the dump gives none
    // (the level-end boxes).
    std::string owner;
};

struct LevelRoom {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // "entrance", "exit" or "room".
    std::string type;
    int lock = 0;
};

// A door or an encoder: its cell and its keycard (an encoder's, one the
// player can hold: 0 to structure::MaxKeycard).
struct Keyed {
    structure::Point at;
    int keycard = 0;
};

struct LevelPickup {
    double x = 0;
    double y = 0;
    int code = 0;
};

// An enemy the level plans: its kind and its route in cells, begun at the
// cell it stands on.
struct LevelEnemy {
    std::string kind;
    std::vector<structure::Point> route;
};

struct LevelData {
    int width = 0;
    int height = 0;
    // The keycard the player holds at the start, 0 (none) to
    // structure::MaxKeycard.
    int keycard = 0;
    // Keycard to the encoders of it the generator set out to place.
    std::map<int, int> encodersPlanned;
    // Layer-0 tile identifiers.
    CellGrid<int> floor;
    // The enemies' path weights; none for a hub.
    CellGrid<int> weights;
    // The player's start in pixels.
    double startX = 0;
    double startY = 0;
    std::vector<LevelRoom> rooms;
    std::vector<structure::Point> patrolNodes;
    // None in a dump made before enemies were planned.
    std::vector<LevelEnemy> enemies;
    std::vector<LevelPickup> pickups;
    std::vector<Keyed> doors;
    std::vector<Keyed> encoders;
    std::vector<Box> solids;
    std::vector<Box> levelEnd;
};

// How large a level may be. The largest the game makes (level type 2 with
// 50 levels cleared) is about 6 MB of JSON holding 1.3 million values and
// keys, on 110,000 cells; the bounds leave room over that, and keep what a
// check holds in memory under 512 MiB, and its time within a few times the
// largest level's, whatever the text.
//
// Bytes: the reader stops past them (the text is held whole).
inline constexpr std::size_t MaxLevelBytes = std::size_t{16} << 20;
// JSON values, keys included: a first pass counts them, building nothing,
// and a text of more is refused before its values are read into memory.
inline constexpr std::size_t MaxLevelValues = 3'000'000;
// Width times height: the checks keep several grids of the level's size.
inline constexpr long long MaxLevelCells = 1'000'000;

// The most of each list; in brackets the most that 192 levels at 50 levels
// cleared hold (every type in every climate for seeds 1, 2, 3 and 5, and
// the largest types, 2 and 4, for seeds 6 to 11 too). Some checks
// take one list against another (each room against every other, each
// encoder and enemy against the rooms), so a list past these is no level
// the game makes, and is refused rather than checked for hours.
struct ListLimits {
    std::size_t rooms = 1'000;           // (119)
    std::size_t patrolNodes = 4'000;     // (406)
    std::size_t enemies = 1'500;         // (134)
    std::size_t routeCells = 100'000;    // all the enemies' routes (8,550)
    std::size_t pickups = 1'000;         // (21)
    std::size_t doors = 8'000;           // (731)
    std::size_t encoders = 500;          // (35)
    std::size_t plannedKeycards = 100;   // encodersPlanned (4)
    std::size_t solids = 250'000;        // (39,297)
    std::size_t levelEnd = 100;          // (1)
};

struct LevelLimits {
    std::size_t values = MaxLevelValues;
    long long cells = MaxLevelCells;
    ListLimits lists = {};
};

// What a message quotes of the input (a token where the text broke, a
// room's type, an enemy's kind, a key): at most this many bytes, then how
// many more there were.
inline constexpr std::size_t MaxQuotedBytes = 48;

// The level in text, or why it is none: not JSON, more values, cells or
// items of a list than the limits allow, or a field missing, of the wrong
// kind or out of shape (named by its path, "rooms[2].lock"). The reason is
// in printable form (\xNN for a byte that is not) and quotes no more than
// MaxQuotedBytes of the text at a time.
std::expected<LevelData, std::string> ParseLevel(std::string_view text, const LevelLimits& limits = {});

}  // namespace levelcheck
