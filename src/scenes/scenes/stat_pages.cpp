/*
 * Builds the completion screen's statistics pages: each tab's page function reads the statistics
 * store's totals and timed set when it is called, makes one labelled line per listed statistic,
 * and appends the closing lines every page shares.
 */
#include "scenes/stat_pages.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <utility>

#include "class/registries.h"
#include "scenes/duration_text.h"
#include "stat/track.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/text.h"

namespace scenes {

namespace {

constexpr std::size_t TabCount = 5;

// The statistics each page lists, in order; together they cover every
// statistic the levels record, once.
const std::array<std::vector<std::string>, TabCount>& tabStats() {
    // The first list, the overview tab's, is empty, so that page shows only the closing lines.
    static const std::array<std::vector<std::string>, TabCount> stats{{
        {},
        {"AlertTriggered", "Noticed", "DeathFaked"},
        {"ShotFired", "KnifeAttack", "GrenadeThrown", "EnemyKilled", "AmmoSpent", "EnemyStunned"},
        {"FirearmPickedUp", "KeycardSwitch", "AmmoGained"},
        {"Crawl", "Running", "GogglesOn", "OnFire", "Wet", "Oiled", "Sorviked", "UnderOrb", "CrateDestroyed",
         "Ration", "StunnedSelf", "Unlocked", "DecoyNoticed", "Barrier"},
    }};
    return stats;
}

// Names worth spelling out; the rest read well enough as they are.
const std::map<std::string, std::string, std::less<>>& prettyPrintStat() {
    // Keys missing here are shown under their raw statistic name.
    static const std::map<std::string, std::string, std::less<>> names{
        {"ShotFired", "Shots Fired"},         {"KnifeAttack", "Times Stabbed"}, {"GrenadeThrown", "Grenades Thrown"},
        {"EnemyKilled", "Enemies Killed"}, {"AmmoSpent", "Ammo Consumed"},
    };
    return names;
}

// A text in the font, its baseline starting at (x, y). Without the font
// the line is still listed, and draws nothing.
std::shared_ptr<zarn::render::Text> Line(const std::shared_ptr<zarn::render::Font>& font, std::string s, double x,
                                         double y) {
    return std::make_shared<zarn::render::Text>(zarn::physics::NewVector(x, y), 0,
                                                zarn::render::StringStringer(std::move(s)), font);
}

std::string StatLine(const std::string& name, const std::map<std::string, std::int64_t>& totals,
                     const std::map<std::string, zarn::timing::TimePoint>& timed) {
    const auto total = totals.find(name);
    // A statistic missing from the totals counts as 0.
    const std::int64_t v = total == totals.end() ? 0 : total->second;
    // Names in the timed map treat the total as nanoseconds: a total of 90000000000 goes to
    // DurationString as 90 seconds.
    const std::string value =
        timed.contains(name) ? DurationString(std::chrono::nanoseconds(v)) : std::to_string(v);
    const auto pretty = prettyPrintStat().find(name);
    const std::string& label = pretty == prettyPrintStat().end() ? name : pretty->second;
    return label + " : " + value;
}

}  // namespace

const std::vector<tabDisplay>& tabList() {
    // Built once on first call, with every page at offset (0, 0); the page functions still read
    // the statistics each time they run.
    static const std::vector<tabDisplay> tabs{
        {"Overview", {79, 193, 184, 255}, getStatText(0, 0, 0)},
        {"Stealth", {79, 88, 193, 255}, getStatText(1, 0, 0)},
        {"Combat", {193, 79, 79, 255}, getStatText(2, 0, 0)},
        {"Pickups", {193, 193, 79, 255}, getStatText(3, 0, 0)},
        {"Misc", {142, 193, 79, 255}, getStatText(4, 0, 0)},
    };
    return tabs;
}

PageFunction getStatText(int index, double xOff, double yOff) {
    // A negative or too large index is logged and falls back to the closing lines alone.
    if (index < 0 || static_cast<std::size_t>(index) >= TabCount) {
        zarn::dlog::Error("No statistics tab", index, "- its page shows the closing lines only");
        return tabTableau;
    }
    // Captures only the index and offsets, so the lines are rebuilt from the statistics of the
    // moment on each call.
    return [index, xOff, yOff] {
        const auto totals = stat_::Statistics();
        const auto timed = stat_::StatTimes();
        const auto font = class_::Font("black");
        std::vector<std::shared_ptr<zarn::render::Renderable>> lines;
        const auto& names = tabStats()[static_cast<std::size_t>(index)];
        for (std::size_t k = 0; k < names.size(); ++k) {
            // Each line sits 20 pixels below the one before: with zero offsets, the third
            // statistic (k = 2) has its baseline at (400, 130).
            lines.push_back(Line(font, StatLine(names[k], totals, timed), xOff + 400,
                                 yOff + 90 + 20 * static_cast<double>(k)));
        }
        // The closing lines come after the statistics, in the order tabTableau gives them.
        for (auto& closing : tabTableau()) lines.push_back(std::move(closing));
        return lines;
    };
}

std::vector<std::shared_ptr<zarn::render::Renderable>> tabTableau() {
    // The font is looked up on each call, so a page built before the fonts exist draws nothing for
    // these lines.
    const auto font = class_::Font("largeBlack");
    return {
        Line(font, "Thanks for playing the demo", 40, 150),
        // The trailing blank is kept: the next line ends the sentence.
        Line(font, "please check out ", 40, 200),
        Line(font, "sorvik's README.md", 40, 250),
    };
}

}  // namespace scenes
