/*
 * Maps a uniform draw onto the refill tables and builds pickups from the result.
 */
#include "structure/refills.h"

#include "zarn/render/images.h"

namespace structure {

Refill AmmoRefill(double r) {
    // The thresholds are cumulative: a draw of 0.65 passes 0.35 and 0.6 and gives smoke ammunition
    // with bonus 23.
    if (r < 0.35) return {"16x16//normal_pickup.png", 32};
    if (r < 0.6) return {"16x16//pierce_pickup.png", 29};
    if (r < 0.7) return {"16x16//smoke_pickup.png", 23};
    if (r < 0.8) return {"16x16//extinguish_pickup.png", 24};
    return {"16x16//fire_pickup.png", 25};
}

Refill SpecialAmmoRefill(double r) {
    if (r < 0.2) return {"16x16//oil_pickup.png", 27};
    if (r < 0.35) return {"16x16//laser_pickup.png", 33};
    if (r < 0.6) return {"16x16//bind_pickup.png", 30};
    if (r < 0.7) return {"16x16//sleep_pickup.png", 31};
    if (r < 0.8) return {"16x16//sorvik_pickup.png", 26};
    // The final branch takes every draw from 0.8 up, including any at 1 or above.
    return {"16x16//normal_pickup.png", 34};
}

std::shared_ptr<effects::Pickup> NewRefillPickup(double x, double y, const Refill& refill) {
    return effects::NewPickup(x, y, refill.bonus, -1, zarn::render::LoadSprite(refill.image));
}

}  // namespace structure
