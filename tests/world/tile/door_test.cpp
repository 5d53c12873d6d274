// Doors: the lock's tint, the open code, the four states of the compound,
// the closing after its delay, and what a scene end or two hits at once do.
#include <gtest/gtest.h>

#include <any>
#include <barrier>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "class/labels.h"
#include "effects/keycard.h"
#include "effects/payloads.h"
#include "support/eventually.h"
#include "support/pixel_checksum.h"
#include "support/virtual_clock.h"
#include "tile/door_tile.h"
#include "tile/ids.h"
#include "tile/renderables.h"
#include "tile/tile_fixture.h"
#include "tile/tile_types.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/event/pending.h"
#include "zarn/render/color_mods.h"
#include "zarn/render/composite.h"
#include "zarn/render/sequence.h"

namespace tile {
namespace {

using namespace std::chrono_literals;
using zarn::render::Composite;
using zarn::render::Compound;
using zarn::render::Modifiable;
using zarn::render::RGBA;
using zarn::testsupport::Eventually;

class DoorTest : public testing::TileTest {
protected:
    std::shared_ptr<DoorTile> Door(int id, int lock = 0) {
        auto door = std::dynamic_pointer_cast<DoorTile>(TileTypes().at(id).T->Copy());
        door->LockWith(lock);  // level generation locks before the picture
        door->AssignRenderable(0, id);
        zarn::event::AwaitApplied();
        return door;
    }
    static std::shared_ptr<Compound> States(const DoorTile& door) {
        return std::dynamic_pointer_cast<Compound>(door.GetR());
    }
    static void Hit(const DoorTile& door, int code) {
        door.GetCID().Trigger("onHit", effects::HitPayload{code, 0});
    }
    // Draws the door's picture until its animation has ended into `state`,
    // stepping the clock by one frame of the door's animations each time.
    bool PlayUntil(const DoorTile& door, const std::string& state) {
        RGBA buffer(64, 64);
        for (int i = 0; i < 20; ++i) {
            if (door.State() == state) return true;
            door.GetR()->Draw(buffer);
            clock.Advance(125ms);
            if (Eventually([&] { return door.State() == state; }, 20ms)) return true;
        }
        return door.State() == state;
    }

