#pragma once

#include <functional>
#include <vector>

// Which pixels of a square particle are drawn. x and y run from 0 to
// size - 1, x to the right and y downward.
namespace zarn::shape {

// A membership test: is (x, y) inside a shape of this size?
using In = std::function<bool(int x, int y, int size)>;
// A size x size grid, indexed [x][y].
using Grid = std::vector<std::vector<bool>>;
using Rect = std::function<Grid(int size)>;

class Shape {
public:
    virtual ~Shape() = default;
    virtual bool In(int x, int y, int size) const = 0;
    virtual Grid Rect(int size) const = 0;
};

// The grid of a test; a size of 0 or less gives an empty grid.
shape::Rect InToRect(shape::In test);

// A membership test that is also a Shape.
class JustIn : public Shape {
public:
    explicit JustIn(shape::In test) : test_(std::move(test)) {}
    bool In(int x, int y, int size) const override { return test_(x, y, size); }
    Grid Rect(int size) const override { return InToRect(test_)(size); }
    const shape::In& Test() const { return test_; }

private:
    shape::In test_;
};

}  // namespace zarn::shape
