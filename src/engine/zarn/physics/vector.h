#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <iosfwd>
#include <memory>
#include <source_location>
#include <utility>

// Positions and velocities. A Vector's two coordinates live in shared cells,
// so everything attached to an entity (renderable, collision space, emitter)
// reads the entity's own cells and moving it costs two writes however many
// things follow it. The offsets belong to each vector value alone.
//
// const on a Vector is about which cells and offsets the value holds, as with
// a const std::shared_ptr: the cells stay writable through any copy, so the
// in-place operations are const and return the receiver.
//
//   Vector body = NewVector(10, 20);
//   Vector hat = body.Attach(body, 0, -8);   // follows body, 8 pixels up
//   body.SetPos(30, 20);                      // hat.Y() is now 12
namespace zarn::physics {

class Vector;
class ForceVector;

// One coordinate, shared by every vector that refers to it.
using Cell = std::shared_ptr<std::atomic<double>>;
Cell NewCell(double value);

// Anything with a position to follow: a Vector, or a type that embeds one.
template <class T>
concept Attachable = requires(const T& t) {
    { t.Vec() } -> std::convertible_to<Vector>;
};

class Vector {
public:
    // The empty vector: no cells. Copy reports it; other reads see 0.
    Vector() = default;
    Vector(Cell x, Cell y, double offX = 0, double offY = 0);

    bool Valid() const { return x_ && y_; }
    const Cell& XCell() const { return x_; }
    const Cell& YCell() const { return y_; }
    double OffX() const { return offX_; }
    double OffY() const { return offY_; }

    // Cell plus offset.
    double X() const;
    double GetX() const { return X(); }
    double Y() const;
    double GetY() const { return Y(); }
    // The raw cells, without offsets.
    std::pair<double, double> GetPos() const;
    // Writes the raw cells; the offsets stay.
    void SetPos(double x, double y) const;

    const Vector& Vec() const { return *this; }
    // This vector as a direction with a new force cell holding 0.
    ForceVector GetForce() const;

    // A new value on a's cells with the first two offsets given (0 if fewer).
    template <Attachable A, std::convertible_to<double>... Offsets>
    Vector Attach(const A& a, Offsets... offsets) const {
        const std::array<double, sizeof...(Offsets) + 2> given{static_cast<double>(offsets)..., 0.0, 0.0};
        const Vector& target = a.Vec();
        return Vector(target.x_, target.y_, given[0], given[1]);
    }
    // a's x cell with this vector's y cell; y offset 0.
    template <Attachable A>
    Vector AttachX(const A& a, double offX) const {
        return Vector(a.Vec().x_, y_, offX, 0);
    }
    // This vector's x cell with a's y cell; x offset 0.
    template <Attachable A>
    Vector AttachY(const A& a, double offY) const {
        return Vector(x_, a.Vec().y_, 0, offY);
    }
    // New cells holding X() and Y(): the offsets are folded in.
    Vector Detach() const;
    // New cells holding the raw values: the offsets are dropped. A vector
    // without cells prints a line naming the caller and gives a zero vector.
    Vector Copy(std::source_location where = std::source_location::current()) const;

    double Magnitude() const;
    // Degrees in (-180, 180]; with y growing downward 90 points down.
    double Angle() const;
    double Distance(const Vector& other,
                    std::source_location where = std::source_location::current()) const;

    // In place on the cells (every sharer moves) and over the raw values.
    const Vector& Normalize() const;
    const Vector& Zero() const;

    template <class... Vs>
        requires(std::convertible_to<const Vs&, const Vector&> && ...)
    const Vector& Add(const Vs&... vs) const {
        (addRaw(static_cast<const Vector&>(vs)), ...);
        round();
        return *this;
    }
    template <std::convertible_to<double>... Factors>
    const Vector& Scale(Factors... fs) const {
        scaleBy((1.0 * ... * static_cast<double>(fs)));
        round();
        return *this;
    }
    // Turns by the sum of the angles in degrees; no cleanup, so a quarter
    // turn of (1, 0) leaves a tiny x.
    template <std::convertible_to<double>... Degrees>
    const Vector& Rotate(Degrees... degrees) const {
        rotateBy((0.0 + ... + static_cast<double>(degrees)));
        return *this;
    }

private:
    // Near-zero cleanup: cells within 0.001 of 0 become exactly 0.
    void round() const;
    void addRaw(const Vector& other) const;
    void scaleBy(double factor) const;
    void rotateBy(double degrees) const;

    Cell x_;
    Cell y_;
    double offX_ = 0;
    double offY_ = 0;
};

Vector NewVector(double x, double y);
// Two new vectors, (x1, y1) and (x2, y2), whose four cells share one
// block: one allocation for a pair that is always made together (a
// particle's position and velocity). The block lives while any of its
// cells is referred to.
std::pair<Vector, Vector> NewVectorPair(double x1, double y1, double x2, double y2);
// A unit vector at angle degrees.
Vector AngleVector(double angle);

// "{x y offX offY}", "<nil>" for a missing cell.
std::ostream& operator<<(std::ostream& os, const Vector& v);

}  // namespace zarn::physics
