/*
 * Builds the options that fit only some kinds. Each option is a closure that, when applied, casts
 * the generator to the setter interface it needs and calls that setter. A kind without that
 * interface gets an error logged and is left as it was. Stock shapes are shared without ownership,
 * and any other plain shape is copied into an owned one.
 */
#include "zarn/render/particle/kind_options.h"

#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/render/particle/setters.h"
#include "zarn/shape/stock.h"

namespace zarn::render::particle {

namespace {

// Runs change on g as a T, or logs that the option does not fit g's kind.
template <class T, class Change>
Option On(const char* name, Change change) {
    // The change is moved into the closure, so the option carries its own captured values and can
    // be applied to any number of generators.
    return [name, change = std::move(change)](Generator& g) {
        // A dynamic cast to the interface, so any kind implementing it accepts the option,
        // whatever else it derives from.
        if (auto* t = dynamic_cast<T*>(&g)) {
            change(*t);
        } else {
            dlog::Error("particle option", name, "does not apply to this kind of generator");
        }
    };
}

// The stock shapes live for the whole process.
bool IsStock(const shape::JustIn& s) {
    // Compared by address, so an equal copy of a stock shape is not stock and gets copied.
    return &s == &shape::Square() || &s == &shape::Diamond() || &s == &shape::Circle() || &s == &shape::Heart();
}

}  // namespace

Option Color(render::Color start, render::Color startRand, render::Color end, render::Color endRand) {
    return On<Colorable>("Color", [=](Colorable& c) {
        c.SetStartColor(start, startRand);
        c.SetEndColor(end, endRand);
    });
}

Option Color2(render::Color start, render::Color startRand, render::Color end, render::Color endRand) {
    return On<Colorable2>("Color2", [=](Colorable2& c) {
        c.SetStartColor2(start, startRand);
        c.SetEndColor2(end, endRand);
    });
}

Option Size(intrange::RangePtr size) {
    return On<Sizeable>("Size", [size = std::move(size)](Sizeable& s) { s.SetSize(size); });
}

Option Shape(std::shared_ptr<const shape::Shape> s) {
    return On<Shapeable>("Shape", [s = std::move(s)](Shapeable& t) { t.SetShape(s); });
}

Option Shape(const shape::JustIn& s) {
    // An empty-owner aliasing pointer with no count and no delete, since the stock shapes live for
    // the whole process.
    if (IsStock(s)) return Shape(std::shared_ptr<const shape::Shape>(std::shared_ptr<void>(), &s));
    // Other shapes are copied, so the caller's object may go away after this call.
    return Shape(std::make_shared<const shape::JustIn>(s));
}

Option Progress(render::ProgressFunction fn) {
    return On<Progresses>("Progress", [fn = std::move(fn)](Progresses& p) { p.SetProgress(fn); });
}

Option Sprite(std::shared_ptr<render::Sprite> s) {
    return On<Sprited>("Sprite", [s = std::move(s)](Sprited& t) { t.SetSprite(s); });
}

Option SpriteRotation(floatrange::RangePtr r) {
    return On<Sprited>("SpriteRotation", [r = std::move(r)](Sprited& t) { t.SetSpriteRotation(r); });
}

Option Fragile(bool fragile) {
    // Applies only to the collision generator itself, never to the kind it wraps.
    return On<CollisionGenerator>("Fragile", [fragile](CollisionGenerator& c) { c.SetFragile(fragile); });
}

Option HitMap(OnHitMap hits) {
    // The map is stored in the option once and passed to SetHitMap each time the option runs.
    return On<CollisionGenerator>("HitMap", [hits = std::move(hits)](CollisionGenerator& c) { c.SetHitMap(hits); });
}

}  // namespace zarn::render::particle
