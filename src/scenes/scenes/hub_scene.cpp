/*
 * Runs the level-select hub. Start builds three level offers, each a truck and a terminal, then
 * the room and the player with the run's kit, the HUD, and the death-panel and pause bindings, and
 * stores the Hub in a shared slot. Loop reads that slot and stops once the player is dead, or once
 * a level is chosen while the player is not dying. End either ends the run through EndRunOnDeath
 * or saves the kit and hands the chosen level to "gameLevel" with a fade.
 */
#include "scenes/hub_scene.h"

#include <mutex>
#include <utility>

#include "characters/player_rappel.h"
#include "class/registries.h"
#include "scenes/death_modal.h"
#include "scenes/hub_trucks.h"
#include "scenes/leave_level.h"
#include "scenes/pause.h"
#include "scenes/run_world.h"
#include "scenes/scene_fallback.h"
#include "scenes/stored_kit.h"
#include "structure/level_info.h"
#include "structure/level_requests.h"
#include "text/names.h"
#include "tile/init_tiles.h"
#include "tools/devices/device.h"
#include "tools/firearms/icons.h"
#include "zarn/audio/ears.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/run_random.h"
#include "zarn/shared_slot.h"
#include "zarn/transition.h"

namespace scenes {

namespace {

constexpr double PlayerStartX = 300;
constexpr double PlayerStartY = 320;
constexpr double TerminalX = 96;
// The hub's room is built in the cold climate whatever the run's.
constexpr int HubClimate = 1;
constexpr float HubFadeRate = 0.025f;
constexpr int HubFadeFrames = 200;

// Written at the end of Start, on the early-return path too. Read by Loop, End and CurrentHub.
zarn::SharedSlot<const Hub> hub;
std::once_flag prepared;

// What every later scene draws and generates with, made once in the
// process, after the images have loaded.
void PrepareOnce() {
    // In Start this runs after the offers are made and before the room is generated; only the
    // first call in the process does the work.
    std::call_once(prepared, [] {
        tile::InitTiles();
        structure::SetTriggerChan(LevelTriggers());
        tools::firearms::InitFirearms();
    });
}

// The offer of truck i, its truck and its terminal.
void AddOffer(Hub& h, int i, int type, zarn::rng::Source& random) {
    const auto info = structure::GetLevelSelectInfo(type, zonesCleared.load(), random);
    // On failure, this slot's offer keeps its default values and gets no truck or terminal.
    if (!info) {
        zarn::dlog::Error("The hub cannot offer level type", type, ":", info.error().Message());
        return;
    }
    const auto idx = static_cast<std::size_t>(i);
    h.offers[idx] = {info->size, info->airdrop, type, info->enemyNumber, info->enemyFreq};
    h.trucks[idx] = AddTruck(i, h.offers[idx]);
    const double y = TruckY(i);
    // Each terminal stands 32 pixels above its truck's y. A null terminal skips SetData but still
    // fills the slot.
    auto terminal = characters::NewLevelTerminal(TerminalX, y - 32);
    const std::string name = text::GenerateLevelName(random);
    if (terminal) {
        terminal->SetData(class_::Font("select"), info->size, info->airdrop, info->enemyNumber,
                          {info->enemyFreq.begin(), info->enemyFreq.end()}, name);
    }
    h.terminals[idx] = std::move(terminal);
}

void Start(const std::string&, const std::any&) {
    // Clearing the choice first keeps a choice left from an earlier visit from ending this loop at
    // once.
    ClearLevelChoice();
    const auto random = zarn::SceneRandom();
    auto h = std::make_shared<Hub>();
    const auto types = OfferedTypes(zonesCleared.load(), *random);
    // All three offers, the room and the player draw from the same scene random source, in this
    // order.
    for (int i = 0; i < 3; ++i) AddOffer(*h, i, types[static_cast<std::size_t>(i)], *random);
    PrepareOnce();
    if (auto room = structure::GenerateLevelSelectRoom(HubClimate, *random); !room) {
        zarn::dlog::Error("The hub's room could not be built:", room.error().Message());
    }

    auto made = characters::NewPlayer(random);
    if (!made) {
        zarn::dlog::Error("The hub has no player:", made.error().Message());
        // The Hub is stored even without a player, so Loop ends at once and End leads to "menu".
        hub.Store(std::move(h));
        return;
    }
    h->player = *made;
    SetCurrentPlayer(h->player);
    h->player->SetPosition(PlayerStartX, PlayerStartY);
    characters::HangFromRope(*h->player);
    h->player->SetSightRenderable("empty");
    if (auto game = class_::SoundFont("game")) {
        game->Ears = std::make_shared<zarn::audio::Ears>(
            zarn::audio::Ears{h->player->XCell(), h->player->YCell(), 640, 1440});
    }
    // Only the run's first zone gets a new starter kit, because the exchange clears the flag.
    // Later visits load the kit that End saved.
    if (firstZone.exchange(false)) SetKit(StarterKit(*random, h->player->MaxHealth()));
    LoadKit(*h->player);
    h->hud = AddHud(h->player, HudScene::Hub);
    zarn::dlog::Info("---- Entities Created ----");
    // A death here (a grenade of one's own, the "die" command) ends the run
    // as one in a level does, through the same panel.
    BindDeathModal(h->player);
    BindPause();
    hub.Store(std::move(h));
}

// A dying player's hits choose nothing: the run ends on its death.
bool Loop() {
    const auto h = hub.Load();
    if (!h || !h->player) return false;
    if (h->player->Dead.load()) return false;
    // While the player is dying, a chosen level does not end the loop. The loop runs on until the
    // player's Dead flag is set.
    return !ChosenLevel() || h->player->Dying();
}

zarn::NextScene End() {
    const auto h = hub.Load();
    const auto choice = ChosenLevel();
    if (!h || !h->player) return {"menu", std::nullopt};
    characters::Player& player = *h->player;
    // A run that is dead, dying or has no choice ends here, before the kit is saved.
    if (player.Dead.load() || player.Dying() || !choice) return EndRunOnDeath(player);

    // The flag is cleared before the level starts.
    tools::devices::IR_IN_USE.store(false);
    SaveKit(player);
    return {RegisteredOrMenu("gameLevel"),
            zarn::SceneResult{HandOverOf(*choice), zarn::TransitionFade(HubFadeRate, HubFadeFrames)}};
}

}  // namespace

std::array<int, 3> OfferedTypes(int cleared, zarn::rng::Source& random) {
    std::array<int, 3> types{1, 1, 1};
    // A draw of 0, 1 or 2 turns that one slot into type 2. A run with no zones cleared overrides
    // every slot to type 3.
    if (const auto n = random.Intn(15); n < 3) types[static_cast<std::size_t>(n)] = 2;
    if (cleared == 0) types = {3, 3, 3};
    return types;
}

std::shared_ptr<const Hub> CurrentHub() { return hub.Load(); }

zarn::Scene LevelSelectScene() { return {.Start = Start, .Loop = Loop, .End = End}; }

}  // namespace scenes
