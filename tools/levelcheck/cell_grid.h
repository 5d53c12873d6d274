#pragma once

#include <cstddef>
#include <vector>

// One value per cell of a level, in one block, column by column: a level
// a million cells wide and one high costs what a square one does (a
// vector per column cost fifty bytes a cell there, three quarters of a
// gigabyte over the checks' grids).
//
//   levelcheck::CellGrid<int> lock(width, height, -1);
//   lock(x, y) = 2;
namespace levelcheck {

template <class T>
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int width, int height, const T& fill = T())
        : width_(width), height_(height), cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Wide, so that a cell next to one far out is asked about safely.
    bool InBounds(long long x, long long y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    decltype(auto) operator()(int x, int y) { return cells_[At(x, y)]; }
    decltype(auto) operator()(int x, int y) const { return cells_[At(x, y)]; }

private:
    std::size_t At(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};

}  // namespace levelcheck
