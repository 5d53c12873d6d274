/*
 * Checks the doodad spawn functions on a tile fixture: what they announce, where they stand, what
 * they block and which events their hits raise. The fixture installs a fresh mailbox as the
 * trigger channel before each test and clears it after, so each spawn that announces itself can be
 * read back with TryRecv. Event counters bind global handlers and apply pending bindings at once,
 * before anything is triggered. In every position checked, cell (x, y) maps to pixel (16x, 16y).
 */
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <thread>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "class/labels.h"
#include "class/registries.h"
#include "effects/pickup.h"
#include "effects/hit_prop.h"
#include "structure/announcements.h"
#include "structure/doodad_tables.h"
#include "structure/level.h"
#include "structure/spawn.h"
#include "support/eventually.h"
#include "support/scripted_source.h"
#include "tile/tile_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/event/pending.h"
#include "zarn/render/compound.h"
#include "zarn/render/font_defaults.h"
#include "zarn/render/font_manager.h"
#include "zarn/render/text.h"

namespace structure {
namespace {

using zarn::testsupport::Eventually;

class SpawnTest : public tile::testing::TileTest {
protected:
    void SetUp() override {
        TileTest::SetUp();
        mailbox = std::make_shared<DoodadMailbox>();
        SetTriggerChan(mailbox);
    }
    void TearDown() override {
        SetTriggerChan(nullptr);
        TileTest::TearDown();
    }

    // Counts the payloads of a global event.
    std::shared_ptr<std::atomic<int>> Count(const std::string& event, std::shared_ptr<std::atomic<int>> last = nullptr) {
        // The handler holds both shared counters, so they stay valid as long as the binding does.
        auto seen = std::make_shared<std::atomic<int>>(0);
        zarn::event::GlobalBind(
            [seen, last](zarn::event::CID, const std::any& p) {
                // Only an int payload is recorded in last; any payload bumps the count.
                if (last && p.type() == typeid(int)) last->store(std::any_cast<int>(p));
                seen->fetch_add(1);
                return 0;
            },
            event);
        zarn::event::ApplyPending();
        return seen;
    }

    std::shared_ptr<DoodadMailbox> mailbox;
    // What a spawn draws; only ammunition pickups draw.
    zarn::rng::Generator source{1};
};

// at throws std::out_of_range for an id with no spawn function.
const SpawnFn& Spawn(int id) { return doodadFunctions().at(id); }

TEST_F(SpawnTest, EveryTerminalAndEncoderIsAnnouncedOnce) {
    for (auto [id, x, y] : std::vector<std::array<int, 3>>{
             {22, 2, 3}, {22, 8, 3}, {27, 1, 1}, {22, 2, 9}, {30, 5, 5}, {22, 8, 9}}) {
        Spawn(id)(x, y, source);
    }
    std::map<int, int> ids;
    std::vector<std::pair<double, double>> places;
    // Drains the mailbox; the places come out in spawn order, as the expected list shows.
    while (auto info = mailbox->TryRecv()) {
        ++ids[info->ID];
        ASSERT_TRUE(info->Sd);
        places.emplace_back(info->Sd->X(), info->Sd->Y());
    }
    EXPECT_EQ(ids, (std::map<int, int>{{22, 4}, {27, 1}, {30, 1}}));
    // Terminals stand on their cell; encoders one row lower.
    EXPECT_EQ(places, (std::vector<std::pair<double, double>>{
                          {32, 48}, {128, 48}, {16, 32}, {32, 144}, {80, 96}, {128, 144}}));
}

TEST_F(SpawnTest, ATerminalGoesDownOnlyWhileActive) {
    auto down = Count("TerminalDown");
    Spawn(22)(4, 4, source);
    const auto info = mailbox->TryRecv();
    ASSERT_TRUE(info);
    const auto screen = std::dynamic_pointer_cast<zarn::render::Compound>(info->Sd->R);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Get(), "inactive");
    // The picture stands 16 pixels above the 32 x 16 box.
    EXPECT_EQ(screen->GetY(), 64 - 16);
    // While the screen reads "inactive", a direct hit returns 0.
    EXPECT_EQ(TerminalHit(info->Sd->CID, std::array<int, 2>{31, 1}), 0);
    ASSERT_TRUE(screen->Set("active"));
    // Bound to the terminal's "onHit".
    zarn::event::ApplyPending();
    info->Sd->CID.Trigger("onHit", std::array<int, 2>{31, 1});
    EXPECT_TRUE(Eventually([&] { return down->load() == 1; }));
    // The pause lets any late event arrive; the count must still be exactly one, so the inactive
    // hit raised none.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(down->load(), 1);
}

TEST_F(SpawnTest, EncodersSetTheirKeycard) {
    auto last = std::make_shared<std::atomic<int>>(0);
    auto seen = Count("PlayerKeycardSet", last);
    Spawn(29)(3, 3, source);
    const auto info = mailbox->TryRecv();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ID, 29);
    zarn::event::ApplyPending();
    info->Sd->CID.Trigger("onHit", std::array<int, 2>{9, 0});
    EXPECT_TRUE(Eventually([&] { return seen->load() == 1; }));
    // The keycard event carries 3 as its int payload.
    EXPECT_EQ(last->load(), 3);
}

