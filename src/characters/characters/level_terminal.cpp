/*
 * Builds the level-select console and fills its ticker. InitLevelTerms copies the icon sheet into
 * a shared slot. SetData then copies single cells from that slot, so no two terminals share or
 * move a stored sprite. NewLevelTerminal draws the console, a two-colour screen and a paused
 * ticker, adds a solid box and a tracked trigger area, and binds collision handlers that flip
 * SetActive for the player's body only.
 */
#include "characters/level_terminal.h"

#include <cstddef>
#include <utility>

#include "class/labels.h"
#include "ui/draw.h"
#include "zarn/collision/label.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/payload.h"
#include "zarn/render/boxes.h"
#include "zarn/render/images.h"
#include "zarn/render/text.h"
#include "zarn/shared_slot.h"

namespace characters {

namespace {

constexpr int Width = 128;
constexpr int Height = 32;
// The screen and the ticker sit at (x + 20, y + 1) and cover 87 x 12 pixels.
constexpr int ScreenX = 20;
constexpr int ScreenY = 1;
constexpr int ScreenW = 87;
constexpr int ScreenH = 12;
// One pixel to the left every 50 ms.
constexpr int TickerRate = -50;

// The slot starts as four empty lists, so an Icon call made before InitLevelTerms takes its logged
// fallback instead of reading a cell that is not there.
zarn::SharedSlot<const LevelIcons> icons{std::make_shared<const LevelIcons>()};

// A fresh copy of a cell, so every terminal moves its own icons; an empty
// sprite where the sheet lacks the cell.
std::shared_ptr<zarn::render::Sprite> Icon(std::size_t list, int cell) {
    const auto lists = icons.Load();
    const auto& column = (*lists)[list];
    if (cell < 0 || static_cast<std::size_t>(cell) >= column.size()) {
        zarn::dlog::Error("No level icon", list, cell, ": InitLevelTerms has not loaded it");
        return zarn::render::NewColorBox(1, 1, {0, 0, 0, 0});
    }
    return column[static_cast<std::size_t>(cell)]->CopySprite();
}

// Cells 0, 1 and 2 for values below low, below high, and the rest.
int Band(int value, int low, int high) { return value < low ? 0 : value < high ? 1 : 2; }

std::shared_ptr<zarn::render::Sprite> seticonPos(std::shared_ptr<zarn::render::Sprite> r, double x, double y) {
    r->SetPos(x, y);
    return r;
}

}  // namespace

void InitLevelTerms() {
    const auto sheet = zarn::render::GetSheet("16x16\\levelicon.png");
    // The row count comes from column 0. A shorter later column stops at its own size, and columns
    // past the fourth are skipped.
    const std::size_t rows = sheet.empty() ? 0 : sheet[0].size();
    zarn::dlog::Info("Level icons:", sheet.size(), "columns,", rows, "rows");
    LevelIcons lists;
    for (std::size_t c = 0; c < lists.size() && c < sheet.size(); ++c) {
        for (std::size_t r = 0; r < rows && r < sheet[c].size(); ++r) lists[c].push_back(sheet[c][r]->CopySprite());
    }
    // The whole array is swapped in at once, and icons already copied into tickers are left as
    // they are.
    icons.Store(std::make_shared<const LevelIcons>(std::move(lists)));
}

std::shared_ptr<const LevelIcons> LevelIconRs() { return icons.Load(); }

// Sizes 0 to 4 pick cell 0, 5 to 9 pick cell 1, and 10 or more pick cell 2. GoodiesCell moves the
// bounds to 10 and 20.
int SizeCell(int size) { return Band(size, 5, 10); }
int GoodiesCell(int goodies) { return Band(goodies, 10, 20); }
int EnemyCountCell(int count) { return Band(count, 5, 10); }

int EnemyFreqCell(const std::vector<double>& freq) {
    if (freq.empty()) return 1;
    for (std::size_t i = 1; i < freq.size(); ++i) {
        // {0.5, 0.2, 0.2, 0.1} gives 0. {0.3, 0.3} gives 1, because a tie is not strictly more. A
        // single entry gives 0 because the loop never runs, and the negated test sends NaN to 1.
        if (!(freq[0] > freq[i])) return 1;
    }
    return 0;
}

zarn::event::CID LevelTerminal::Init() { return CID = Register(); }

bool LevelTerminal::Active() const { return active_.load(); }

void LevelTerminal::SetActive(bool active) {
    active_.store(active);
    (void)screen->Set(active ? "active" : "inactive");
    if (active) ticker->Unpause();
    else ticker->Pause();
}

void LevelTerminal::SetData(const std::shared_ptr<zarn::render::Font>& f, int size, int airdrop, int enemyCount,
                            const std::vector<double>& enemyFreq, const std::string& name) {
    if (!f) {
        zarn::dlog::Error("A level terminal was given no font for", name);
        return;
    }
    // Adding 32 before the shift divides by 64 and rounds to nearest, so a measure of 1000 gives w
    // = 16.
    const double w = static_cast<double>((f->MeasureString(name) + 32) >> 6);
    auto text = f->NewStrText(name, 0, 10);
    // Stored at the negation of where they show: 8 pixels after the name,
    // 16 apart, tops 2 pixels above the ticker's edge.
    auto sizeIcon = seticonPos(Icon(0, SizeCell(size)), -(8 + w), 2);
    auto goodiesIcon = seticonPos(Icon(1, GoodiesCell(airdrop)), -(24 + w), 2);
    auto countIcon = seticonPos(Icon(2, EnemyCountCell(enemyCount)), -(40 + w), 2);
    auto mixIcon = seticonPos(Icon(3, EnemyFreqCell(enemyFreq)), -(56 + w), 2);
    // Against the scrolling direction, so never refused.
    (void)ticker->SetReappearPos(w + 80, 10);
    ticker->AddRenderable({text, sizeIcon, goodiesIcon, countIcon, mixIcon});
}

std::shared_ptr<LevelTerminal> NewLevelTerminal(double x, double y) {
    auto inactive = zarn::render::NewColorBox(ScreenW, ScreenH, {136, 20, 0, 250});
    auto active = zarn::render::NewColorBox(ScreenW, ScreenH, {20, 0, 136, 250});
    auto screen = zarn::render::NewCompound(x + ScreenX, y + ScreenY, {{"inactive", inactive}, {"active", active}},
                                            "inactive");
    auto ticker = zarn::render::NewScrollBox({}, TickerRate, 0, ScreenW, ScreenH);
    // Both renderables are checked before Init, so a failure registers no entity and adds no
    // collision space.
    if (!screen || !ticker) {
        zarn::dlog::Error("A level terminal could not be made:",
                          (!screen ? screen.error() : ticker.error()).Message());
        return nullptr;
    }

    auto t = std::make_shared<LevelTerminal>();
    t->Init();
    t->Pos = zarn::entities::Point(zarn::physics::NewVector(x, y));
    t->console = zarn::render::LoadSprite("128x32\\level_terminal.png");
    t->console->SetPos(x, y);
    t->screen = *screen;
    // For y = 208 the layers are 256 for the console, 252 for the ticker and 240 for the screen.
    ui::Draw(t->console, static_cast<int>(y + 16) + 32);
    ui::Draw(t->screen, static_cast<int>(y) + 32);

    t->ticker = *ticker;
    (void)t->ticker->SetReappearPos(190, 10);
    t->ticker->SetPos(x + ScreenX, y + ScreenY);
    t->ticker->Pause();
    ui::Draw(t->ticker, static_cast<int>(y + 12) + 32);

    zarn::collision::Add(zarn::collision::NewFullSpace(x, y, Width, Height, class_::LabelSolid, t->CID));
    // The trigger runs from y + 16 for 48 pixels, so it covers the console's lower half and 32
    // pixels in front of it.
    t->TriggerSpace = zarn::collision::NewFullSpace(x, y + 16, Width, 48, class_::LabelTerminalTrigger, t->CID);
    zarn::collision::Add(t->TriggerSpace);
    // The terminal carries the phase record, so tracking cannot refuse it.
    (void)zarn::collision::PhaseCollision(t->TriggerSpace);

    t->CID.Bind(levelTerminalStartCollision, "CollisionStart");
    t->CID.Bind(levelTerminalStopCollision, "CollisionStop");
    return t;
}

namespace {

// The payload is the player's body label, and the terminal is the caller.
std::shared_ptr<LevelTerminal> ForPlayer(zarn::event::CID id, const std::any& payload) {
    const auto* label = zarn::event::Payload<zarn::collision::Label>(payload);
    if (!label || *label != class_::LabelPlayer) return nullptr;
    return id.E<LevelTerminal>();
}

}  // namespace

int levelTerminalStartCollision(zarn::event::CID id, const std::any& payload) {
    // Both handlers keep their binding, so every later visit toggles the screen again.
    if (auto t = ForPlayer(id, payload)) t->SetActive(true);
    return zarn::event::KeepBinding;
}

int levelTerminalStopCollision(zarn::event::CID id, const std::any& payload) {
    if (auto t = ForPlayer(id, payload)) t->SetActive(false);
    return zarn::event::KeepBinding;
}

}  // namespace characters
