#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

// The completion screen's five tabs and the statistics pages behind them:
// which statistics each page lists, under which names, and how a page turns
// the statistics store's totals into lines of text.
namespace scenes {

using PageFunction = std::function<std::vector<std::shared_ptr<zarn::render::Renderable>>()>;

struct tabDisplay {
    // The text of the tab's button.
    std::string name;
    zarn::render::Color c;
    // The page's renderables, built from the statistics of the moment.
    PageFunction f;
};

// "Overview", "Stealth", "Combat", "Pickups" and "Misc", in that order.
const std::vector<tabDisplay>& tabList();

// The page function of tab index: one line "label : value" per statistic
// of the tab, in the font "black", the k-th with its baseline at
// (xOff + 400, yOff + 90 + 20k), then the closing lines. A statistic never
// counted shows 0; a timed one ever switched on shows its total as a
// duration. An index outside the tabs gives a page of the closing lines
// only.
PageFunction getStatText(int index, double xOff, double yOff);

// The three lines in the font "largeBlack" that every page ends with: the
// thanks, and where to read more about the game.
std::vector<std::shared_ptr<zarn::render::Renderable>> tabTableau();

}  // namespace scenes