TEST_F(SpawnTest, TheDistillersBaseBlocksMovement) {
    Spawn(18)(3, 5, source);
    // The spawn is at cell (3, 5), pixel (48, 80); the 30 x 14 probe lies just inside the 32 x 16
    // base, so the only hit is the solid base.
    const auto hits = zarn::collision::Hits(zarn::collision::NewLabeledSpace(49, 81, 30, 14, class_::LabelPlayer));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetLabel(), class_::LabelSolid);
    EXPECT_EQ(hits[0].GetX(), 48);
    EXPECT_EQ(hits[0].GetY(), 80);
    EXPECT_EQ(hits[0].GetW(), 32);
    EXPECT_EQ(hits[0].GetH(), 16);
}

TEST_F(SpawnTest, AmmunitionPickupsByTheirDraw) {
    for (auto [r, bonus] : std::vector<std::pair<double, int>>{
             {0.0, 32}, {0.3499, 32}, {0.35, 29}, {0.6, 23}, {0.7, 24}, {0.8, 25}, {0.99, 25}}) {
        zarn::testsupport::ScriptedSource scripted({r});
        SpawnAmmoPickup()(2, 1, scripted);
        // Cell (2, 1) is pixel (32, 16); the 2 x 2 probe just inside it finds the pickup.
        const auto hits = zarn::collision::Hits(zarn::collision::NewLabeledSpace(33, 17, 2, 2, class_::LabelPlayer));
        ASSERT_EQ(hits.size(), 1u) << r;
        const auto pickup = hits[0].GetCID().E<effects::Pickup>();
        ASSERT_TRUE(pickup);
        EXPECT_EQ(pickup->Bonus, bonus) << r;
        EXPECT_EQ(pickup->Shine(), nullptr);
        // Destroyed so that the next case's pickup is the only hit at the same spot.
        pickup->Destroy();
    }
    // The spawn for id 23 makes a pickup with bonus 18 at cell (0, 0).
    Spawn(23)(0, 0, source);
    const auto health = zarn::collision::Hits(zarn::collision::NewLabeledSpace(1, 1, 2, 2, class_::LabelPlayer));
    ASSERT_EQ(health.size(), 1u);
    EXPECT_EQ(health[0].GetCID().E<effects::Pickup>()->Bonus, 18);
}

TEST_F(SpawnTest, CratesBlockAndScreensShowTheTerminalsLeft) {
    Spawn(25)(1, 2, source);
    const auto crate = zarn::collision::Hits(zarn::collision::NewLabeledSpace(17, 33, 2, 2, class_::LabelPlayer));
    ASSERT_EQ(crate.size(), 1u);
    EXPECT_EQ(crate[0].GetLabel(), class_::LabelSolid);

    // Debian's DejaVu Sans, read from the disk, stands in for the game's
    // font; the bundle comes back for the rest of the test.
    zarn::fileutil::ClearBindata();
    zarn::render::SetFontDefaults("/usr/share/fonts/truetype/dejavu", "", "", "none", "white", "DejaVuSans.ttf", 12, 72);
    class_::SetFonts(zarn::render::NewFontManager());
    const auto made = class_::Fonts()->NewFont("terminalScreen", {.Size = 12});
    ASSERT_TRUE(made) << made.error().Message();
    zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
    zarn::fileutil::SetBindataDir([](const std::string& p) { return packaged::AssetDir(p); });
    // Counts what was added before, so the screen's text and box are the next two entries.
    const std::size_t before = entry->Added().size();
    Spawn(19)(2, 3, source);
    const auto added = entry->Added();
    ASSERT_EQ(added.size(), before + 2);
    const auto text = std::dynamic_pointer_cast<zarn::render::Text>(added[before]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetX(), 56);
    EXPECT_EQ(text->GetY(), 72);
    EXPECT_EQ(entry->Layers()[before], 48 + 50);
    // The text follows the Terminals counter live; the counter is put back so later checks see the
    // same count.
    EXPECT_EQ(text->Current(), std::to_string(Terminals.load()));
    Terminals.fetch_sub(1);
    EXPECT_EQ(text->Current(), std::to_string(Terminals.load()));
    Terminals.fetch_add(1);
    // The box is at (36, 52), 56 x 24, with the text at (56, 72) inside it; the spawn cell is
    // pixel (32, 48).
    const auto box = added[before + 1];
    EXPECT_EQ(box->GetX(), 36);
    EXPECT_EQ(box->GetY(), 52);
    EXPECT_EQ(box->GetDims().w, 56);
    EXPECT_EQ(box->GetDims().h, 24);
    EXPECT_EQ(entry->Layers()[before + 1], 49 + 48);
    // Clears the global font manager set above.
    class_::SetFonts(nullptr);
}

}  // namespace
}  // namespace structure
