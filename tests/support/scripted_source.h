#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "zarn/rng/rng.h"

// A random source that hands out chosen values, so that a test can place
// each draw exactly: uniforms and integers each from their own list, taken
// in turn and starting over at the end. Without integers Intn answers 0; an
// integer that is not below the bound asked for fails the test.
namespace zarn::testsupport {

class ScriptedSource : public rng::Source {
public:
    explicit ScriptedSource(std::vector<double> uniforms, std::vector<std::int64_t> integers = {})
        : uniforms_(std::move(uniforms)), integers_(std::move(integers)) {}

    double Float64() override {
        if (uniforms_.empty()) {
            ADD_FAILURE() << "a uniform was drawn from a script without uniforms";
            return 0;
        }
        return uniforms_[uniformsDrawn_++ % uniforms_.size()];
    }

    std::int64_t Intn(std::int64_t n) override {
        if (integers_.empty()) return 0;
        const std::int64_t value = integers_[integersDrawn_++ % integers_.size()];
        if (value < 0 || value >= n) {
            ADD_FAILURE() << "scripted integer " << value << " drawn with bound " << n;
            return 0;
        }
        return value;
    }

    // How many uniforms and integers have been drawn.
    std::size_t drawn() const { return uniformsDrawn_; }
    std::size_t integersDrawn() const { return integersDrawn_; }

private:
    std::vector<double> uniforms_;
    std::vector<std::int64_t> integers_;
    std::size_t uniformsDrawn_ = 0;
    std::size_t integersDrawn_ = 0;
};

}  // namespace zarn::testsupport
