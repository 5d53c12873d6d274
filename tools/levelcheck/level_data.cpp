#include "level_data.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "json_tree.h"
#include "printutil/printable.h"
#include "structure/request_bounds.h"

namespace levelcheck {

namespace {

// A field out of shape; carries its path up to ParseLevel. The message is
// printable already: the only text of the level a path holds, a key of
// encodersPlanned, is quoted as an excerpt.
struct Bad {
    std::string message;
};

[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw Bad{path + ": " + what}; }

JsonValue Field(const JsonValue& object, const std::string& path, const char* key) {
    const std::string at = path.empty() ? key : path + "." + key;
    if (!object.IsObject()) Fail(path.empty() ? "the level" : path, "want an object");
    const auto value = object.Find(key);
    if (!value) Fail(at, "missing");
    return *value;
}

std::string Sub(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

std::string Item(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

bool FitsInt(const JsonValue& value) {
    if (value.Kind() == JsonKind::Unsigned) {
        return value.Unsigned() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    return value.Kind() == JsonKind::Integer && value.Integer() >= std::numeric_limits<int>::min() &&
           value.Integer() <= std::numeric_limits<int>::max();
}

int Int(const JsonValue& value, const std::string& path) {
    if (!value.IsWhole()) Fail(path, "want a whole number");
    if (!FitsInt(value)) Fail(path, "out of range");
    return static_cast<int>(value.Integer());
}

int Int(const JsonValue& object, const std::string& path, const char* key) {
    return Int(Field(object, path, key), Sub(path, key));
}

// Finite: the parser refuses a number too large for a double.
double Real(const JsonValue& object, const std::string& path, const char* key) {
    const JsonValue value = Field(object, path, key);
    if (!value.IsNumber()) Fail(Sub(path, key), "want a number");
    return value.Real();
}

std::string Text(const JsonValue& object, const std::string& path, const char* key) {
    const JsonValue value = Field(object, path, key);
    if (!value.IsString()) Fail(Sub(path, key), "want a string");
    return std::string(value.Text());
}

JsonValue Array(const JsonValue& object, const std::string& path, const char* key) {
    const JsonValue value = Field(object, path, key);
    if (!value.IsArray()) Fail(Sub(path, key), "want a list");
    return value;
}

// Each element of the list under key, read by f(element, its path); a list
// of more than `most` is refused before any is read.
template <class T, class F>
std::vector<T> Each(const JsonValue& object, const char* key, std::size_t most, F&& f) {
    const JsonValue list = Array(object, "", key);
    if (list.Size() > most) {
        Fail(key, "want at most " + std::to_string(most) + ", not " + std::to_string(list.Size()));
    }
    std::vector<T> out;
    out.reserve(list.Size());
    for (std::size_t i = 0; i < list.Size(); ++i) out.push_back(f(list[i], Item(key, i)));
    return out;
}

// `height` rows of `width` whole numbers, turned into columns.
CellGrid<int> Columns(const JsonValue& rows, const std::string& path, int width, int height) {
    if (!rows.IsArray()) Fail(path, "want a list of rows");
    if (rows.Size() != static_cast<std::size_t>(height)) {
        Fail(path, "want " + std::to_string(height) + " rows, not " + std::to_string(rows.Size()));
    }
    // The rows are measured before anything is made of their size, so a
    // size that the text does not bear out is told, not allocated.
    for (int y = 0; y < height; ++y) {
        const JsonValue row = rows[static_cast<std::size_t>(y)];
        if (!row.IsArray() || row.Size() != static_cast<std::size_t>(width)) {
            Fail(Item(path, static_cast<std::size_t>(y)), "want a row of " + std::to_string(width) + " numbers");
        }
    }
    if (height == 0 && width != 0) Fail(path, "want rows for a width of " + std::to_string(width));
    CellGrid<int> grid(width, height);
    for (int y = 0; y < height; ++y) {
        const JsonValue row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const JsonValue cell = row[static_cast<std::size_t>(x)];
            // The path is spelt out only for the cell that fails.
            if (!FitsInt(cell)) Int(cell, Item(Item(path, static_cast<std::size_t>(y)), static_cast<std::size_t>(x)));
            grid(x, y) = static_cast<int>(cell.Integer());
        }
    }
    return grid;
}

Box ReadBox(const JsonValue& b, const std::string& path) {
    Box box{Real(b, path, "x"), Real(b, path, "y"), Real(b, path, "w"), Real(b, path, "h"), Int(b, path, "label"), {}};
    if (b.IsObject() && b.Find("owner")) box.owner = Text(b, path, "owner");
    return box;
}

Keyed ReadKeyed(const JsonValue& k, const std::string& path) {
    return Keyed{{Int(k, path, "x"), Int(k, path, "y")}, Int(k, path, "keycard")};
}

// A keycard the player can hold. The checks search over the cells and the
// keycards held, so a level of thousands of keycards would ask for
// thousands of times the level's memory.
int Holdable(const JsonValue& object, const std::string& path, const char* key) {
    const int keycard = Int(object, path, key);
    if (keycard < 0 || keycard > structure::MaxKeycard) {
        Fail(Sub(path, key), "want a keycard from 0 to " + std::to_string(structure::MaxKeycard));
    }
    return keycard;
}

Keyed ReadEncoder(const JsonValue& k, const std::string& path) {
    return Keyed{{Int(k, path, "x"), Int(k, path, "y")}, Holdable(k, path, "keycard")};
}

std::map<int, int> ReadPlan(const JsonValue& plan, std::size_t most) {
    if (!plan.IsObject()) Fail("encodersPlanned", "want an object of keycard to count");
    if (plan.Size() > most) {
        Fail("encodersPlanned", "want at most " + std::to_string(most) + " keycards, not " + std::to_string(plan.Size()));
    }
    std::map<int, int> counts;
    for (std::size_t i = 0; i < plan.Size(); ++i) {
        const std::string_view key = plan.KeyAt(i);
        int keycard = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), keycard);
        const std::string at = "encodersPlanned." + printutil::Printable(key, MaxQuotedBytes);
        if (ec != std::errc{} || end != key.data() + key.size()) Fail(at, "want a keycard number as the key");
        counts[keycard] = Int(plan.ValueAt(i), at);
    }
    return counts;
}

LevelEnemy ReadEnemy(const JsonValue& e, const std::string& at) {
    const JsonValue route = Array(e, at, "route");
    if (route.Size() == 0) Fail(Sub(at, "route"), "want at least one cell");
    LevelEnemy enemy{Text(e, at, "kind"), {}};
    enemy.route.reserve(route.Size());
    for (std::size_t i = 0; i < route.Size(); ++i) {
        const std::string cell = Item(Sub(at, "route"), i);
        if (!route[i].IsArray() || route[i].Size() != 2) Fail(cell, "want [x, y]");
        enemy.route.push_back({Int(route[i][0], Item(cell, 0)), Int(route[i][1], Item(cell, 1))});
    }
    return enemy;
}

LevelData Read(const JsonValue& j, const LevelLimits& limits) {
    const ListLimits& most = limits.lists;
    LevelData l;
    l.width = Int(j, "", "width");
    l.height = Int(j, "", "height");
    if (l.width < 0 || l.height < 0) Fail("width", "want a size of 0 or more");
    if (const long long cells = static_cast<long long>(l.width) * l.height; cells > limits.cells) {
        Fail("width", "want at most " + std::to_string(limits.cells) + " cells, width times height, not " +
                          std::to_string(cells));
    }
    l.keycard = Holdable(j, "", "keycard");
    l.encodersPlanned = ReadPlan(Field(j, "", "encodersPlanned"), most.plannedKeycards);
    const JsonValue tiles = Array(j, "", "tiles");
    if (tiles.Size() == 0) Fail("tiles", "want at least layer 0");
    l.floor = Columns(tiles[0], "tiles[0]", l.width, l.height);
    const JsonValue weights = Array(j, "", "weights");
    if (weights.Size() != 0) l.weights = Columns(weights, "weights", l.width, l.height);
    const JsonValue start = Field(j, "", "start");
    l.startX = Real(start, "start", "x");
    l.startY = Real(start, "start", "y");
    l.rooms = Each<LevelRoom>(j, "rooms", most.rooms, [](const JsonValue& r, const std::string& at) {
        return LevelRoom{Int(r, at, "x"), Int(r, at, "y"), Int(r, at, "w"), Int(r, at, "h"), Text(r, at, "type"),
                         Int(r, at, "lock")};
    });
    l.patrolNodes = Each<structure::Point>(j, "patrolNodes", most.patrolNodes, [](const JsonValue& p,
                                                                                  const std::string& at) {
        if (!p.IsArray() || p.Size() != 2) Fail(at, "want [x, y]");
        return structure::Point{Int(p[0], Item(at, 0)), Int(p[1], Item(at, 1))};
    });
    if (j.Find("enemies")) {
        // Each leg of a route is checked: the routes are bounded together.
        std::size_t routeCells = 0;
        l.enemies = Each<LevelEnemy>(j, "enemies", most.enemies, [&](const JsonValue& e, const std::string& at) {
            routeCells += Array(e, at, "route").Size();
            if (routeCells > most.routeCells) {
                Fail(Sub(at, "route"), "want at most " + std::to_string(most.routeCells) + " route cells in all");
            }
            return ReadEnemy(e, at);
        });
    }
    l.pickups = Each<LevelPickup>(j, "pickups", most.pickups, [](const JsonValue& p, const std::string& at) {
        return LevelPickup{Real(p, at, "x"), Real(p, at, "y"), Int(p, at, "code")};
    });
    l.doors = Each<Keyed>(j, "doors", most.doors, ReadKeyed);
    l.encoders = Each<Keyed>(j, "encoders", most.encoders, ReadEncoder);
    l.solids = Each<Box>(j, "solids", most.solids, ReadBox);
    l.levelEnd = Each<Box>(j, "levelEnd", most.levelEnd, ReadBox);
    return l;
}

// The parser's own message names the line and column but ends in the token
// it last read, raw and as long as the token: that part gives way to a few
// bytes around the break. A message that quotes the token otherwise (a
// number too large for a double, every digit of it) quotes an excerpt.
std::string NotJSON(const JsonFault& fault, std::string_view text) {
    std::string_view what = fault.what;
    if (const auto cut = what.find("; last read: "); cut != std::string_view::npos) what = what.substr(0, cut);
    std::string message = "not JSON: ";
    const std::string_view token = fault.token;
    if (const auto at = token.empty() ? std::string_view::npos : what.find(token); at != std::string_view::npos) {
        message += printutil::Printable(what.substr(0, at)) + printutil::Printable(token, MaxQuotedBytes) +
                   printutil::Printable(what.substr(at + token.size()));
    } else {
        message += printutil::Printable(what);
    }
    // The byte read last, counted from 1; past the text when it ended early.
    if (fault.byte > 0 && fault.byte <= text.size()) {
        const std::size_t at = fault.byte - 1;
        const std::size_t from = at > 8 ? at - 8 : 0;
        message += "; near \"" + printutil::Printable(text.substr(from, at - from + 8)) + "\"";
    }
    return message;
}

}  // namespace

std::expected<LevelData, std::string> ParseLevel(std::string_view text, const LevelLimits& limits) {
    const auto tree = ParseJson(text, limits.values);
    if (!tree && tree.error().tooManyValues) {
        return std::unexpected("not a level: more than " + std::to_string(limits.values) +
                               " values and keys (the largest level the game makes holds about 1.3 million)");
    }
    if (!tree) return std::unexpected(NotJSON(tree.error(), text));
    try {
        return Read(tree->Root(), limits);
    } catch (const Bad& bad) {
        return std::unexpected("not a level: " + bad.message);
    }
}

}  // namespace levelcheck
