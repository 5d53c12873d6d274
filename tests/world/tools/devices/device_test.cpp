// Devices used by a fake player the way the player's controls use them:
// the device key, the battery drain of each logic frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/devices/make.h"
#include "tools/tools_fixture.h"
#include "zarn/event/bus.h"

namespace tools::devices {
namespace {

using testing::EventLog;
using zarn::render::Color;
using zarn::testsupport::FakePlayer;

// Only these event names are recorded by the log; anything else raised during a press goes unseen.
const std::vector<std::string> kWatched = {"NVGoggles", "IRGoggles",  "CoverPlaced", "RationUsed",
                                           "FDPUsed",   "ProjectorPlaced", "DeviceBatteryChange",
                                           "GogglesOn", "Ration",     "DeathFaked"};

// Expected behaviour of one device kind: what its factory produces, what each of two presses
// raises, and which sounds a press plays.
struct Row {
    std::function<Device()> make;
    std::string name;
    Color icon;
    std::string desc;
    bool battery;
    int usage;
    // What the first and the second press of the device key raise.
    EventLog::Entries first, second;
    // Whether a pair of goggles is on after the first press.
    bool onAfterFirst;
    const char* onSound;
    const char* offSound;
};

std::vector<Row> Rows() {
    // Every device starts with 10000 charge; the one-shot devices lose their usage of 2000 per
    // press, so they report 8000 and then 6000, while goggles report their charge only when
    // switched on.
    return {
        {NewNVGoggles, "NV Goggles", {0, 255, 50, 255}, "Night-Vision Goggles. Extends how far you can see.", true, 0,
         {{"NVGoggles", {"true"}}, {"GogglesOn", {"on"}}, {"DeviceBatteryChange", {"10000"}}},
         {{"NVGoggles", {"false"}}, {"GogglesOn", {"off"}}},
         true, "Powerup_1.wav", "Powerdown_1.wav"},
        {NewIRGoggles, "IR Goggles", {255, 50, 0, 255}, "Infra-red Goggles that make distant heat sources visible.",
         true, 0,
         {{"IRGoggles", {"true"}}, {"GogglesOn", {"on"}}, {"DeviceBatteryChange", {"10000"}}},
         {{"IRGoggles", {"false"}}, {"GogglesOn", {"off"}}},
         true, "Powerup_1.wav", "Powerdown_1.wav"},
        {NewPortableCover, "Portable Cover", {40, 50, 60, 255}, "A fast-deploying shield that can absorb incoming fire.",
         false, 2000,
         {{"CoverPlaced", {""}}, {"DeviceBatteryChange", {"8000"}}},
         {{"CoverPlaced", {""}}, {"DeviceBatteryChange", {"6000"}}},
         false, "Bounce_1.wav", nullptr},
        {NewRations, "Rations", {200, 255, 255, 255}, "Use for a health boost. (Used automatically before death)",
         false, 2000,
         {{"RationUsed", {""}}, {"Ration", {"+1"}}, {"DeviceBatteryChange", {"8000"}}},
         {{"RationUsed", {""}}, {"Ration", {"+1"}}, {"DeviceBatteryChange", {"6000"}}},
         false, nullptr, nullptr},
        {NewFakeDeathPill, "FDP", {255, 50, 50, 255},
         "A pill hidden in your teeth that induces a state mistakable for death.", false, 2000,
         {{"FDPUsed", {""}}, {"DeathFaked", {"+1"}}, {"DeviceBatteryChange", {"8000"}}},
         {{"FDPUsed", {""}}, {"DeathFaked", {"+1"}}, {"DeviceBatteryChange", {"6000"}}},
         false, nullptr, nullptr},
        {NewHologramProjector, "Hologram Projector", {255, 50, 255, 255},
         "A device that, when placed, puts up a holographic distraction.", false, 2000,
         {{"ProjectorPlaced", {""}}, {"DeviceBatteryChange", {"8000"}}},
         {{"ProjectorPlaced", {""}}, {"DeviceBatteryChange", {"6000"}}},
         false, "Powerup_2.wav", nullptr},
    };
}

// Counts payloads rather than names, so the NV goggles' first press, with one payload under each
// of three names, counts 3 events for TakeAfter to take.
std::size_t Count(const EventLog::Entries& entries) {
    std::size_t n = 0;
    for (const auto& [name, payloads] : entries) n += payloads.size();
    return n;
}

// A device with no sound counts as zero plays.
std::size_t Plays(const testing::Sound& s) { return s ? s->Plays().size() : 0; }

class DeviceTest : public testing::ToolsTest {
protected:
    const testing::Sound* Of(const char* name) { return name ? &SoundOf(name) : nullptr; }
};

TEST_F(DeviceTest, EachDeviceUsedTwiceByTheDeviceKey) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // Fresh resets the shared fixture between rows, and IR_IN_USE is cleared by hand because
        // it is a global flag that IR goggles set.
        Fresh();
        log.Watch(kWatched);
        IR_IN_USE = false;
        auto player = FakePlayer::Make(100, 100);
        player->Devices[0] = row.make();
        Device& d = player->Devices[0];

