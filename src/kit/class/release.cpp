#include "class/release.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "zarn/dlog/dlog.h"
#include "zarn/dlog/fatal.h"
#include "zarn/fileutil/bytes_stream.h"
#include "zarn/fileutil/disk.h"

namespace class_ {

namespace {

const char* const releaseFile = "buildinfo.json";

// Set once by LoadRelease on the entry's thread before any task starts;
// the flag publishes them to every later reader.
VersionHashJson releaseJson;
VersionHash release;
std::atomic<bool> loaded{false};

// Keeps the text values of the top-level object's three keys as they come,
// so that whatever precedes a syntax fault is kept.
class RecordReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit RecordReader(VersionHashJson& record) : record_(record) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool string(string_t& s) override {
        if (depth_ == 1 && field_ != nullptr) *field_ = s;
        return value();
    }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        field_ = nullptr;
        if (depth_ != 1) return true;
        if (k == "next-version") field_ = &record_.NextVersion;
        if (k == "last-version") field_ = &record_.LastVersion;
        if (k == "hash") field_ = &record_.Hash;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // A value of another kind leaves its field as it was.
    bool value() {
        if (depth_ == 1) field_ = nullptr;
        return true;
    }
    // Only the top-level object's own keys hold the record; containers
    // inside it are passed over.
    bool open() {
        if (depth_ == 1) field_ = nullptr;
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    VersionHashJson& record_;
    std::string* field_ = nullptr;
    int depth_ = 0;
};

}  // namespace

VersionHashJson DecodeVersionHashJson(std::istream& in) {
    VersionHashJson record;
    RecordReader reader(record);
    // Not strict: as with a stream decoder, what follows the first value is
    // not read.
    nlohmann::json::sax_parse(in, &reader, nlohmann::json::input_format_t::json, false);
    return record;
}

void LoadRelease() {
    auto bytes = zarn::fileutil::disk::ReadFile(releaseFile, zarn::fileutil::disk::kMaxTextFileBytes);
    if (!bytes) zarn::dlog::Fatal("Unable to open buildinfo.json: " + bytes.error().Message());
    zarn::fileutil::BytesStream in(std::move(*bytes));
    releaseJson = DecodeVersionHashJson(in);
    auto version = NewVersionHash(releaseJson);
    if (!version) zarn::dlog::Fatal(std::string(releaseFile) + ": " + version.error().Message());
    release = std::move(*version);
    loaded.store(true, std::memory_order_release);
}

const VersionHashJson& ReleaseJson() {
    if (!loaded.load(std::memory_order_acquire)) zarn::dlog::Error("The release record was read before LoadRelease");
    return releaseJson;
}

const VersionHash& Release() {
    if (!loaded.load(std::memory_order_acquire)) zarn::dlog::Error("The release version was read before LoadRelease");
    return release;
}

}  // namespace class_
