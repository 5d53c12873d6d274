#include "zarn/physics/vector.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

#include "zarn/physics/force.h"

namespace zarn::physics {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNearZero = 0.001;

// Missing cells read as 0 and ignore writes: an empty vector is a fault to
// report, never a crash.
double Load(const Cell& c) { return c ? c->load(std::memory_order_acquire) : 0; }

void Store(const Cell& c, double value) {
    if (c) c->store(value, std::memory_order_release);
}

bool NearZero(double value) { return std::abs(value) < kNearZero; }

// The cleanup applied to a value that never lives in a cell.
double Cleaned(double value) { return NearZero(value) ? 0 : value; }

void CleanCell(const Cell& c) {
    if (!c) return;
    double seen = c->load(std::memory_order_acquire);
    // Only the value just read is replaced, so a concurrent Add is never lost.
    if (NearZero(seen) && (seen != 0 || std::signbit(seen))) {
        c->compare_exchange_strong(seen, 0.0, std::memory_order_acq_rel);
    }
}

void MultiplyCell(const Cell& c, double factor) {
    if (!c) return;
    double seen = c->load(std::memory_order_acquire);
    while (!c->compare_exchange_weak(seen, seen * factor, std::memory_order_acq_rel)) {
    }
}

void ReportBad(const Vector& v, const std::source_location& where) {
    std::ostringstream line;
    line << "This vector was bad  " << v << ' ' << where.file_name() << ' ' << where.line() << '\n';
    const std::string text = line.str();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

Cell NewCell(double value) { return std::make_shared<std::atomic<double>>(value); }

Vector::Vector(Cell x, Cell y, double offX, double offY)
    : x_(std::move(x)), y_(std::move(y)), offX_(offX), offY_(offY) {}

double Vector::X() const { return Load(x_) + offX_; }

double Vector::Y() const { return Load(y_) + offY_; }

std::pair<double, double> Vector::GetPos() const { return {Load(x_), Load(y_)}; }

void Vector::SetPos(double x, double y) const {
    Store(x_, x);
    Store(y_, y);
}

ForceVector Vector::GetForce() const { return ForceVector(*this, NewCell(0)); }

Vector Vector::Detach() const { return NewVector(X(), Y()); }

Vector Vector::Copy(std::source_location where) const {
    if (!Valid()) {
        ReportBad(*this, where);
        return NewVector(0, 0);
    }
    return NewVector(Load(x_), Load(y_));
}

double Vector::Magnitude() const {
    const double x = Load(x_);
    const double y = Load(y_);
    return std::sqrt(x * x + y * y);
}

double Vector::Angle() const { return std::atan2(Load(y_), Load(x_)) * 180 / kPi; }

double Vector::Distance(const Vector& other, std::source_location where) const {
    // The arithmetic of copying both, scaling the other copy by -1 and adding,
    // cleanup included, without making the four cells.
    if (!Valid()) ReportBad(*this, where);
    if (!other.Valid()) ReportBad(other, where);
    const double dx = Cleaned(Load(x_) + Cleaned(Load(other.x_) * -1.0));
    const double dy = Cleaned(Load(y_) + Cleaned(Load(other.y_) * -1.0));
    return std::sqrt(dx * dx + dy * dy);
}

const Vector& Vector::Normalize() const {
    round();
    const double m = Magnitude();
    if (m != 0) {
        Store(x_, Load(x_) / m);
        Store(y_, Load(y_) / m);
    }
    return *this;
}

const Vector& Vector::Zero() const {
    SetPos(0, 0);
    return *this;
}

void Vector::round() const {
    CleanCell(x_);
    CleanCell(y_);
}

void Vector::addRaw(const Vector& other) const {
    const double dx = Load(other.x_);
    const double dy = Load(other.y_);
    if (x_) x_->fetch_add(dx, std::memory_order_acq_rel);
    if (y_) y_->fetch_add(dy, std::memory_order_acq_rel);
}

void Vector::scaleBy(double factor) const {
    MultiplyCell(x_, factor);
    MultiplyCell(y_, factor);
}

void Vector::rotateBy(double degrees) const {
    const double m = Magnitude();
    const double t = std::atan2(Load(y_), Load(x_)) + kPi * degrees / 180;
    Store(x_, m * std::cos(t));
    Store(y_, m * std::sin(t));
}

Vector NewVector(double x, double y) {
    // Both cells in one block: one allocation, and a frame that moves the
    // vector touches one cache line, not two. Each cell still stands alone
    // for whoever attaches to it; the block lives while either does.
    struct Pair {
        std::atomic<double> x;
        std::atomic<double> y;
    };
    auto pair = std::make_shared<Pair>(x, y);
    return Vector(Cell(pair, &pair->x), Cell(pair, &pair->y));
}

std::pair<Vector, Vector> NewVectorPair(double x1, double y1, double x2, double y2) {
    struct Quad {
        std::atomic<double> x1;
        std::atomic<double> y1;
        std::atomic<double> x2;
        std::atomic<double> y2;
    };
    auto quad = std::make_shared<Quad>(x1, y1, x2, y2);
    return {Vector(Cell(quad, &quad->x1), Cell(quad, &quad->y1)), Vector(Cell(quad, &quad->x2), Cell(quad, &quad->y2))};
}

Vector AngleVector(double angle) {
    const double a = angle * 0.017453292519943295;
    return NewVector(std::cos(a), std::sin(a));
}

std::ostream& operator<<(std::ostream& os, const Vector& v) {
    os << '{';
    if (v.XCell()) os << Load(v.XCell()); else os << "<nil>";
    os << ' ';
    if (v.YCell()) os << Load(v.YCell()); else os << "<nil>";
    return os << ' ' << v.OffX() << ' ' << v.OffY() << '}';
}

}  // namespace zarn::physics
