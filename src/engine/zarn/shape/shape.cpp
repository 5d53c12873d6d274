/*
 * Turns a membership test into a grid by asking the test once at every pixel.
 */
#include "zarn/shape/shape.h"

namespace zarn::shape {

shape::Rect InToRect(shape::In test) {
    return [test = std::move(test)](int size) {
        if (size <= 0) return Grid{};
        // The outer vector is indexed by x, so grid[x][y] matches the test's (x, y). Every cell
        // starts false before it is filled.
        Grid grid(static_cast<std::size_t>(size), std::vector<bool>(static_cast<std::size_t>(size)));
        for (int x = 0; x < size; ++x) {
            for (int y = 0; y < size; ++y) {
                grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = test(x, y, size);
            }
        }
        return grid;
    };
}

}  // namespace zarn::shape
