#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "zarn/physics/vector.h"
#include "zarn/render/renderable.h"

namespace zarn::render {

// The removal mark: a draw-stack entry drops a renderable at this layer the
// next time it draws. Any other value is an ordinary layer, so setting one
// before that draw keeps the renderable.
inline constexpr int UndrawLayer = -1000;

// A draw layer that other tasks set while the draw task reads it.
class Layered {
public:
    explicit Layered(int layer = 0) : layer_(layer) {}

    int GetLayer() const { return layer_.load(std::memory_order_relaxed); }
    void SetLayer(int layer) { layer_.store(layer, std::memory_order_relaxed); }
    void UnDraw() { SetLayer(UndrawLayer); }

private:
    std::atomic<int> layer_;
};

// A position and a layer: the base of sprites, texts, animations and every
// other renderable. On its own it paints nothing and is 6 x 6.
class LayeredPoint : public virtual Renderable {
public:
    LayeredPoint(physics::Vector v, int layer);
    LayeredPoint(double x, double y, int layer = 0);
    LayeredPoint(const LayeredPoint&) = delete;
    LayeredPoint& operator=(const LayeredPoint&) = delete;

    void Draw(RGBA&) override {}
    void DrawOffset(RGBA&, double, double) override {}
    Dims GetDims() const override { return Dims{6, 6}; }
    // Final, so that the world heap reads the layer without a virtual call.
    int GetLayer() const final { return layered_.GetLayer(); }
    void SetLayer(int layer) final { layered_.SetLayer(layer); }
    void UnDraw() override { layered_.UnDraw(); }
    // Final, so that Box may read the vector directly.
    double GetX() const final;
    double GetY() const final;
    // GetX and GetY in one read.
    std::pair<double, double> XY() const;
    // f(vector) with the vector record held still, for a frame that moves a
    // point and looks at where it went without copying the record. f must
    // not reach this point again.
    template <class F>
    decltype(auto) WithVec(F&& f) const {
        std::lock_guard lock(vecMutex_);
        return std::forward<F>(f)(static_cast<const physics::Vector&>(vec_));
    }
    PixelBox Box() const override;
    void SetPos(double x, double y) override;
    void ShiftX(double d) override;
    void ShiftY(double d) override;
    // "X(): 1.50, Y(): -2.00, L: 7"
    std::string String() const override;
    physics::Vector Vec() const override;
    void SetVec(physics::Vector v) override;
    // Counts replacements of the vector record (SetVec) and of whatever a
    // kind publishes beside it (a sprite's image): a reader that keeps its
    // own copies (the world heap) copies again only when this has moved,
    // and otherwise reads the cells through its copy without the lock.
    std::uint32_t Revision() const { return revision_.load(std::memory_order_acquire); }

    // A new point on new cells holding this one's raw position, with its
    // layer; the offsets are not carried over.
    std::shared_ptr<LayeredPoint> Copy() const;

protected:
    // Moves Revision on; called after the published record has changed.
    void Revise() { revision_.fetch_add(1, std::memory_order_release); }

private:
    // Layer and revision first, on the object's first cache line, as the
    // world heap reads only these each tick.
    Layered layered_;
    std::atomic<std::uint32_t> revision_ = 0;
    // The vector record (cell references and offsets) is replaced by SetVec
    // on one task while the draw task reads it; the cells are atomic.
    mutable std::mutex vecMutex_;
    physics::Vector vec_;
};

}  // namespace zarn::render
