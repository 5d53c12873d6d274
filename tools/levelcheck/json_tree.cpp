#include "json_tree.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace levelcheck {

namespace {

using nlohmann::json;

// Counts the values and keys of a text as a parser meets them, and the
// bytes of its strings and keys, building nothing; stops past the bound,
// or at the first fault, which it keeps.
class ValueCount {
public:
    explicit ValueCount(std::size_t most) : most_(most) {}

    std::size_t Values() const { return values_; }
    std::size_t Bytes() const { return bytes_; }
    bool Over() const { return values_ > most_; }
    std::optional<JsonFault>& Fault() { return fault_; }

    bool null() { return Counted(); }
    bool boolean(bool /*value*/) { return Counted(); }
    bool number_integer(json::number_integer_t /*value*/) { return Counted(); }
    bool number_unsigned(json::number_unsigned_t /*value*/) { return Counted(); }
    bool number_float(json::number_float_t /*value*/, const json::string_t& /*text*/) { return Counted(); }
    bool string(json::string_t& value) { return Counted(value.size()); }
    bool binary(json::binary_t& /*value*/) { return Counted(); }
    bool start_object(std::size_t /*size*/) { return Counted(); }
    bool key(json::string_t& key) { return Counted(key.size()); }
    bool end_object() { return true; }
    bool start_array(std::size_t /*size*/) { return Counted(); }
    bool end_array() { return true; }
    bool parse_error(std::size_t /*at*/, const std::string& token, const json::exception& e) {
        const auto* broken = dynamic_cast<const json::parse_error*>(&e);
        fault_ = JsonFault{false, e.what(), token, broken != nullptr ? broken->byte : 0};
        return false;
    }

private:
    bool Counted(std::size_t bytes = 0) {
        bytes_ += bytes;
        return ++values_ <= most_;
    }

    std::size_t most_;
    std::size_t values_ = 0;
    std::size_t bytes_ = 0;
    std::optional<JsonFault> fault_;
};

}  // namespace

// Fills a tree's tables from a parse of a text the count has passed, into
// room reserved for all of it. Each container gathers the nodes it holds
// on a stack as they come, and moves them to the entries when it closes.
class TreeBuilder {
public:
    explicit TreeBuilder(JsonTree& tree) : tree_(tree) {}

    void Reserve(std::size_t values, std::size_t bytes) {
        tree_.nodes_.reserve(values);
        tree_.entries_.reserve(values);
        tree_.bytes_.reserve(bytes);
        held_.reserve(values);
    }

    bool null() { return Add(JsonKind::Null); }
    bool boolean(bool value) { return Add(JsonKind::Boolean, value ? 1 : 0); }
    bool number_integer(json::number_integer_t value) {
        return Add(JsonKind::Integer, static_cast<std::uint64_t>(value));
    }
    bool number_unsigned(json::number_unsigned_t value) { return Add(JsonKind::Unsigned, value); }
    bool number_float(json::number_float_t value, const json::string_t& /*text*/) {
        return Add(JsonKind::Real, std::bit_cast<std::uint64_t>(value));
    }
    bool string(json::string_t& value) { return AddText(value); }
    // The level dump writes none; the parser of text never calls it.
    bool binary(json::binary_t& /*value*/) { return Add(JsonKind::Null); }
    bool start_object(std::size_t /*size*/) { return Open(JsonKind::Object); }
    bool key(json::string_t& key) { return AddText(key); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*size*/) { return Open(JsonKind::Array); }
    bool end_array() { return Close(); }
    // The count has parsed the same text whole.
    bool parse_error(std::size_t /*at*/, const std::string& /*token*/, const json::exception& /*e*/) { return false; }

private:
    bool Add(JsonKind kind, std::uint64_t data = 0, std::uint32_t size = 0) {
        const auto node = static_cast<std::uint32_t>(tree_.nodes_.size());
        tree_.nodes_.push_back({data, size, kind});
        if (!open_.empty()) held_.push_back(node);
        return true;
    }
    bool AddText(const std::string& text) {
        const std::size_t at = tree_.bytes_.size();
        tree_.bytes_ += text;
        return Add(JsonKind::String, at, static_cast<std::uint32_t>(text.size()));
    }
    bool Open(JsonKind kind) {
        Add(kind);
        open_.push_back({static_cast<std::uint32_t>(tree_.nodes_.size() - 1), static_cast<std::uint32_t>(held_.size())});
        return true;
    }
    bool Close() {
        const auto [node, from] = open_.back();
        open_.pop_back();
        tree_.nodes_[node].data = tree_.entries_.size();
        tree_.nodes_[node].size = static_cast<std::uint32_t>(held_.size() - from);
        tree_.entries_.insert(tree_.entries_.end(), held_.begin() + static_cast<std::ptrdiff_t>(from), held_.end());
        held_.resize(from);
        return true;
    }

    struct OpenContainer {
        std::uint32_t node;
        // Where its nodes begin on held_.
        std::uint32_t from;
    };

    JsonTree& tree_;
    // The nodes of the open containers, innermost last.
    std::vector<std::uint32_t> held_;
    std::vector<OpenContainer> open_;
};

JsonKind JsonValue::Kind() const { return tree_->nodes_[node_].kind; }

std::int64_t JsonValue::Integer() const { return static_cast<std::int64_t>(tree_->nodes_[node_].data); }

std::uint64_t JsonValue::Unsigned() const { return tree_->nodes_[node_].data; }

double JsonValue::Real() const {
    switch (Kind()) {
        case JsonKind::Integer:
            return static_cast<double>(Integer());
        case JsonKind::Unsigned:
            return static_cast<double>(Unsigned());
        default:
            return std::bit_cast<double>(tree_->nodes_[node_].data);
    }
}

std::string_view JsonValue::Text() const {
    const auto& node = tree_->nodes_[node_];
    return std::string_view(tree_->bytes_).substr(node.data, node.size);
}

std::size_t JsonValue::Size() const {
    const auto& node = tree_->nodes_[node_];
    return node.kind == JsonKind::Object ? node.size / 2 : node.size;
}

JsonValue JsonValue::operator[](std::size_t i) const {
    return {*tree_, tree_->entries_[tree_->nodes_[node_].data + i]};
}

std::string_view JsonValue::KeyAt(std::size_t i) const { return (*this)[2 * i].Text(); }

JsonValue JsonValue::ValueAt(std::size_t i) const { return (*this)[2 * i + 1]; }

std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
    for (std::size_t i = Size(); i-- > 0;) {
        if (KeyAt(i) == key) return ValueAt(i);
    }
    return std::nullopt;
}

std::expected<JsonTree, JsonFault> ParseJson(std::string_view text, std::size_t mostValues) {
    // The tables count in 32 bits.
    constexpr std::size_t Most32 = std::numeric_limits<std::uint32_t>::max();
    if (text.size() >= Most32) return std::unexpected(JsonFault{false, "a text of 4 GiB or more", {}, 0});
    ValueCount count(std::min(mostValues, Most32 - 1));
    json::sax_parse(text, &count);
    if (count.Over()) return std::unexpected(JsonFault{true, {}, {}, 0});
    if (count.Fault()) return std::unexpected(std::move(*count.Fault()));
    JsonTree tree;
    TreeBuilder builder(tree);
    builder.Reserve(count.Values(), count.Bytes());
    json::sax_parse(text, &builder);
    return tree;
}

}  // namespace levelcheck
