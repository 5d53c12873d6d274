#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A JSON text read into a few flat tables, for the level checks to read a
// level from. A tree of objects (nlohmann's) costs up to a hundred bytes a
// value and needs memory of its own to free itself: a parse that ran out of
// memory aborted the program while the half-built tree was freed. These
// tables cost 24 bytes a value, are sized by a first pass that builds
// nothing, and free without allocating.
//
//   auto tree = levelcheck::ParseJson(text, 3'000'000);
//   if (!tree) ... tree.error().tooManyValues, tree.error().what ...
//   if (auto width = tree->Root().Find("width")) ... width->Integer() ...
namespace levelcheck {

enum class JsonKind : std::uint8_t { Null, Boolean, Integer, Unsigned, Real, String, Array, Object };

class JsonTree;

// One value of a tree, valid as long as the tree.
class JsonValue {
public:
    JsonKind Kind() const;
    bool IsObject() const { return Kind() == JsonKind::Object; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsString() const { return Kind() == JsonKind::String; }
    // A number written without a fraction or exponent that fits 64 bits:
    // Integer when negative, Unsigned when not.
    bool IsWhole() const { return Kind() == JsonKind::Integer || Kind() == JsonKind::Unsigned; }
    bool IsNumber() const { return IsWhole() || Kind() == JsonKind::Real; }

    // The value of a whole number: Integer of either kind that fits 64
    // bits signed, Unsigned of the Unsigned kind.
    std::int64_t Integer() const;
    std::uint64_t Unsigned() const;
    // Any number, as the nearest double.
    double Real() const;
    // The bytes of a string.
    std::string_view Text() const;

    // The elements of an array, the members of an object.
    std::size_t Size() const;
    // An array's element.
    JsonValue operator[](std::size_t i) const;
    // An object's member, in the order of the text.
    std::string_view KeyAt(std::size_t i) const;
    JsonValue ValueAt(std::size_t i) const;
    // The object's member of that key; of several, the last, as a parser
    // that builds a map keeps it.
    std::optional<JsonValue> Find(std::string_view key) const;

private:
    friend class JsonTree;
    JsonValue(const JsonTree& tree, std::uint32_t node) : tree_(&tree), node_(node) {}

    const JsonTree* tree_;
    std::uint32_t node_;
};

class JsonTree {
public:
    JsonValue Root() const { return {*this, 0}; }

private:
    friend class JsonValue;
    friend class TreeBuilder;

    struct Node {
        // A number's or a boolean's bits; a string's first byte in bytes_;
        // a container's first entry in entries_.
        std::uint64_t data = 0;
        // A string's bytes; a container's entries (an object's keys and
        // values by turns).
        std::uint32_t size = 0;
        JsonKind kind = JsonKind::Null;
    };

    // In the order of the text, a container before what it holds.
    std::vector<Node> nodes_;
    // The nodes each container holds, container by container.
    std::vector<std::uint32_t> entries_;
    // The strings and keys, decoded, end to end.
    std::string bytes_;
};

// Why a text gave no tree.
struct JsonFault {
    // More values than asked for (keys count as values), whether or not the
    // text is JSON.
    bool tooManyValues = false;
    // Otherwise the text is not JSON (a syntax error, a number too large for
    // a double): the parser's message, the token it quotes there, and the
    // byte it stopped at, counted from 1 (0 when it does not say).
    std::string what;
    std::string token;
    std::size_t byte = 0;
};

// The tree of a JSON text of at most mostValues values and keys (and under
// 4 GiB); a text of more is refused as the first pass passes the bound,
// before any of it is built.
std::expected<JsonTree, JsonFault> ParseJson(std::string_view text, std::size_t mostValues);

}  // namespace levelcheck
