// Doors: the lock's tint, the open code, the four states of the compound,
// the closing after its delay on the test's clock, and what a scene end or
// two hits at once do.
#include <gtest/gtest.h>

#include <any>
#include <cstddef>
#include <cstdint>
#include <barrier>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "class/labels.h"
#include "class/payloads.h"
#include "effects/keycard.h"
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
        door.GetCID().Trigger("onHit", class_::HitPayload{code, 0});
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

// Every picture a door can show, in the order of its states and frames,
// named for messages: the states, and each frame of the animations.
std::vector<std::pair<std::string, std::shared_ptr<Modifiable>>> PicturesOf(const Compound& door) {
    std::vector<std::pair<std::string, std::shared_ptr<Modifiable>>> pictures;
    for (const auto& [name, state] : door.GetStates()) {
        if (const auto seq = std::dynamic_pointer_cast<zarn::render::Sequence>(state)) {
            for (std::size_t i = 0; i < seq->Frames().size(); ++i) {
                pictures.emplace_back(name + " frame " + std::to_string(i), seq->Frames()[i]);
            }
        } else {
            pictures.emplace_back(name, state);
        }
    }
    return pictures;
}

// The lock member of a door picture that shows one: the second member of a
// composite; none for a picture without a lock.
std::shared_ptr<Modifiable> LockOf(const std::shared_ptr<Modifiable>& picture) {
    const auto composite = std::dynamic_pointer_cast<Composite>(picture);
    return composite ? composite->Members().at(1) : nullptr;
}

// Pictures compared by their pixels.
std::uint64_t Pixels(const RGBA& img) { return zarn::testsupport::PixelChecksum(img); }
std::uint64_t Pixels(const std::shared_ptr<Modifiable>& r) { return Pixels(*r->GetRGBA()); }

std::uint64_t Tinted(const std::shared_ptr<Modifiable>& lock, int keycard) {
    return Pixels(zarn::render::ApplyColor(effects::ParseKeycardColor(keycard))(*lock->GetRGBA()));
}

// Checks that every picture of the door that shows the lock shows it tinted
// once in the keycard's colour, starting from the lock as prepared, and that
// the pictures without a lock are as prepared. Returns how many pictures
// show the lock.
int ExpectLocksTinted(const DoorTile& door, int keycard) {
    const auto plain = PicturesOf(*std::dynamic_pointer_cast<Compound>(ParseTileRenderable(0, door.Id())));
    const auto shown = PicturesOf(*std::dynamic_pointer_cast<Compound>(door.GetR()));
    EXPECT_EQ(shown.size(), plain.size());
    int locks = 0;
    for (std::size_t i = 0; i < shown.size() && i < plain.size(); ++i) {
        SCOPED_TRACE(shown[i].first);
        const auto lock = LockOf(shown[i].second);
        if (!lock) {
            EXPECT_EQ(Pixels(shown[i].second), Pixels(plain[i].second)) << "no lock, no tint";
            continue;
        }
        ++locks;
        EXPECT_EQ(Pixels(lock), Tinted(LockOf(plain[i].second), keycard));
    }
    return locks;
}

// The lock shows wherever the door is closed, for a side door also where it
// is half open: the lock of every such picture is tinted, so it never
// flashes white while the door opens or closes.
TEST_F(DoorTest, EveryPictureThatShowsTheLockShowsItInTheKeycardColour) {
    struct Case {
        int id;
        int pictures;  // with the lock: closed, and in each animation the closed
                       // door, and for side doors the half-open one too
    };
    for (const Case& c : {Case{TallDoor, 3}, Case{SideDoor, 5}, Case{SideDoorMirrored, 5}}) {
        for (int keycard = 0; keycard <= 4; ++keycard) {
            SCOPED_TRACE("door " + std::to_string(c.id) + ", keycard " + std::to_string(keycard));
            const auto door = Door(c.id, keycard);
            EXPECT_EQ(door->Lock(), keycard);
            EXPECT_EQ(ExpectLocksTinted(*door, keycard), c.pictures);
        }
    }
}

