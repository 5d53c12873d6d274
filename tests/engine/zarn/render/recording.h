#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zarn/render/layered.h"

// A renderable that paints nothing and writes down where it was asked to
// paint, so draw-stack tests can compare whole ticks: "name@x,y" per paint.
namespace zarn::render::testing {

class PaintLog {
public:
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    // The lines since the last Take.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

class Recording : public LayeredPoint {
public:
    Recording(std::string name, PaintLog& log, double x, double y, int layer = 0, Dims dims = {10, 10})
        : LayeredPoint(x, y, layer), name_(std::move(name)), log_(log), dims_(dims) {}

    void Draw(RGBA&) override { Note(GetX(), GetY()); }
    void DrawOffset(RGBA&, double xOff, double yOff) override { Note(GetX() + xOff, GetY() + yOff); }
    Dims GetDims() const override { return dims_; }
    std::string String() const override { return name_; }

private:
    void Note(double x, double y) {
        log_.Add(name_ + "@" + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    }

    std::string name_;
    PaintLog& log_;
    Dims dims_;
};

inline std::shared_ptr<Recording> NewRecording(std::string name, PaintLog& log, double x = 0, double y = 0,
                                               int layer = 0, Dims dims = {10, 10}) {
    return std::make_shared<Recording>(std::move(name), log, x, y, layer, dims);
}

using Lines = std::vector<std::string>;

}  // namespace zarn::render::testing