    zarn::testsupport::VirtualClock clock;
};

// The lock member of a door composite.
std::shared_ptr<Modifiable> LockOf(const std::shared_ptr<Modifiable>& composite) {
    return std::dynamic_pointer_cast<Composite>(composite)->Members().at(1);
}

// Pictures compared by their pixels.
std::uint64_t Pixels(const RGBA& img) { return zarn::testsupport::PixelChecksum(img); }
std::uint64_t Pixels(const std::shared_ptr<Modifiable>& r) { return Pixels(*r->GetRGBA()); }

std::uint64_t Tinted(const std::shared_ptr<Modifiable>& lock, int keycard) {
    return Pixels(zarn::render::ApplyColor(effects::ParseKeycardColor(keycard))(*lock->GetRGBA()));
}

TEST_F(DoorTest, TheLockShowsTheKeycardColourWhereTheDoorShowsItsLock) {
    for (const int id : {TallDoor, SideDoor, SideDoorMirrored}) {
        for (int keycard = 0; keycard <= 4; ++keycard) {
            SCOPED_TRACE("door " + std::to_string(id) + ", keycard " + std::to_string(keycard));
            const auto door = Door(id, keycard);
            EXPECT_EQ(door->Lock(), keycard);
            const auto plain = std::dynamic_pointer_cast<Compound>(ParseTileRenderable(0, id));
            const auto states = States(*door);
            EXPECT_EQ(Pixels(LockOf(states->Sub("closed"))), Tinted(LockOf(plain->Sub("closed")), keycard));

            const auto& opening = std::dynamic_pointer_cast<zarn::render::Sequence>(states->Sub("opening"))->Frames();
            const auto& plainOpening =
                std::dynamic_pointer_cast<zarn::render::Sequence>(plain->Sub("opening"))->Frames();
            if (id == TallDoor) {
                // The tall door's middle frame is a half-open door without a lock.
                EXPECT_EQ(Pixels(opening[1]), Pixels(plainOpening[1]));
            } else {
                EXPECT_EQ(Pixels(LockOf(opening[1])), Tinted(LockOf(plainOpening[1]), keycard));
            }
            // The first frame of opening is the untinted closed door.
            EXPECT_EQ(Pixels(LockOf(opening[0])), Pixels(LockOf(plainOpening[0])));
        }
    }
}

TEST_F(DoorTest, LockWithoutAPictureOnlyKeepsTheNumber) {
    DoorTile door;
    door.LockWith(2);
    EXPECT_EQ(door.Lock(), 2);
    EXPECT_TRUE(door.IsNil());
}

TEST_F(DoorTest, TheBoxCarriesTheDoorAndATallDoorStandsOneCellHigher) {
    const auto tall = Door(TallDoor);
    EXPECT_EQ(tall->GetSpace().GetCID(), tall->GetCID());
    EXPECT_EQ(tall->GetSpace().GetLabel(), class_::LabelDoor);
    EXPECT_EQ(tall->GetCID().E().get(), static_cast<zarn::event::Entity*>(tall.get()));
    tall->ShiftPos(32, 48);
    EXPECT_EQ(tall->GetPos(), (std::pair<double, double>{32, 32}));
    EXPECT_EQ(tall->GetSpace().GetY(), 48) << "the box stays on its cell";
    EXPECT_TRUE(effects::testing::InTree(tall->GetSpace()));

    const auto side = Door(SideDoor);
    side->ShiftPos(32, 48);
    EXPECT_EQ(side->GetPos(), (std::pair<double, double>{32, 48}));
}

// Only the open code opens a door; the keycard is checked by whoever sends
// the code (the characters read Lock).
TEST_F(DoorTest, OnlyTheOpenCodeOpensAClosedDoor) {
    const auto door = Door(SideDoor, 2);
    ASSERT_TRUE(PlayUntil(*door, "closed"));
    for (const int code : {2, 0, class_::LabelNormal, class_::LabelFire, class_::LabelDoor}) {
        Hit(*door, code);
    }
    door->GetCID().Trigger("onHit", 31);  // a payload of the wrong type is logged and ignored
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(door->State(), "closed");
    Hit(*door, class_::LabelDoorOpen);
    EXPECT_TRUE(Eventually([&] { return door->State() == "opening"; }));
}

TEST_F(DoorTest, TheCompoundWalksItsFourStatesAndClosesAfterTheDelay) {
    const auto door = Door(TallDoor, 1);
    EXPECT_EQ(door->State(), "closing") << "every door starts closing";
    ASSERT_TRUE(PlayUntil(*door, "closed"));

    const auto hit = std::chrono::steady_clock::now();
    Hit(*door, class_::LabelDoorOpen);
    ASSERT_TRUE(Eventually([&] { return door->State() == "opening"; }));
    ASSERT_TRUE(PlayUntil(*door, "open"));
    // Hits on a door that is not closed change nothing.
    Hit(*door, class_::LabelDoorOpen);
    ASSERT_TRUE(Eventually([&] { return door->State() == "closing"; }, 6s));
    EXPECT_GE(std::chrono::steady_clock::now() - hit, DoorCloseDelay) << "closed early";
    Hit(*door, class_::LabelDoorOpen);
    ASSERT_TRUE(PlayUntil(*door, "closed"));
    EXPECT_EQ(door->ClosingsStarted(), 1);

    // A new cycle once it is closed again.
    Hit(*door, class_::LabelDoorOpen);
    EXPECT_TRUE(Eventually([&] { return door->State() == "opening"; }));
    EXPECT_EQ(door->ClosingsStarted(), 2);
}

TEST_F(DoorTest, TheClosingCountsFromTheHitNotFromTheOpenDoor) {
    const auto door = Door(SideDoor);
    ASSERT_TRUE(PlayUntil(*door, "closed"));
    const auto hit = std::chrono::steady_clock::now();
    Hit(*door, class_::LabelDoorOpen);
    // Never drawn, the door stays "opening", and still closes on time.
    ASSERT_TRUE(Eventually([&] { return door->State() == "closing"; }, 6s));
    EXPECT_GE(std::chrono::steady_clock::now() - hit, DoorCloseDelay);
}

TEST_F(DoorTest, ADoorOpenAtTheSceneEndStaysOpen) {
    const auto door = Door(SideDoorMirrored);
    ASSERT_TRUE(PlayUntil(*door, "closed"));
    Hit(*door, class_::LabelDoorOpen);
    ASSERT_TRUE(Eventually([&] { return door->State() == "opening"; }));
    zarn::EndSceneEpoch();
    std::this_thread::sleep_for(DoorCloseDelay + 500ms);
    EXPECT_EQ(door->State(), "opening");
}

TEST_F(DoorTest, HitsAtOnceOpenTheDoorOnceAndStartOneClosing) {
    const auto door = Door(SideDoor);
    ASSERT_TRUE(PlayUntil(*door, "closed"));
    constexpr int kHits = 16;
    std::barrier start(kHits);
    std::vector<std::thread> hitters;
    for (int i = 0; i < kHits; ++i) {
        hitters.emplace_back([&] {
            start.arrive_and_wait();
            Hit(*door, class_::LabelDoorOpen);
        });
    }
    for (auto& t : hitters) t.join();
    ASSERT_TRUE(Eventually([&] { return door->State() == "opening"; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(door->ClosingsStarted(), 1);
}

}  // namespace
}  // namespace tile
