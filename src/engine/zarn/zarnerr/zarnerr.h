#pragma once

#include <expected>
#include <string>
#include <utility>

namespace zarn::zarnerr {

// What an error is, where a caller needs to tell kinds apart; most errors are
// plain messages.
enum class Kind { Other, NotLoaded, ExistingFont };

// The engine's error value: a message for people, and a kind for code that
// reacts to one error in particular.
class Error {
public:
    explicit Error(std::string message, Kind kind = Kind::Other)
        : message_(std::move(message)), kind_(kind) {}

    const std::string& Message() const { return message_; }
    Kind GetKind() const { return kind_; }

    bool operator==(const Error&) const = default;

private:
    std::string message_;
    Kind kind_;
};

// A sound asked for by name was never loaded.
Error NotLoadedError();
// A font name was registered twice; the newer one replaces the older.
Error ExistingFontError();

}  // namespace zarn::zarnerr

namespace zarn {

using zarnerr::Error;

template <class T>
using Result = std::expected<T, Error>;

// For operations that either succeed with nothing to say or fail.
using Status = std::expected<void, Error>;

}  // namespace zarn