// Blue on the pixels themselves: every visible pixel of the lock, in every
// picture that shows it, has more blue than red or green.
TEST_F(DoorTest, ABlueLockIsBlueInEveryFrame) {
    for (const int id : {TallDoor, SideDoor, SideDoorMirrored}) {
        const auto door = Door(id, 2);
        for (const auto& [name, picture] : PicturesOf(*States(*door))) {
            const auto lock = LockOf(picture);
            if (!lock) continue;
            SCOPED_TRACE("door " + std::to_string(id) + ", " + name);
            const RGBA img = *lock->GetRGBA();
            int visible = 0;
            for (int y = img.Bounds().min.y; y < img.Bounds().max.y; ++y) {
                for (int x = img.Bounds().min.x; x < img.Bounds().max.x; ++x) {
                    const zarn::render::Color p = img.At(x, y);
                    if (p.a == 0) continue;
                    ++visible;
                    ASSERT_GT(p.b, p.r) << "at " << x << ", " << y;
                    ASSERT_GT(p.b, p.g) << "at " << x << ", " << y;
                }
            }
            EXPECT_GT(visible, 0);
        }
    }
}

// A new lock replaces the old tint instead of mixing with it.
TEST_F(DoorTest, RelockingTintsAfreshFromTheUntintedLock) {
    struct Case {
        const char* name;
        int first, then;
    };
    const Case cases[] = {
        {"green, then yellow", 1, 3},
        {"blue, then none (white)", 2, 0},
        {"purple, then purple again", 4, 4},
    };
    for (const int id : {TallDoor, SideDoor, SideDoorMirrored}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("door " + std::to_string(id) + ": " + c.name);
            const auto door = Door(id, c.first);
            door->LockWith(c.then);
            EXPECT_EQ(door->Lock(), c.then);
            ExpectLocksTinted(*door, c.then);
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
    zarn::event::AwaitIdle();
    EXPECT_EQ(door->State(), "closed");
    Hit(*door, class_::LabelDoorOpen);
    EXPECT_TRUE(Eventually([&] { return door->State() == "opening"; }));
}

TEST_F(DoorTest, TheCompoundWalksItsFourStatesAndClosesAfterTheDelay) {
    const auto door = Door(TallDoor, 1);
    EXPECT_EQ(door->State(), "closing") << "every door starts closing";
    ASSERT_TRUE(PlayUntil(*door, "closed"));

    const auto hit = clock.Now();
    Hit(*door, class_::LabelDoorOpen);
    zarn::event::AwaitIdle();  // the closing is scheduled before the clock moves
    ASSERT_EQ(door->State(), "opening");
    ASSERT_TRUE(PlayUntil(*door, "open"));
    ASSERT_LT(clock.Now() - hit, DoorCloseDelay) << "the opening took the whole delay";
    // Hits on a door that is not closed change nothing.
    Hit(*door, class_::LabelDoorOpen);
    zarn::event::AwaitIdle();
    clock.Advance(hit + DoorCloseDelay - 1ns - clock.Now());
    EXPECT_EQ(door->State(), "open") << "closed early";
    clock.Advance(1ns);
    EXPECT_EQ(door->State(), "closing");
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
    Hit(*door, class_::LabelDoorOpen);
    zarn::event::AwaitIdle();
    // Never drawn, the door stays "opening", and still closes on time.
    clock.Advance(DoorCloseDelay - 1ns);
    EXPECT_EQ(door->State(), "opening");
    clock.Advance(1ns);
    EXPECT_EQ(door->State(), "closing");
}

TEST_F(DoorTest, ADoorOpenAtTheSceneEndStaysOpen) {
    const auto door = Door(SideDoorMirrored);
    ASSERT_TRUE(PlayUntil(*door, "closed"));
    Hit(*door, class_::LabelDoorOpen);
    zarn::event::AwaitIdle();
    ASSERT_EQ(door->State(), "opening");
    zarn::EndSceneEpoch();
    clock.Advance(DoorCloseDelay + 500ms);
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
    zarn::event::AwaitIdle();
    EXPECT_EQ(door->State(), "opening");
    EXPECT_EQ(door->ClosingsStarted(), 1);
}

}  // namespace
}  // namespace tile
