#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "hud_fixture.h"

namespace scenes::testing {
namespace {

constexpr int ChargeRow = 441;

class HudConcurrencyTest : public HudTest {};

// Drains, swaps, outages, radar switches, item updates and holds arrive on
// many dispatch tasks at once; the HUD comes out whole, and the next swap
// draws both bars as it says.
TEST_F(HudConcurrencyTest, HandlersOnManyTasksLeaveAWholeHud) {
    Add(HudScene::Level);
    std::vector<std::thread> raisers;
    for (int t = 0; t < 4; ++t) {
        raisers.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                zarn::event::Trigger("DeviceBatteryChange", 10000 - 100 * i);
                zarn::event::Trigger("SubDeviceBatteryChange", 100 * i);
                zarn::event::Trigger("DeviceSwap", class_::DeviceSwapPayload{i * 10, 10000 - i * 10});
                zarn::event::Trigger(i % 2 ? "RadarTrigger" : "RadarDown");
                zarn::event::Trigger("PlayerHurt", 100 - i);
                zarn::event::Trigger("ItemUpdate", (t + i) % 2 ? characters::ItemUpdateWeapon : ItemUpdateKeycard);
                zarn::event::Trigger(i % 3 ? "InventoryHeld" : "InventoryReleased");
                zarn::event::Trigger("HideUI", i % 2 == 0);
            }
        });
    }
    for (auto& r : raisers) r.join();
    zarn::event::AwaitIdle();

    // 200 swaps: an even count leaves the left bar on slot 0.
    Raise("DeviceSwap", class_::DeviceSwapPayload{10000, 5000});
    Raise("DeviceSwap", class_::DeviceSwapPayload{10000, 5000});
    const auto screen = Screen();
    EXPECT_EQ(Run(screen, 269, ChargeRow, 1, ActiveChargeColor), 51);
    EXPECT_EQ(Run(screen, 374, ChargeRow, -1, SecondChargeColor), 26);

    zarn::EndSceneEpoch();
    unit.slides->AwaitWaiting(0);
}

}  // namespace
}  // namespace scenes::testing
