#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "zarn/dlog/dlog.h"

// Collects the console's log lines while it lives, from any task, at the
// given level (WARN by default); the earlier level and writer come back after.
namespace zarn::testsupport {

class LogCapture {
public:
    explicit LogCapture(dlog::LogLevel level = dlog::LogLevel::Warn) : level_(dlog::DebugLevel()) {
        dlog::SetDebugLevel(static_cast<int>(level));
        previous_ = dlog::SetConsoleWriter([this](std::string_view line) {
            std::lock_guard lock(mutex_);
            text_ += line;
        });
    }
    ~LogCapture() {
        dlog::SetConsoleWriter(previous_);
        dlog::SetDebugLevel(static_cast<int>(level_));
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const {
        std::lock_guard lock(mutex_);
        return text_;
    }
    bool Contains(std::string_view part) const { return Text().find(part) != std::string::npos; }
    void Clear() {
        std::lock_guard lock(mutex_);
        text_.clear();
    }

private:
    dlog::LogLevel level_;
    dlog::ConsoleWriter previous_;
    mutable std::mutex mutex_;
    std::string text_;
};

}  // namespace zarn::testsupport
