#pragma once

#include <array>
#include <concepts>
#include <mutex>
#include <span>

#include "zarn/collision/space.h"
#include "zarn/physics/vector.h"
#include "zarn/zarnerr/zarnerr.h"

// A space that follows a position: destructible props keep their box on
// their sprite this way.
namespace zarn::collision {

// The record an entity embeds (derives from) so that a space can be
// attached to it. Only the entity's own "EnterFrame" handler and Attach
// touch it; its fields change together under its own small lock.
class AttachSpace {
public:
    AttachSpace() = default;
    AttachSpace(const AttachSpace& other);
    AttachSpace& operator=(const AttachSpace& other);
    virtual ~AttachSpace() = default;

    // The record to use; a type holding it elsewhere than as a base may
    // return that one.
    virtual AttachSpace& getAttachSpace() { return *this; }

    struct Fields {
        physics::Vector follow;
        Space aSpace;
        double offX = 0;
        double offY = 0;
    };
    Fields Get() const;

private:
    friend Status Attach(const physics::Vector& v, const Space& s, std::span<const double> offsets);

    mutable std::mutex mutex_;
    Fields fields_;
};

// Makes s follow v from the next frame on, at v's position plus the
// offsets (the first two given; those not given keep their values): the
// entity owning s must embed an AttachSpace, which then holds v and s, and
// its "EnterFrame" moves s whenever v has moved.
Status Attach(const physics::Vector& v, const Space& s, std::span<const double> offsets);

template <std::convertible_to<double>... Offsets>
Status Attach(const physics::Vector& v, const Space& s, Offsets... offsets) {
    const std::array<double, sizeof...(Offsets)> given{static_cast<double>(offsets)...};
    return Attach(v, s, std::span<const double>(given));
}

}  // namespace zarn::collision
