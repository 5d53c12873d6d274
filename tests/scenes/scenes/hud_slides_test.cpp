#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>

#include "hud_fixture.h"

namespace scenes::testing {
namespace {

using namespace std::chrono_literals;

// Indices into Hud::Panels and PanelPlaces.
constexpr std::size_t KeycardPanel = 0, DevicePanel = 1, WeaponPanel = 2, NadePanel = 3;

class HudSlidesTest : public HudTest {
protected:
    // The hub's HUD: nothing holds the panels, so each test decides.
    void SetUp() override {
        HudTest::SetUp();
        Add(HudScene::Hub);
        panels = unit.hud->Panels();
    }

    // Lets the waits that time has ended act, then n logic frames.
    void Frames(int n, int waitingLeft) {
        unit.slides->AwaitWaiting(waitingLeft);
        frames.Step(n);
    }
    bool InView(std::size_t i) const { return panels[i]->X() == PanelPlaces[i].onX; }
    // Out of view: at least 80 of the 85 pixels on the way out.
    bool Gone(std::size_t i) const {
        return std::abs(panels[i]->X() - PanelPlaces[i].onX) >= 80 &&
               std::abs(panels[i]->X() - PanelPlaces[i].offX) <= 5;
    }

    std::array<std::shared_ptr<ui::UI>, 4> panels;
};

// Frames enough to cross the 85 pixels at 2 a frame.
constexpr int Crossing = 45;

TEST_F(HudSlidesTest, APanelLeavesFourSecondsAfterItsLastUpdate) {
    Raise("ItemUpdate", characters::ItemUpdateWeapon);
    clock.Advance(3s);
    Raise("ItemUpdate", characters::ItemUpdateWeapon);
    Frames(Crossing, 1);
    EXPECT_EQ(unit.slides->Waiting(), 1) << "the first wait ended at the second update";
    clock.Advance(3999ms);  // 7 s after the first update, less a millisecond
    Frames(Crossing, 1);
    EXPECT_TRUE(InView(WeaponPanel));
    clock.Advance(1ms);
    Frames(1, 0);
    EXPECT_EQ(panels[WeaponPanel]->X(), PanelPlaces[WeaponPanel].onX + 2) << "one frame on its way out";
    Frames(Crossing, 0);
    EXPECT_TRUE(Gone(WeaponPanel));
    for (std::size_t i : {KeycardPanel, DevicePanel, NadePanel}) EXPECT_TRUE(InView(i)) << i;

    // Brought back from there, it lands exactly in view.
    Raise("ItemUpdate", characters::ItemUpdateWeapon);
    Frames(Crossing, 1);
    EXPECT_TRUE(InView(WeaponPanel));
}

TEST_F(HudSlidesTest, EachPanelLeavesFourSecondsAfterItsOwnUpdate) {
    Raise("ItemUpdate", characters::ItemUpdateDevice);
    clock.Advance(1s);
    Raise("ItemUpdate", characters::ItemUpdateWeapon);
    clock.Advance(3s);
    Frames(Crossing, 1);
    EXPECT_TRUE(Gone(DevicePanel));
    EXPECT_TRUE(InView(WeaponPanel));
    clock.Advance(1s);
    Frames(Crossing, 0);
    EXPECT_TRUE(Gone(WeaponPanel));
}

TEST_F(HudSlidesTest, UnknownCodesMoveNothing) {
    for (int code : {0, 8, 34, 36, -7}) Raise("ItemUpdate", code);
    EXPECT_EQ(unit.slides->Waiting(), 0);
    clock.Advance(5s);
    Frames(Crossing, 0);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_TRUE(InView(i)) << i;
}

TEST_F(HudSlidesTest, AHoldKeepsAllInViewAndItsReleaseSendsAllOut) {
    Raise("ItemUpdate", characters::ItemUpdateDevice);
    Raise("ItemUpdate", ItemUpdateGrenade);
    clock.Advance(1s);
    unit.slides->SlideInUI();
    EXPECT_TRUE(unit.slides->HeldInView());
    // Held past the updates' 4 s: the hold covers their panels now.
    clock.Advance(5s);
    Frames(Crossing, 1);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_TRUE(InView(i)) << i;
    // An update while held gets no wait of its own.
    Raise("ItemUpdate", ItemUpdateKeycard);
    EXPECT_EQ(unit.slides->Waiting(), 1);

    unit.slides->SlideAwayUI();
    EXPECT_FALSE(unit.slides->HeldInView());
    Frames(Crossing, 0);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_TRUE(Gone(i)) << i;

    // A release with nothing held changes nothing but the flag.
    unit.slides->SlideAwayUI();
    Frames(2, 0);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_TRUE(Gone(i)) << i;
}

TEST_F(HudSlidesTest, AReleaseWithinTheUpdatesSecondsEndsTheirWaitsToo) {
    Raise("ItemUpdate", characters::ItemUpdateDevice);
    Raise("ItemUpdate", characters::ItemUpdateWeapon);
    unit.slides->SlideInUI();
    clock.Advance(2s);
    unit.slides->SlideAwayUI();
    Frames(Crossing, 0);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_TRUE(Gone(i)) << i;
    Raise("ItemUpdate", characters::ItemUpdateDevice);
    Frames(Crossing, 1);
    clock.Advance(2s);
    Frames(2, 1);
    EXPECT_TRUE(InView(DevicePanel)) << "no earlier wait sends it away early";
}

TEST_F(HudSlidesTest, AnUpdateRightAfterAReleaseKeepsItsPanelInView) {
    unit.slides->SlideInUI();
    unit.slides->SlideAwayUI();
    // Whether or not the hold's task has sent the panels away yet.
    Raise("ItemUpdate", characters::ItemUpdateWeapon);
    Frames(Crossing, 1);
    EXPECT_TRUE(InView(WeaponPanel));
    for (std::size_t i : {KeycardPanel, DevicePanel, NadePanel}) EXPECT_TRUE(Gone(i)) << i;
    clock.Advance(4s);
    Frames(Crossing, 0);
    EXPECT_TRUE(Gone(WeaponPanel));
}

TEST_F(HudSlidesTest, ASceneEndMidSlideLeavesNoTaskAndMovesNothing) {
    Raise("ItemUpdate", characters::ItemUpdateWeapon);
    unit.slides->SlideInUI();
    clock.Advance(1s);
    unit.slides->SlideAwayUI();
    unit.slides->AwaitWaiting(0);
    frames.Step(3);  // the panels are on their way out
    unit.slides->SlideInUI();
    Raise("ItemUpdate", characters::ItemUpdateDevice);
    ASSERT_EQ(unit.slides->Waiting(), 1) << "the hold alone";

    std::array<double, 4> before{};
    zarn::EndSceneEpoch();
    unit.slides->AwaitWaiting(0);
    zarn::event::ResetBus();  // the scene's bindings, slides among them, go with it
    for (std::size_t i = 0; i < panels.size(); ++i) before[i] = panels[i]->X();
    clock.Advance(10s);
    frames.Step(Crossing);
    EXPECT_EQ(unit.slides->Waiting(), 0);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i]->X(), before[i]) << i;
}

class LevelHudSlidesTest : public HudTest {};

TEST_F(LevelHudSlidesTest, ALevelShowsThePanelsForFiveSeconds) {
    Add(HudScene::Level);
    const auto panels = unit.hud->Panels();
    clock.Advance(4999ms);
    unit.slides->AwaitWaiting(1);
    frames.Step(Crossing);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i]->X(), PanelPlaces[i].onX) << i;
    clock.Advance(1ms);
    unit.slides->AwaitWaiting(0);
    frames.Step(Crossing);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_NEAR(panels[i]->X(), PanelPlaces[i].offX, 1) << i;

    // The inventory key's hold and release come as events in a level.
    Raise("InventoryHeld");
    frames.Step(Crossing);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i]->X(), PanelPlaces[i].onX) << i;
    Raise("InventoryReleased");
    unit.slides->AwaitWaiting(0);
    frames.Step(Crossing);
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_NEAR(panels[i]->X(), PanelPlaces[i].offX, 1) << i;
}

}  // namespace
}  // namespace scenes::testing