        EXPECT_EQ(d.Name, row.name);
        EXPECT_EQ(d.Desc, row.desc);
        EXPECT_EQ(d.Ammo, 10000);
        EXPECT_EQ(d.HasBattery, row.battery);
        EXPECT_EQ(d.Usage, row.usage);
        EXPECT_FALSE(d.Active);
        EXPECT_FALSE(d.IsNil());
        ASSERT_TRUE(d.Icon);
        const auto icon = d.Icon->GetRGBA();
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->Width(), 32);
        EXPECT_EQ(icon->Height(), 32);
        EXPECT_EQ(icon->At(0, 0), row.icon);
        EXPECT_EQ(icon->At(31, 31), row.icon);

        // Sound objects keep their play counts across rows, so the counts are recorded before the
        // presses and compared as differences.
        const auto onPlays = row.onSound ? Plays(SoundOf(row.onSound)) : 0;
        const auto offPlays = row.offSound ? Plays(SoundOf(row.offSound)) : 0;

        player->PressDeviceKey();
        EXPECT_EQ(log.TakeAfter(Count(row.first)), row.first);
        EXPECT_EQ(d.Active, row.onAfterFirst);
        EXPECT_EQ(IR_IN_USE.load(), row.name == "IR Goggles");
        if (row.onSound) {
            EXPECT_EQ(Plays(SoundOf(row.onSound)), onPlays + 1);
        }

        player->PressDeviceKey();
        EXPECT_EQ(log.TakeAfter(Count(row.second)), row.second);
        EXPECT_FALSE(d.Active);
        EXPECT_FALSE(IR_IN_USE.load());
        // No DrainBattery call happens between the presses, so goggles keep 10000 while one-shot
        // devices end at 10000 - 2 x 2000 = 6000.
        EXPECT_EQ(d.Ammo, row.battery ? 10000 : 6000) << "goggles keep their charge when switched off";
        if (row.offSound) {
            EXPECT_EQ(Plays(SoundOf(row.offSound)), offPlays + 1);
        }
        // A one-shot device with an activation sound plays it on every press, giving two more
        // plays after the second press.
        if (row.onSound && !row.battery) {
            EXPECT_EQ(Plays(SoundOf(row.onSound)), onPlays + 2);
        }
    }
}

// Whether the last press raised anything: a marker triggered after it
// arrives, and nothing else with it.
bool RaisedNothing(EventLog& log) {
    // A marker event is triggered after the press; if the press had raised anything, that event
    // would come first and the single entry taken would not be the marker.
    zarn::event::Trigger("DeviceBatteryChange", -1);
    return log.TakeAfter(1) == EventLog::Entries{{"DeviceBatteryChange", {"-1"}}};
}

TEST_F(DeviceTest, AOneShotDeviceGivesFiveUsesAndThenNothing) {
    log.Watch(kWatched);
    auto player = FakePlayer::Make(0, 0);
    player->Devices[0] = NewRations();
    std::vector<int> before;
    // Each press takes its three events (used, item and battery), of which only the used event is
    // checked here.
    for (int use = 0; use < 5; ++use) {
        before.push_back(player->Devices[0].Ammo);
        player->PressDeviceKey();
        EXPECT_EQ(log.TakeAfter(3)["RationUsed"].size(), 1u);
    }
    // 10000 divided by a usage of 2000 gives exactly five uses before the charge reaches 0.
    EXPECT_EQ(before, (std::vector<int>{10000, 8000, 6000, 4000, 2000}));
    EXPECT_EQ(player->Devices[0].Ammo, 0);

    player->PressDeviceKey();
    // A sixth press with no charge raises nothing and does not activate the device.
    EXPECT_TRUE(RaisedNothing(log));
    EXPECT_EQ(player->Devices[0].Ammo, 0);
    EXPECT_FALSE(player->Devices[0].Active);
}

