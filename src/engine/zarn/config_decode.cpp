/*
 * Decodes the configuration's JSON text into a zarnConfig. The text is parsed into an
 * insertion-ordered document, then walked against a table of Fields. Each field pairs a key with a
 * Store closure bound by reference to one member of the output, and Object nests a further table
 * under a key. DecodeObject matches each key of the document to a field and calls its store with a
 * dotted path, stopping at the first failure. A parse failure is turned into a line and column
 * counted from the byte where the parser stopped.
 */
#include "zarn/config_decode.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "printutil/printable.h"

namespace zarn {
namespace {

// Ordered, so that "the fields decoded before the faulty value" means the
// ones written before it in the file.
using Json = nlohmann::ordered_json;

using Store = std::function<Status(const Json& value, const std::string& where)>;

// One key of a table and the closure that checks and stores its value.
struct Field {
    std::string_view key;
    Store store;
};

// Names the path, the kind wanted and the JSON type found, as in "frameRate: want an integer, got
// string".
Status TypeError(const std::string& where, std::string_view want, const Json& got) {
    return std::unexpected(Error(where + ": want " + std::string(want) + ", got " + got.type_name()));
}

bool EqualFold(std::string_view a, std::string_view b) {
    // Bytes go through unsigned char so tolower never sees a negative value. Strings of different
    // lengths never match, so "FRAMERATE" matches "frameRate" but "frame" does not.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// An exact match wins over one that differs only in case.
const Field* Match(const std::vector<Field>& fields, std::string_view key) {
    for (const auto& f : fields) {
        if (f.key == key) return &f;
    }
    for (const auto& f : fields) {
        if (EqualFold(f.key, key)) return &f;
    }
    return nullptr;
}

Status DecodeObject(const Json& value, const std::string& where, const std::vector<Field>& fields) {
    // A null value, even for the whole document, decodes to nothing and leaves out as it was.
    if (value.is_null()) return {};
    if (!value.is_object()) return TypeError(where.empty() ? "top level" : where, "an object", value);
    for (const auto& [key, item] : value.items()) {
        const Field* f = Match(fields, key);
        // A key matching no field is ignored. A file holding both "title" and "Title" writes the
        // same field twice, and the later one wins.
        if (f == nullptr) continue;
        // The path uses the table's spelling, so a bad "Width" under "SCREEN" is reported as
        // screen.width.
        std::string path = where.empty() ? std::string(f->key) : where + "." + std::string(f->key);
        // Returning here leaves out holding every value stored before the faulty one.
        if (auto st = f->store(item, path); !st) return st;
    }
    return {};
}

// null leaves a field as it is, as for every other kind below.
Store Text(std::string& out) {
    return [&out](const Json& v, const std::string& where) -> Status {
        if (v.is_null()) return {};
        if (!v.is_string()) return TypeError(where, "text", v);
        out = v.get<std::string>();
        return {};
    };
}

// A number written with a fraction or an exponent is not an integer, even
// when its value is whole.
Store Integer(int& out) {
    return [&out](const Json& v, const std::string& where) -> Status {
        if (v.is_null()) return {};
        // Non-negative integers are tested first: 3000000000 exceeds INT_MAX and is refused as out
        // of range.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT_MAX)) return TypeError(where, "an integer in range", v);
            out = static_cast<int>(u);
            return {};
        }
        if (v.is_number_integer()) {
            auto i = v.get<std::int64_t>();
            if (i < INT_MIN || i > INT_MAX) return TypeError(where, "an integer in range", v);
            out = static_cast<int>(i);
            return {};
        }
        // Anything else, such as 60.5 or a text, is refused here.
        return TypeError(where, "an integer", v);
    };
}

Store Real(double& out) {
    return [&out](const Json& v, const std::string& where) -> Status {
        if (v.is_null()) return {};
        // Integers count as numbers here, so a size of 12 is stored as 12.0.
        if (!v.is_number()) return TypeError(where, "a number", v);
        out = v.get<double>();
        return {};
    };
}

Store Boolean(bool& out) {
    return [&out](const Json& v, const std::string& where) -> Status {
        if (v.is_null()) return {};
        if (!v.is_boolean()) return TypeError(where, "a boolean", v);
        out = v.get<bool>();
        return {};
    };
}

Store Object(std::vector<Field> fields) {
    // The table is moved into the closure, so each nested table lives as long as its Store.
    return [fields = std::move(fields)](const Json& v, const std::string& where) {
        return DecodeObject(v, where, fields);
    };
}

// "<source>:<line>:<column>: parse error: <reason>", counting from 1 as an
// editor does, for the byte at which the parser stopped. The reason ends in
// the bytes the parser read last, which are shown in printable form.
Error ParseError(std::string_view json, std::string_view source, const Json::parse_error& e) {
    const std::size_t at = std::min<std::size_t>(e.byte, json.size() + 1);
    // before holds the bytes ahead of the stopping byte. For "{", a newline, two spaces and "x",
    // stopping at byte 5 (the x), before is the first four bytes, so the line is 2, lineStart is 2
    // and the column is 5 - 2 = 3.
    const std::string_view before = json.substr(0, at > 0 ? at - 1 : 0);
    const std::size_t line = 1 + static_cast<std::size_t>(std::ranges::count(before, '\n'));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const std::size_t column = at - lineStart;
    // The library's text repeats the position before its reason.
    std::string reason = e.what();
    // Without a "column " marker the library's text is kept whole.
    if (auto pos = reason.find("column "); pos != std::string::npos) {
        if (auto colon = reason.find(": ", pos); colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    return Error("config: " + printutil::Printable(source) + ":" + std::to_string(line) + ":" +
                 std::to_string(std::max<std::size_t>(column, 1)) + ": parse error: " + printutil::Printable(reason));
}

}  // namespace

Status DecodeConf(std::string_view json, zarnConfig& out, std::string_view source) {
    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        return std::unexpected(ParseError(json, source, e));
    } catch (const Json::exception& e) {
        return std::unexpected(Error("config: " + printutil::Printable(source) + ": " + printutil::Printable(e.what())));
    }
    // Each Store captures a member of out, so out is written only after the text has parsed.
    const std::vector<Field> fields = {
        {"assets", Object({{"assetPath", Text(out.Assets.AssetPath)},
                           {"audioPath", Text(out.Assets.AudioPath)},
                           {"imagePath", Text(out.Assets.ImagePath)},
                           {"fontPath", Text(out.Assets.FontPath)}})},
        {"debug", Object({{"filter", Text(out.Debug.Filter)}, {"level", Text(out.Debug.Level)}})},
        {"screen", Object({{"height", Integer(out.Screen.Height)}, {"width", Integer(out.Screen.Width)}})},
        {"font", Object({{"hinting", Text(out.Font.Hinting)},
                         {"size", Real(out.Font.Size)},
                         {"dpi", Real(out.Font.DPI)},
                         {"file", Text(out.Font.File)},
                         {"color", Text(out.Font.Color)}})},
        {"frameRate", Integer(out.FrameRate)},
        {"drawFrameRate", Integer(out.DrawFrameRate)},
        {"showFPS", Boolean(out.ShowFPS)},
        {"language", Text(out.Language)},
        {"title", Text(out.Title)},
    };
    if (auto st = DecodeObject(doc, "", fields); !st) {
        // The inner error carries the dotted key path; this adds the source in front.
        return std::unexpected(Error("config: " + printutil::Printable(source) + ": " + st.error().Message()));
    }
    return {};
}

}  // namespace zarn
