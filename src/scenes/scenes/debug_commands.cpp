#include "scenes/debug_commands.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "printutil/printable.h"
#include "scenes/level_timer.h"
#include "scenes/run_world.h"
#include "scenes/run_state.h"
#include "scenes/weight_image.h"
#include "zarn/console.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/disk.h"
#include "zarn/render/png_encode.h"
#include "zarn/state.h"
#include "zarn/timing/dynamic_ticker.h"
#include "zarn/window.h"

namespace scenes {
namespace {

using Words = std::vector<std::string>;

constexpr auto kHalfSpeedPeriod = std::chrono::nanoseconds(33333333);

void HalfSpeed(const Words&) {
    if (const auto ticker = zarn::LogicTicker()) ticker->SetTick(kHalfSpeedPeriod);
}

void CompleteLevel(const Words&) {
    const auto player = CurrentPlayer();
    if (!player) return;
    zarn::dlog::Info("Level completed!");
    player->LevelComplete.store(true);
}

// The player's frame step finds the health below 0 and starts dying.
void Die(const Words&) {
    if (const auto player = CurrentPlayer()) player->SetHealth(-1);
}

// Two frames on the level timer runs out and the sweep begins.
void LetThemCome(const Words&) {
    if (const auto timer = RunningLevelTimer()) timer->SetLeft(1);
}

void MenuWin(const Words&) {
    zarn::dlog::Info("Skipping from Menu to the win screen");
    SetMenuNextScene("gameComplete");
}

// A whole decimal integer, or why the word is not one.
struct Parsed {
    int value = 0;
    std::string error;
};

Parsed ParseSize(const std::string& word) {
    Parsed p;
    const char* end = word.data() + word.size();
    const auto [stop, ec] = std::from_chars(word.data(), end, p.value);
    if (ec == std::errc::result_out_of_range) {
        p.error = "\"" + printutil::Printable(word) + "\" is out of range";
    } else if (ec != std::errc() || stop != end) {
        p.error = "\"" + printutil::Printable(word) + "\" is not a whole number";
    } else if (p.value <= 0) {
        // A window of no size, or a mirrored one, would scale the picture
        // into nothing and every click out of the window.
        p.error = "\"" + printutil::Printable(word) + "\" is not a positive size";
    }
    return p;
}

void Resize(const Words& words) {
    if (words.size() < 3) return;
    const Parsed w = ParseSize(words[1]);
    const Parsed h = ParseSize(words[2]);
    if (!w.error.empty() || !h.error.empty()) {
        std::string why;
        for (const Parsed* p : {&w, &h}) {
            if (!p->error.empty()) why += (why.empty() ? "" : ", ") + p->error;
        }
        zarn::dlog::Warn("Failed to resize:", why);
        return;
    }
    zarn::SetWindowRect(w.value, h.value);
}

// Checked before anything is written, and written through a file beside
// the target, so a mistyped name never costs an existing file its data.
void ExportLevelWeights(const Words& words) {
    if (words.size() < 2) return;
    const std::string& path = words[1];
    const auto running = CurrentLevel();
    const auto weights = running ? running->weights : nullptr;
    if (!weights) {
        zarn::dlog::Warn("Cannot run exportLevelWeights without levelWeights defined");
        return;
    }
    const WeightPicture picture = DrawWeights(*weights);
    const auto png = zarn::render::EncodePNG(picture.image);
    if (!png) {
        zarn::dlog::Warn("exportLevelWeights:", png.error().Message());
        return;
    }
    // The error quotes the path as it was typed.
    if (const auto written = zarn::fileutil::disk::ReplaceFile(path, *png); !written) {
        zarn::dlog::Warn("exportLevelWeights:", printutil::Printable(written.error().Message()));
        return;
    }
    std::cout << picture.lines << std::flush;
}

}  // namespace

void RegisterGameCommands() {
    zarn::RegisterConsoleCommand("halfSpeed", HalfSpeed);
    zarn::RegisterConsoleCommand("completeLevel", CompleteLevel);
    zarn::RegisterConsoleCommand("die", Die);
    zarn::RegisterConsoleCommand("letthemcome", LetThemCome);
    zarn::RegisterConsoleCommand("menuWin", MenuWin);
    zarn::RegisterConsoleCommand("resize", Resize);
    zarn::RegisterConsoleCommand("exportLevelWeights", ExportLevelWeights);
}

}  // namespace scenes
