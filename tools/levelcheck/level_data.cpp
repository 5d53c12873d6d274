#include "level_data.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "printutil/printable.h"
#include "structure/request_bounds.h"

namespace levelcheck {

namespace {

using nlohmann::json;

// A field out of shape; carries its path up to ParseLevel.
struct Bad {
    std::string message;
};

[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw Bad{path + ": " + what}; }

const json& Field(const json& object, const std::string& path, const char* key) {
    const std::string at = path.empty() ? key : path + "." + key;
    if (!object.is_object()) Fail(path.empty() ? "the level" : path, "want an object");
    const auto it = object.find(key);
    if (it == object.end()) Fail(at, "missing");
    return *it;
}

std::string Sub(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

std::string Item(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

bool FitsInt(const json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

int Int(const json& value, const std::string& path) {
    if (!value.is_number_integer()) Fail(path, "want a whole number");
    if (!FitsInt(value)) Fail(path, "out of range");
    return value.get<int>();
}

int Int(const json& object, const std::string& path, const char* key) {
    return Int(Field(object, path, key), Sub(path, key));
}

double Real(const json& object, const std::string& path, const char* key) {
    const json& value = Field(object, path, key);
    if (!value.is_number()) Fail(Sub(path, key), "want a number");
    const double d = value.get<double>();
    if (!std::isfinite(d)) Fail(Sub(path, key), "want a finite number");
    return d;
}

std::string Text(const json& object, const std::string& path, const char* key) {
    const json& value = Field(object, path, key);
    if (!value.is_string()) Fail(Sub(path, key), "want a string");
    return value.get<std::string>();
}

const json& Array(const json& object, const std::string& path, const char* key) {
    const json& value = Field(object, path, key);
    if (!value.is_array()) Fail(Sub(path, key), "want a list");
    return value;
}

// Each element of the list under key, read by f(element, its path).
template <class T, class F>
std::vector<T> Each(const json& object, const char* key, F&& f) {
    const json& list = Array(object, "", key);
    std::vector<T> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(f(list[i], Item(key, i)));
    return out;
}

// `height` rows of `width` whole numbers, turned into columns.
structure::Grid Columns(const json& rows, const std::string& path, int width, int height) {
    if (!rows.is_array()) Fail(path, "want a list of rows");
    if (rows.size() != static_cast<std::size_t>(height)) {
        Fail(path, "want " + std::to_string(height) + " rows, not " + std::to_string(rows.size()));
    }
    // The rows are measured before anything is made of their size, so a
    // size that the text does not bear out is told, not allocated.
    for (int y = 0; y < height; ++y) {
        const json& row = rows[static_cast<std::size_t>(y)];
        if (!row.is_array() || row.size() != static_cast<std::size_t>(width)) {
            Fail(Item(path, static_cast<std::size_t>(y)), "want a row of " + std::to_string(width) + " numbers");
        }
    }
    if (height == 0 && width != 0) Fail(path, "want rows for a width of " + std::to_string(width));
    structure::Grid grid(static_cast<std::size_t>(width), std::vector<int>(static_cast<std::size_t>(height)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const json& cell = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // The path is spelt out only for the cell that fails.
            if (!FitsInt(cell)) Int(cell, Item(Item(path, static_cast<std::size_t>(y)), static_cast<std::size_t>(x)));
            grid[x][y] = cell.get<int>();
        }
    }
    return grid;
}

Box ReadBox(const json& b, const std::string& path) {
    Box box{Real(b, path, "x"), Real(b, path, "y"), Real(b, path, "w"), Real(b, path, "h"), Int(b, path, "label"), {}};
    if (b.is_object() && b.contains("owner")) box.owner = Text(b, path, "owner");
    return box;
}

Keyed ReadKeyed(const json& k, const std::string& path) {
    return Keyed{{Int(k, path, "x"), Int(k, path, "y")}, Int(k, path, "keycard")};
}

// A keycard the player can hold. The checks search over the cells and the
// keycards held, so a level of thousands of keycards would ask for
// thousands of times the level's memory.
int Holdable(const json& object, const std::string& path, const char* key) {
    const int keycard = Int(object, path, key);
    if (keycard < 0 || keycard > structure::MaxKeycard) {
        Fail(Sub(path, key), "want a keycard from 0 to " + std::to_string(structure::MaxKeycard));
    }
    return keycard;
}

Keyed ReadEncoder(const json& k, const std::string& path) {
    return Keyed{{Int(k, path, "x"), Int(k, path, "y")}, Holdable(k, path, "keycard")};
}

std::map<int, int> ReadPlan(const json& plan) {
    if (!plan.is_object()) Fail("encodersPlanned", "want an object of keycard to count");
    std::map<int, int> counts;
    for (const auto& [key, value] : plan.items()) {
        int keycard = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), keycard);
        const std::string at = "encodersPlanned." + key;
        if (ec != std::errc{} || end != key.data() + key.size()) Fail(at, "want a keycard number as the key");
        counts[keycard] = Int(value, at);
    }
    return counts;
}

LevelData Read(const json& j, const LevelLimits& limits) {
    LevelData l;
    l.width = Int(j, "", "width");
    l.height = Int(j, "", "height");
    if (l.width < 0 || l.height < 0) Fail("width", "want a size of 0 or more");
    if (const long long cells = static_cast<long long>(l.width) * l.height; cells > limits.cells) {
        Fail("width", "want at most " + std::to_string(limits.cells) + " cells, width times height, not " +
                          std::to_string(cells));
    }
    l.keycard = Holdable(j, "", "keycard");
    l.encodersPlanned = ReadPlan(Field(j, "", "encodersPlanned"));
    const json& tiles = Array(j, "", "tiles");
    if (tiles.empty()) Fail("tiles", "want at least layer 0");
    l.floor = Columns(tiles[0], "tiles[0]", l.width, l.height);
    const json& weights = Array(j, "", "weights");
    if (!weights.empty()) l.weights = Columns(weights, "weights", l.width, l.height);
    const json& start = Field(j, "", "start");
    l.startX = Real(start, "start", "x");
    l.startY = Real(start, "start", "y");
    l.rooms = Each<LevelRoom>(j, "rooms", [](const json& r, const std::string& at) {
        return LevelRoom{Int(r, at, "x"), Int(r, at, "y"), Int(r, at, "w"), Int(r, at, "h"), Text(r, at, "type"),
                         Int(r, at, "lock")};
    });
    l.patrolNodes = Each<structure::Point>(j, "patrolNodes", [](const json& p, const std::string& at) {
        if (!p.is_array() || p.size() != 2) Fail(at, "want [x, y]");
        return structure::Point{Int(p[0], Item(at, 0)), Int(p[1], Item(at, 1))};
    });
    if (j.contains("enemies")) {
        l.enemies = Each<LevelEnemy>(j, "enemies", [](const json& e, const std::string& at) {
            const json& route = Array(e, at, "route");
            if (route.empty()) Fail(Sub(at, "route"), "want at least one cell");
            LevelEnemy enemy{Text(e, at, "kind"), {}};
            for (std::size_t i = 0; i < route.size(); ++i) {
                const std::string cell = Item(Sub(at, "route"), i);
                if (!route[i].is_array() || route[i].size() != 2) Fail(cell, "want [x, y]");
                enemy.route.push_back({Int(route[i][0], Item(cell, 0)), Int(route[i][1], Item(cell, 1))});
            }
            return enemy;
        });
    }
    l.pickups = Each<LevelPickup>(j, "pickups", [](const json& p, const std::string& at) {
        return LevelPickup{Real(p, at, "x"), Real(p, at, "y"), Int(p, at, "code")};
    });
    l.doors = Each<Keyed>(j, "doors", ReadKeyed);
    l.encoders = Each<Keyed>(j, "encoders", ReadEncoder);
    l.solids = Each<Box>(j, "solids", ReadBox);
    l.levelEnd = Each<Box>(j, "levelEnd", ReadBox);
    return l;
}

// The parser's own message names the line and column but ends in the token
// it last read, raw and as long as the token: that part gives way to a few
// bytes around the break, in printable form.
std::string NotJSON(const json::exception& e, std::string_view text) {
    std::string_view what = e.what();
    if (const auto cut = what.find("; last read: "); cut != std::string_view::npos) what = what.substr(0, cut);
    std::string message = "not JSON: " + printutil::Printable(what);
    const auto* broken = dynamic_cast<const json::parse_error*>(&e);
    // The byte read last, counted from 1; past the text when it ended early.
    if (broken != nullptr && broken->byte > 0 && broken->byte <= text.size()) {
        const std::size_t at = broken->byte - 1;
        const std::size_t from = at > 8 ? at - 8 : 0;
        message += "; near \"" + printutil::Printable(text.substr(from, at - from + 8)) + "\"";
    }
    return message;
}

// Counts the values and keys of a JSON text as a parser meets them,
// building nothing, and stops the parse past the bound. (A syntax error
// stops it too: the parse proper tells it.)
class ValueCount {
public:
    explicit ValueCount(std::size_t most) : most_(most) {}

    bool Over() const { return values_ > most_; }

    bool null() { return Counted(); }
    bool boolean(bool /*value*/) { return Counted(); }
    bool number_integer(json::number_integer_t /*value*/) { return Counted(); }
    bool number_unsigned(json::number_unsigned_t /*value*/) { return Counted(); }
    bool number_float(json::number_float_t /*value*/, const json::string_t& /*text*/) { return Counted(); }
    bool string(json::string_t& /*value*/) { return Counted(); }
    bool binary(json::binary_t& /*value*/) { return Counted(); }
    bool start_object(std::size_t /*size*/) { return Counted(); }
    bool key(json::string_t& /*key*/) { return Counted(); }
    bool end_object() { return true; }
    bool start_array(std::size_t /*size*/) { return Counted(); }
    bool end_array() { return true; }
    bool parse_error(std::size_t /*at*/, const std::string& /*token*/, const json::exception& /*e*/) { return false; }

private:
    bool Counted() { return ++values_ <= most_; }

    std::size_t most_;
    std::size_t values_ = 0;
};

// Whether the text holds more than `most` values and keys, found by a first
// pass that builds nothing: a text of tiny values ("[{},{},...]", each a
// hundred bytes in the tree) is refused before the tree would ask for many
// times its size.
bool TooManyValues(std::string_view text, std::size_t most) {
    ValueCount count(most);
    json::sax_parse(text, &count);
    return count.Over();
}

}  // namespace

std::expected<LevelData, std::string> ParseLevel(std::string_view text, const LevelLimits& limits) {
    json j;
    try {
        if (TooManyValues(text, limits.values)) {
            return std::unexpected("not a level: more than " + std::to_string(limits.values) +
                                   " values and keys (the largest level the game makes holds about 1.3 million)");
        }
        j = json::parse(text);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers too large for a double.
        return std::unexpected(NotJSON(e, text));
    }
    try {
        return Read(j, limits);
    } catch (const Bad& bad) {
        // The path may hold a key from the text.
        return std::unexpected("not a level: " + printutil::Printable(bad.message));
    }
}

}  // namespace levelcheck
