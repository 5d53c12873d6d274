#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "zarn/fileutil/hooks.h"

// An in-memory asset bundle behind file access's hooks, recording every path
// it is asked for. Paths are relative to the working directory, as the real
// bundle's are; adding a file lists it (and its folders) in their parents.
namespace zarn::render::testing {

class FakeBundle {
public:
    FakeBundle() {
        fileutil::SetBindataFn([this](const std::string& p) -> Result<std::vector<std::uint8_t>> {
            std::lock_guard lock(mutex_);
            asked_.push_back(p);
            auto it = files_.find(p);
            if (it == files_.end()) return std::unexpected(Error("Asset " + p + " not found"));
            return it->second;
        });
        fileutil::SetBindataDir([this](const std::string& p) -> Result<std::vector<std::string>> {
            std::lock_guard lock(mutex_);
            auto it = dirs_.find(p);
            if (it == dirs_.end()) return std::unexpected(Error("Asset " + p + " not found"));
            return it->second;
        });
    }
    ~FakeBundle() { fileutil::ClearBindata(); }
    FakeBundle(const FakeBundle&) = delete;
    FakeBundle& operator=(const FakeBundle&) = delete;

    void Add(const std::string& path, std::vector<std::uint8_t> bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
        for (std::string child = path; child.find('/') != std::string::npos;) {
            const std::string parent = child.substr(0, child.rfind('/'));
            auto& names = dirs_[parent];
            const std::string name = child.substr(child.rfind('/') + 1);
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
            child = parent;
        }
    }
    void Add(const std::string& path, const std::string& text) { Add(path, std::vector<std::uint8_t>(text.begin(), text.end())); }

    // How often a file was asked for.
    int Asked(const std::string& path) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count(asked_.begin(), asked_.end(), path));
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::map<std::string, std::vector<std::string>> dirs_;
    std::vector<std::string> asked_;
};

}  // namespace zarn::render::testing
