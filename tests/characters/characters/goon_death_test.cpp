#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <any>
#include <cstddef>
#include <memory>
#include <vector>

#include "characters/goon.h"
#include "characters/goon_fixture.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "tools/devices/device.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"
#include "zarn/render/reverting.h"

namespace characters::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizedHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitizedHeap = true;
#else
constexpr bool kSanitizedHeap = false;
#endif
#else
constexpr bool kSanitizedHeap = false;
#endif

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Spaces of the label anywhere in the tree.
std::size_t InTree(class_::Label label) {
    std::size_t n = 0;
    const auto everywhere = zarn::collision::NewUnassignedSpace(-5000, -5000, 10000, 10000);
    for (const auto& s : zarn::collision::Hits(everywhere)) n += s.GetLabel() == label ? 1 : 0;
    return n;
}

std::size_t LongestHistory(const zarn::render::Compound& body) {
    std::size_t longest = 0;
    for (const auto& [name, pose] : body.GetStates()) {
        const auto r = std::dynamic_pointer_cast<zarn::render::Reverting>(pose);
        if (r) longest = std::max(longest, r->HistoryLen());
    }
    return longest;
}

// Eight hits at once: one lands and kills (70 - 100 = -30), so the guard
// fades from -30 to -200, 86 frames, and leaves on the 87th: one pickup,
// one "EnemyKilled", one noise of volume 4 where it stood. The fade keeps
// one faded version per pose, so the heap does not grow with the frames.
TEST_F(GoonTest, EightSimultaneousHitsKillOnceFadeOnceAndLeaveOnce) {
    const auto kills = CountKills();
    const auto noises = Global("Noise");
    const auto g = Guard(100, 120, "RT", StatePatrol);
    ASSERT_NE(g, nullptr);
    const auto body = g->GetEffected().Animation();
    for (int i = 0; i < 8; ++i) g->CID.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 100});
    zarn::event::AwaitIdle();
    ASSERT_TRUE(g->Dead());
    EXPECT_EQ(g->Health(), -30);

    frames.Step(10);
    const std::size_t early = HeapInUse();
    frames.Step(76);
    const std::size_t late = HeapInUse();
    EXPECT_EQ(g->Health(), -202);
    EXPECT_LE(LongestHistory(*body), 2u);
    EXPECT_TRUE(kills->Values().empty());
    EXPECT_EQ(InTree(class_::LabelGoon), 1u);

    frames.Step();
    EXPECT_EQ(kills->Values().size(), 1u);
    EXPECT_EQ(InTree(class_::LabelPickup), 1u);
    EXPECT_EQ(InTree(class_::LabelGoon), 0u);
    EXPECT_EQ(InTree(class_::LabelFoot), 0u);
    ASSERT_EQ(noises->Values().size(), 1u);
    EXPECT_EQ(std::any_cast<class_::NoisePayload>(noises->Values()[0]), (class_::NoisePayload{100, 120, 4}));
    EXPECT_EQ(g->X(), -1000);
    EXPECT_EQ(g->CID.E(), nullptr);

    frames.Step(5);
    EXPECT_EQ(kills->Values().size(), 1u);
    EXPECT_EQ(InTree(class_::LabelPickup), 1u);
    EXPECT_EQ(noises->Values().size(), 1u);
    if (kSanitizedHeap) GTEST_SKIP() << "the sanitizers' allocator keeps its blocks out of mallinfo";
    // A faded copy of every sheet each frame would be megabytes.
    EXPECT_LT(late, early + 512 * 1024) << "early " << early << ", late " << late;
}

// Killed at exactly 0: 101 fade frames (0, -2, ..., -200), gone on the
// 102nd. Under infra-red goggles the silhouette stays drawn and goes off
// the level with the position, while the body is taken off the screen.
TEST_F(GoonTest, DeathAtZeroFadesOnOneHundredAndOneFramesAndTakesTheSilhouetteAlong) {
    tools::devices::IR_IN_USE = true;
    const auto kills = CountKills();
    const auto g = Guard(64, 80, "DN", StatePatrol);
    tools::devices::IR_IN_USE = false;
    ASSERT_NE(g, nullptr);
    const auto overlay = g->Overlay();
    const auto added = world->Added();
    EXPECT_NE(std::find(added.begin(), added.end(), overlay), added.end());
    g->SetHealth(10);
    g->CID.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 10});
    zarn::event::AwaitIdle();
    frames.Step(101);
    EXPECT_EQ(g->Health(), -202);
    EXPECT_TRUE(kills->Values().empty());
    frames.Step();
    EXPECT_EQ(kills->Values().size(), 1u);
    EXPECT_EQ(overlay->GetX(), -1000);
    EXPECT_EQ(overlay->GetY(), -1016);
    EXPECT_EQ(overlay->GetLayer(), WarmBloodLayer);
    EXPECT_EQ(g->GetEffected().Animation()->GetLayer(), -1000);
}

// Nothing in the game raises a frag hit yet, but one that kills runs the
// death like any other.
TEST_F(GoonTest, AFragHitThatKillsRunsTheDeath) {
    const auto g = Guard(64, 80, "DN", StatePatrol);
    ASSERT_NE(g, nullptr);
    g->SetHealth(5);
    g->CID.Trigger("FragHit");
    zarn::event::AwaitIdle();
    ASSERT_TRUE(g->Dead());
    frames.Step(2);
    EXPECT_EQ(g->Health(), -4);
}

}  // namespace
}  // namespace characters::testing
