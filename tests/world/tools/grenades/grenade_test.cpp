// Grenades landing (their effect run where a thrown object ends) and thrown
// by a fake player.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "class/labels.h"
#include "tools/grenades/make.h"
#include "tools/tools_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/render/images.h"
#include "zarn/render/particle/particle_fixture.h"
#include "zarn/render/particle/source.h"

namespace tools::grenades {
namespace {

using testing::EventLog;
using zarn::render::particle::Source;
using zarn::render::particle::testing::StepUntil;
using zarn::testsupport::FakeCharacter;
using zarn::testsupport::FakePlayer;

// The sources running now, in the order they were started, each known by
// how long it emits (every burst of the game has its own duration).
std::vector<int> SourceDurations() {
    // Ids start at 1 and stop before 256, so slot 0 and any higher id are never looked at.
    // E<Source>() is empty when the id holds no source.
    std::vector<int> durations;
    for (int i = 1; i < 256; ++i) {
        if (auto s = zarn::event::CID::Current(i).E<Source>()) {
            durations.push_back(s->GetGenerator()->GetBaseGenerator().Params().Duration->Poll());
        }
    }
    return durations;
}

// This is the same scan as SourceDurations, but it keeps the sources themselves so a test can stop
// one of them.
std::vector<std::shared_ptr<Source>> Sources() {
    std::vector<std::shared_ptr<Source>> sources;
    for (int i = 1; i < 256; ++i) {
        if (auto s = zarn::event::CID::Current(i).E<Source>()) sources.push_back(s);
    }
    return sources;
}

// The smoke spaces in the tree, as "x,y wxh".
std::vector<std::string> SmokeSpaces() {
    std::vector<std::string> found;
    // This space is wide enough to hold every landing point the tests use; a smoke space outside
    // it would not be reported.
    const auto everywhere = zarn::collision::NewUnassignedSpace(-1000, -1000, 3000, 3000);
    for (const auto& s : zarn::collision::Hits(everywhere)) {
        if (s.GetLabel() != class_::LabelSmoke) continue;
        // Coordinates are cut to int before printing, so a space at (70.0,20.0) reads "70,20
        // 60x60".
        found.push_back(std::to_string(static_cast<int>(s.GetX())) + "," + std::to_string(static_cast<int>(s.GetY())) + " " +
                        std::to_string(static_cast<int>(s.GetW())) + "x" + std::to_string(static_cast<int>(s.GetH())));
    }
    // The sort is by string, not by number, so "100,80 60x60" comes before "70,70 60x60". The
    // result does not depend on the tree's hit order.
    std::sort(found.begin(), found.end());
    return found;
}

// Holds one grenade's expected name, pictures, sound and the landing results at (100,50). The
// noise text starts with the landing point, bursts are durations as SourceDurations reports them,
// and smoke lists strings as SmokeSpaces prints them.
struct Row {
    std::function<Grenade()> make;
    std::string name;
    std::string icon;
    std::string image;
    std::string sound;
    std::string noise;
    std::vector<int> bursts;
    std::vector<std::string> smoke;
    // A character of the label standing on the landing point is sent the
    // event with the payload; no label for a grenade that only shows.
    std::optional<class_::Label> struck;
    // hit and hitPayload are the event name and its first payload text expected on the target;
    // they are empty when struck is empty.
    std::string hit;
    std::string hitPayload;
};

std::vector<Row> Rows() {
    return {
        {NewSmokeGrenade, "SmokeGrenade", "32x32\\smokebombui.png", "8x8\\smokeparticle.png", "Explosion_1.wav",
         "100,50,4", {7000}, {"70,20 60x60"}, std::nullopt, "", ""},
        {NewIncendiaryGrenade, "IncendiaryGrenade", "32x32\\incendiaryui.png", "8x8\\incendiaryparticle.png",
         "Explosion_2.wav", "100,50,5", {500}, {}, class_::LabelGoon, "FireHit", "10"},
        {NewFlashGrenade, "FlashGrenade", "32x32\\flashui.png", "8x8\\flashparticle.png", "Explosion_3.wav",
         "100,50,3", {300}, {}, class_::LabelGoon, "FlashHit", ""},
        {NewEMPGrenade, "EMPGrenade", "32x32\\empui.png", "8x8\\empparticle.png", "Explosion_3.wav", "100,50,2",
         {200, 15000}, {}, class_::LabelPlayer, "EMPHit", "10"},
    };
}

using GrenadeTest = testing::ToolsTest;

// Each row makes a fresh grenade, checks its make-up, lands it at (100,50) and then follows what
// the landing started. Only rows with a struck label go on to wait for a hit on a target.
TEST_F(GrenadeTest, EachGrenadeLandsWithItsBurstsNoiseAndExplosion) {
    // A log per row: an earlier row's burst may still be delivering a hit
    // to its recorder while the next row runs. The deque keeps every log
    // alive until the test ends.
    std::deque<EventLog> logs;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        Fresh();
        EventLog& log = logs.emplace_back();
        log.Watch({"Noise"});
        std::shared_ptr<FakeCharacter> target;
        // The target is made before the grenade lands so the burst can find it: 92..108 by 34..66
        // covers the landing point (100,50).
        if (row.struck) target = FakeCharacter::Make(92, 34, 16, 32, *row.struck);

        Grenade g = row.make();
        EXPECT_EQ(g.Name, row.name);
        EXPECT_EQ(g.Uses(), 2);
        EXPECT_FALSE(g.IsNil());
        EXPECT_EQ(testing::Pixels(g.Icon), testing::Pixels(zarn::render::LoadSprite(row.icon)));
        EXPECT_EQ(testing::Pixels(g.Image), testing::Pixels(zarn::render::LoadSprite(row.image)));
        EXPECT_EQ(g.Image->GetDims(), (zarn::render::Dims{8, 8}));

        const testing::Sound& sound = SoundOf(row.sound);
        // Plays are counted before the landing, and the wait is for one more. Flash and EMP share
        // Explosion_3.wav, so an absolute count would depend on which rows ran before.
        const std::size_t played = sound->Plays().size();
        g.Effect(100, 50);
        EXPECT_EQ(log.TakeAfter(1), (EventLog::Entries{{"Noise", {row.noise}}}));
        ASSERT_TRUE(sound->WaitForPlays(played + 1));
        EXPECT_GT(sound->Plays().back().pan, 0) << "heard to the right of the listener";
        // SourceDurations reports each running source by its duration, in id order. EMP's two
        // bursts must appear as 200 then 15000.
        EXPECT_EQ(SourceDurations(), row.bursts);
        // For smoke, a 60x60 space centred on the landing point: 100-30=70, 50-30=20, giving
        // "70,20 60x60".
        EXPECT_EQ(SmokeSpaces(), row.smoke);

        if (!row.struck) continue;
        // The target's id is watched only now, so the Noise checks above see nothing of the hit.
        // The hit arrives later, carried by the burst as frames run.
        log.WatchOn(target->ID(), {row.hit});
        // Frames are stepped until the log holds an entry, with 60 as the limit passed to
        // StepUntil.
        EXPECT_TRUE(StepUntil(frames, [&] { return log.Count() > 0; }, 60)) << "no " << row.hit;
        const auto hits = log.Take();
        // A second hit from the same burst would fail here, so a grenade must strike the target
        // once.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits.begin()->first, row.hit);
        // Flash carries an empty payload, while the others carry "10".
        EXPECT_EQ(hits.begin()->second.front(), row.hitPayload);
    }
}

TEST_F(GrenadeTest, TwoSmokeCloudsKeepTheirOwnSpacesUntilEachCloudEnds) {
    Grenade g = NewSmokeGrenade();
    g.Effect(100, 100);
    // Two clouds from one grenade object: (100,100) gives 70,70 and (130,110) gives 100,80. Their
    // spaces overlap but stay two separate entries.
    g.Effect(130, 110);
    const auto sources = Sources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(SmokeSpaces(), (std::vector<std::string>{"100,80 60x60", "70,70 60x60"}));

    // Stopping the first source must remove only the space that goes with it, here 70,70. The
    // space disappears only after frames run, hence StepUntil.
    sources[0]->Stop();
    EXPECT_TRUE(StepUntil(frames, [] { return SmokeSpaces().size() == 1; }));
    EXPECT_EQ(SmokeSpaces(), (std::vector<std::string>{"100,80 60x60"}));
    sources[1]->Stop();
    EXPECT_TRUE(StepUntil(frames, [] { return SmokeSpaces().empty(); }));
}

TEST_F(GrenadeTest, TheFakePlayerThrowsUntilNoUseIsLeft) {
    log.Watch({"Noise"});
    auto player = FakePlayer::Make(100, 100);
    player->Grenades[1] = NewFlashGrenade();
    player->CurGrenade = 1;
    // The copy is taken before throwing; it shares the slot's uses, so a throw from the slot shows
    // on it.
    const Grenade kept = player->Grenades[1];

    auto thrown = player->ThrowGrenade(200, 100);
    ASSERT_TRUE(thrown);
    EXPECT_EQ(kept.Uses(), 1) << "copies share the uses";
    EXPECT_NE(thrown->R(), player->Grenades[1].Image) << "the flight picture is a copy";
    // Stepping one frame past the grenade's life ends the flight, and the effect runs where the
    // thrown object stopped. The expected noise is built from its final X and Y.
    frames.Step(FakePlayer::kGrenadeLife + 1);
    const std::string at = EventLog::Text(class_::NoisePayload{thrown->X(), thrown->Y(), 3});
    EXPECT_EQ(log.TakeAfter(1), (EventLog::Entries{{"Noise", {at}}}));

    EXPECT_TRUE(player->ThrowGrenade(200, 100));
    EXPECT_EQ(player->Grenades[1].Uses(), 0);
    // With no use left the throw yields nothing, and uses stay at 0 rather than going below.
    EXPECT_FALSE(player->ThrowGrenade(200, 100));
    EXPECT_EQ(player->Grenades[1].Uses(), 0);

    // AddUses(NewUses) brings an empty grenade back to 2.
    player->Grenades[1].AddUses(NewUses);
    EXPECT_EQ(player->Grenades[1].Uses(), 2);
    // A default-made grenade is nil and has no uses.
    EXPECT_TRUE(Grenade{}.IsNil());
    EXPECT_EQ(Grenade{}.Uses(), 0);
}

}  // namespace
}  // namespace tools::grenades
