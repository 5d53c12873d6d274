/*
 * Builds, runs and ends one level of a run. Start reads the hand-over, generates the level on the
 * scene's generator, makes and places the player, loads the kit, adds the HUD and enemies, starts
 * the level rules and the statistics, and only then stores the finished Level in the shared slot.
 * Loop reads that slot each frame and goes on while the player has neither completed the level nor
 * died. End empties the slot, stops the rules and hands the outcome to LeaveLevel; an empty slot,
 * left by a failed start, stops Loop at once and sends End to the menu.
 */
#include "scenes/level_scene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/enemy_placement.h"
#include "characters/player.h"
#include "characters/player_rappel.h"
#include "class/registries.h"
#include "scenes/add_hud.h"
#include "scenes/alert.h"
#include "scenes/leave_level.h"
#include "scenes/level_enemies.h"
#include "scenes/level_rules.h"
#include "scenes/run_state.h"
#include "scenes/run_world.h"
#include "scenes/stored_kit.h"
#include "stat/track.h"
#include "structure/level.h"
#include "structure/level_info.h"
#include "ui/element.h"
#include "zarn/audio/cache.h"
#include "zarn/audio/ears.h"
#include "zarn/dlog/dlog.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/run_random.h"
#include "zarn/shared_slot.h"

namespace scenes {
namespace {

// Without a hand-over (a scene started by hand) the level is small.
constexpr int kDefaultSize = 4;
// Enemies placed at the start when no hand-over names a count.
constexpr int kDefaultEnemies = 1;
// Passed to SetVolume for every song the level switches to.
constexpr std::int64_t kSongVolume = -1000;
// Screen position of the countdown text the level start puts over the timer.
constexpr double kTimerX = 400;
constexpr double kTimerY = 50;

// Event names bound to the counting tracker at each level start.
const std::vector<std::string> statsToTrack{
    "ShotFired",    "AmmoSpent",  "FirearmPickedUp", "KnifeAttack", "DeathFaked", "KeycardSwitch",
    "GrenadeThrown", "EnemyKilled", "CrateDestroyed", "AmmoGained", "AlertTriggered", "Ration",
    "StunnedSelf",  "EnemyStunned", "Noticed",       "Unlocked",    "DecoyNoticed", "Barrier"};
// Event names whose time on is tracked; End passes this same list to CloseTimed, so a name bound
// here is also closed there.
const std::vector<std::string> timedStatsToTrack{"Crawl", "Running", "GogglesOn", "OnFire",
                                                 "Wet",   "Oiled",   "Sorviked",  "UnderOrb"};

// What the running level made, kept while it runs.
struct Level {
    std::shared_ptr<characters::Player> player;
    HudUnit hud;
    // Made with the Level, so the placed enemies, the sweep's guards and the noise detector all
    // use this one list.
    std::shared_ptr<LevelEnemies> enemies = std::make_shared<LevelEnemies>();
    std::vector<std::shared_ptr<characters::Roomba>> robots;
    // Moved in after the enemies are placed; End stops it before leaving the level.
    LevelRules rules;
};

// Null before Start finishes, after a failed Start and after End; Loop, End and
// RunningLevelEnemies all test for that.
zarn::SharedSlot<Level> running;

// The song of that name on the looping "music" font, in place of the one
// playing; silence when it is not loaded.
void SwitchSong(const std::string& name) {
    const auto font = class_::SoundFont("music");
    const auto data = zarn::audio::GetSounds({name});
    // Any missing piece (the font, the sound list or its first entry) leaves silence rather than
    // the song that was playing.
    if (!font || !data || data->empty() || !data->front()) {
        StopMusic();
        zarn::dlog::Verb("No song", name, ": the level runs silent");
        return;
    }
    zarn::audio::Audio song{.Data = data->front(), .F = font};
    (void)song.SetVolume(kSongVolume);
    // The new song takes the music slot first; a song handed back from the slot is stopped
    // afterwards.
    if (auto old = SwapMusic(song)) (void)old->Stop();
    (void)song.Play();
}

// What the level start needs from a hand-over; the defaults serve a scene started without one.
struct Request {
    int size = kDefaultSize;
    int frames = HubLevelTime;
    int type = 0;
    int enemies = kDefaultEnemies;
};

Request ReadHandOver(const std::any& payload) {
    Request r;
    // The type default comes from LevelType(); any payload that is not a LevelHandOver, an empty
    // one included, keeps all the defaults.
    r.type = LevelType();
    if (const auto* h = std::any_cast<LevelHandOver>(&payload)) {
        // A hand-over replaces all four fields in order: {6, 6000, 1, 3} gives size 6, 6000
        // frames, type 1 and three enemies.
        r = {(*h)[0], (*h)[1], (*h)[2], (*h)[3]};
    }
    return r;
}

void BindStatistics() {
    // Every count-only statistic shares the one TrackStats handler, bound once per name.
    for (const auto& name : statsToTrack) zarn::event::GlobalBind(stat_::TrackStats, name);
    // Start runs in the level's own epoch: a timed switch that its bus
    // dispatches after the level ended counts nothing.
    const zarn::Epoch level = zarn::SceneEpoch();
    for (const auto& name : timedStatsToTrack) zarn::event::GlobalBind(stat_::TrackTimeStats(level), name);
}

void Start(const std::string&, const std::any& payload) {
    zarn::dlog::Info("----  Starting Scene Test ----\n\n\n\n");
    // Every draw of this level (its layout, the player, the enemies, the sweep's guards and any
    // terminals) comes from this one generator.
    const auto random = zarn::SceneRandom();
    SwitchSong(LevelSong);

    const Request request = ReadHandOver(payload);
    const int cleared = zonesCleared.load();
    // Integer division: were zonesToClimate 3, seven cleared zones would give climate 2, a
    // terminal level.
    const int climate = cleared / zonesToClimate;
    auto info = structure::GetLevelInfo(request.type, cleared, request.size, climate, Kit().keycard, *random);
    if (!info) {
        // Nothing to play: the loop sees no player and the run goes back to
        // the menu.
        zarn::dlog::Error("The level could not be generated:", info.error().Message());
        running.Store(nullptr);
        return;
    }
    // The weights move into one shared grid that the current level, the starting placement and
    // every sweep guard read.
    auto weights = std::make_shared<const structure::Grid>(std::move(info->made.pathWeights));
    SetCurrentLevel({info->made.level, weights});

    auto made = characters::NewPlayer(random);
    if (!made) {
        zarn::dlog::Error("The player could not be made:", made.error().Message());
        running.Store(nullptr);
        return;
    }
    auto level = std::make_shared<Level>();
    level->player = *made;
    SetCurrentPlayer(level->player);
    level->player->SetPosition(structure::PlayerStartX.load(), structure::PlayerStartY.load());
    // The rope hang starts from the start position set just above.
    characters::HangFromRope(*level->player);
    if (auto game = class_::SoundFont("game")) {
        // The game sound font hears from the player's starting cell; without that font no ears are
        // set.
        game->Ears = std::make_shared<zarn::audio::Ears>(
            zarn::audio::Ears{level->player->XCell(), level->player->YCell(), 640, 1440});
    }
    // The run's saved kit goes onto the new player, the counterpart of the SaveKit that every
    // level end calls.
    LoadKit(*level->player);
    level->hud = AddHud(level->player, HudScene::Level);

    const auto choice = ChosenLevel();
    // Without a chosen level every enemy kind weighs the same, 1 each.
    const structure::EnemyMix mix = choice ? choice->enemyFreq : structure::EnemyMix{1, 1, 1, 1};
    const auto radar = level->hud.hud ? level->hud.hud->Radar() : nullptr;
    // No HUD, or a HUD without a radar, places enemies with null points.
    const auto points = radar ? radar->Points() : nullptr;
    auto placed = characters::PlaceStartingEnemies(request.enemies, mix, weights, points, *random);
    for (auto& e : placed.enemies) level->enemies->Append(std::move(e));
    level->robots = std::move(placed.robots);
    zarn::dlog::Info("---- Entities Created ----");

    // The rules start once the starting enemies are in the list; the guard placer keeps its own
    // copies of the weights, radar points and generator.
    level->rules = LevelRules::Start({
        .player = level->player,
        .level = info->made.level,
        .enemies = level->enemies,
        .climate = climate,
        .levelFrames = request.frames,
        .levelTimeText = nullptr,
        .switchSong = SwitchSong,
        .placeGuard =
            [weights, points, random] { return characters::PlaceSweepGoon(weights, points, *random); },
        .random = random,
    });
    // The text is made only now because it shows the timer's Left(); SetText hides it at once if
    // the timer has already run out.
    if (level->rules.timer) {
        level->rules.timer->SetText(ui::NewIntText(class_::Font("game"), level->rules.timer->Left(), kTimerX,
                                                   kTimerY, 0));
    }
    BindStatistics();
    // Stored last, so Loop sees no player until everything above is in place.
    running.Store(std::move(level));
}

bool Loop() {
    const auto level = running.Load();
    // A failed start leaves no level, and the loop ends on its first frame.
    if (!level || !level->player) return false;
    return !level->player->LevelComplete.load() && !level->player->Dead.load();
}

zarn::NextScene End() {
    zarn::dlog::Info("Ending Scene Test");
    // However the level ends (completed, dead, or left by "skip scene"), the
    // bus that fed its timed statistics is gone by now: whatever is still on
    // counts up to here, and nothing switched off before counts again.
    stat_::CloseTimed(timedStatsToTrack);
    const auto level = running.Load();
    // Cleared before the outcome is applied, so RunningLevelEnemies returns nothing from here on.
    running.Store(nullptr);
    // A failed start has nothing to leave: the menu, with no fade.
    if (!level || !level->player) return {"menu", std::nullopt};
    // The rules stop first, so no timer, alert or sweep acts while LeaveLevel moves the run on.
    level->rules.End();
    return LeaveLevel(*level->player, *zarn::SceneRandom());
}

}  // namespace

zarn::Scene GameLevelScene() { return {.Start = Start, .Loop = Loop, .End = End}; }

characters::PlacedEnemies RunningLevelEnemies() {
    const auto level = running.Load();
    if (!level) return {};
    // A snapshot of the enemy list taken under its lock, with a copy of the robot list.
    return {level->enemies->Snapshot(), level->robots};
}

}  // namespace scenes