TEST_F(DeviceTest, GogglesDrainWhileOnKeepTheRestWhenOffAndSwitchThemselvesOffWhenEmpty) {
    log.Watch(kWatched);
    auto player = FakePlayer::Make(0, 0);
    player->Devices[0] = NewNVGoggles();
    Device& d = player->Devices[0];
    // A small charge keeps the trace short: switching on reports 21, and one drain frame takes it
    // to 20.
    d.Ammo = 21;

    player->PressDeviceKey();
    EXPECT_EQ(log.TakeAfter(3), (EventLog::Entries{{"NVGoggles", {"true"}},
                                                   {"GogglesOn", {"on"}},
                                                   {"DeviceBatteryChange", {"21"}}}));
    player->DrainBattery();
    EXPECT_EQ(log.TakeAfter(1), (EventLog::Entries{{"DeviceBatteryChange", {"20"}}}));

    player->PressDeviceKey();
    EXPECT_EQ(log.TakeAfter(2), (EventLog::Entries{{"NVGoggles", {"false"}}, {"GogglesOn", {"off"}}}));
    player->DrainBattery();
    // While the goggles are off a drain frame neither raises an event nor lowers the charge.
    EXPECT_TRUE(RaisedNothing(log));
    EXPECT_EQ(d.Ammo, 20) << "no drain while off";

    player->PressDeviceKey();
    EXPECT_EQ(log.TakeAfter(3), (EventLog::Entries{{"NVGoggles", {"true"}},
                                                   {"GogglesOn", {"on"}},
                                                   {"DeviceBatteryChange", {"20"}}}));
    // From 20, nineteen drains leave 1 with the goggles still on; the next logged battery event
    // carries 10.
    for (int frame = 0; frame < 19; ++frame) player->DrainBattery();
    EXPECT_EQ(d.Ammo, 1);
    EXPECT_TRUE(d.Active);
    EXPECT_EQ(log.TakeAfter(1), (EventLog::Entries{{"DeviceBatteryChange", {"10"}}}));

    player->DrainBattery();
    // The drain that reaches 0 reports the empty battery first and then switches the goggles off
    // with both off events.
    EXPECT_EQ(log.TakeAfter(3), (EventLog::Entries{{"DeviceBatteryChange", {"0"}},
                                                   {"NVGoggles", {"false"}},
                                                   {"GogglesOn", {"off"}}}));
    EXPECT_FALSE(d.Active);
    player->PressDeviceKey();
    EXPECT_TRUE(RaisedNothing(log));
    EXPECT_FALSE(d.Active);
}

TEST_F(DeviceTest, ASoundNotLoadedWhenTheDeviceIsMadeStaysAbsent) {
    // A null sound is stored under the name before the device is made, so the projector has no
    // activation sound, yet Activate still raises its placement event.
    zarn::audio::StoreWav("Powerup_2.wav", nullptr);
    Device projector = NewHologramProjector();
    EXPECT_FALSE(projector.activateSound);
    log.Watch(kWatched);
    projector.Activate();
    EXPECT_EQ(log.TakeAfter(1), (EventLog::Entries{{"ProjectorPlaced", {""}}}));
}

TEST_F(DeviceTest, TheEmptyDeviceHasNoNameNoIconAndNoAction) {
    // NoDevice is nil with no name, icon or charge, and none of its actions, display positioning
    // included, raises anything.
    Device empty = NoDevice();
    EXPECT_TRUE(empty.IsNil());
    EXPECT_EQ(empty.Name, "");
    EXPECT_FALSE(empty.Icon);
    EXPECT_EQ(empty.Ammo, 0);
    log.Watch(kWatched);
    empty.Activate();
    empty.Deactivate();
    empty.SetDisplayPos(10, 10);
    EXPECT_TRUE(RaisedNothing(log));
}

}  // namespace
}  // namespace tools::devices
