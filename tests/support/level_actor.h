#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "class/game_fonts.h"
#include "class/registries.h"
#include "structure/announcements.h"
#include "structure/level.h"
#include "structure/level_info.h"
#include "structure/level_requests.h"
#include "support/game_harness.h"
#include "support/test_actor.h"
#include "tile/init_tiles.h"
#include "tools/firearms/icons.h"
#include "zarn/audio/ears.h"
#include "zarn/audio/font.h"
#include "zarn/physics/vector.h"
#include "zarn/render/composite_r.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/run_random.h"
#include "zarn/scene.h"

// A generated level in the running game with a test actor standing in it:
// the scene prepares the world as the level scene does, generates the level
// from the scene's random source and puts a walking TestActor on the cell the
// player starts from. Tests then lay puddles, set the actor going, step
// frames and move the clock through GameTest.
//
//   class BurnTest : public LevelActorTest {};
//   TEST_F(BurnTest, Burns) {
//       StartLevel();
//       tile::NewFireTile(Stage().startColumn + 1, Stage().startRow, picture);
//       Actor()->Delta.SetPos(1, 0);
//       StepFrames(16);   // onto the fire
//   }
namespace zarn::testsupport {

// What a level scene has ready before it generates: the tiles' pictures,
// the game's fonts (one that cannot be made only leaves texts blank), the
// "game" sound font with ears, the firearm tables and the generator's
// announcing queue.
inline void PrepareLevelWorld() {
    tile::InitTiles();
    (void)class_::InstallGameFonts();
    auto game = std::make_shared<audio::Font>();
    game->Ears = std::make_shared<audio::Ears>(audio::Ears{physics::NewCell(0), physics::NewCell(0), 640, 1000});
    class_::SetSoundFonts(std::make_shared<const class_::SoundFontManager>(class_::SoundFontManager{{"game", game}}));
    tools::firearms::InitFirearms();
    structure::SetTriggerChan(std::make_shared<structure::DoodadMailbox>());
}

struct LevelRequest {
    int levelType = 3;
    int difficulty = 1;
    int climate = 0;
    std::int64_t seed = 1;
};

// What the scene made.
struct LevelStage {
    structure::GeneratedLevel made;
    int climate = 0;
    // The cell holding the player's start point.
    int startColumn = 0;
    int startRow = 0;
};

// Where an actor stands (its position) so that its foot lies inside the
// cell (column, row) and touches no other.
inline physics::Vector StandingOn(int column, int row) {
    return physics::NewVector(column * structure::TileWidthf64, (row + 1) * structure::TileHeightf64 - 17);
}

class LevelActorTest : public GameTest {
protected:
    // Starts the game in the level scene and returns once it runs, with the
    // actor (of the given health) on the start cell.
    void StartLevel(LevelRequest request = {}, int health = 100) {
        StartGame({.firstScene = "actorLevel", .seed = request.seed, .prepare = [this, request, health] {
                       render::SetDrawStack({std::make_shared<render::CompositeR>(0, 0),
                                             std::make_shared<render::CompositeR>(0, 0), render::NewHeap(false),
                                             render::NewHeap(true)});
                       const auto added = AddScene(
                           "actorLevel", [this, request, health](const std::string&, const std::any&) {
                               Build(request, health);
                           },
                           [] { return true; }, [] { return NextScene{}; });
                       ASSERT_TRUE(added) << added.error().Message();
                   }});
        std::lock_guard lock(mutex_);
        ASSERT_NE(actor_, nullptr) << "the level scene made no actor";
    }

    std::shared_ptr<TestActor> Actor() const {
        std::lock_guard lock(mutex_);
        return actor_;
    }
    // Complete once StartLevel has returned, and unchanged from then on.
    const LevelStage& Stage() const {
        std::lock_guard lock(mutex_);
        return stage_;
    }

private:
    // On the scene's start task, before the scene's first frame.
    void Build(const LevelRequest& request, int health) {
        PrepareLevelWorld();

        const std::shared_ptr<rng::Source> random = SceneRandom();
        const auto offer = structure::GetLevelSelectInfo(request.levelType, request.difficulty, *random);
        if (!offer) {
            ADD_FAILURE() << "level offer: " << offer.error().Message();
            return;
        }
        auto info = structure::GetLevelInfo(request.levelType, request.difficulty, offer->size, request.climate, 0,
                                            *random);
        if (!info) {
            ADD_FAILURE() << "level: " << info.error().Message();
            return;
        }
        LevelStage stage;
        stage.made = std::move(info->made);
        stage.climate = request.climate;
        stage.startColumn = static_cast<int>(structure::PlayerStartX.load() / structure::TileWidthf64);
        stage.startRow = static_cast<int>(structure::PlayerStartY.load() / structure::TileHeightf64);

        auto actor = TestActor::Make(*random);
        actor->SetHealth(health);
        const physics::Vector at = StandingOn(stage.startColumn, stage.startRow);
        actor->SetPos(at.X(), at.Y());
        actor->BindWalk();
        std::lock_guard lock(mutex_);
        stage_ = std::move(stage);
        actor_ = std::move(actor);
    }

    LevelStage stage_;
    mutable std::mutex mutex_;
    std::shared_ptr<TestActor> actor_;
};

}  // namespace zarn::testsupport
