#pragma once

#include <any>
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "zarn/collision/phase.h"
#include "zarn/collision/space.h"
#include "zarn/entities/point.h"
#include "zarn/event/entity.h"
#include "zarn/render/compound.h"
#include "zarn/render/font.h"
#include "zarn/render/scrollbox.h"
#include "zarn/render/sprite.h"

// The console beside each truck of the level-select hub: its small screen
// runs a ticker with the offered level's name and four icons (size, airdrop
// reward, enemy count, enemy mix). Dark red and still until the player
// steps in front of it, then blue and scrolling; red and still again when
// the player leaves. It only shows: choosing is the truck's business.
//
//   InitLevelTerms();                      // once, after the images loaded
//   auto t = NewLevelTerminal(96, 208);
//   t->SetData(class_::Font("select"), 4, 12, 6, {0.5, 0.2, 0.2, 0.1}, "Ashgate");
namespace characters {

// Icon lists by column of "16x16\levelicon.png": size, goodies, enemy count,
// enemy mix; cell j of a list is row j of the sheet.
using LevelIcons = std::array<std::vector<std::shared_ptr<zarn::render::Sprite>>, 4>;

// Loads the icon lists from the loaded sheet; later terminals copy from
// them. A sheet that was never cut leaves the lists empty (logged).
void InitLevelTerms();
// The lists as InitLevelTerms left them; empty before.
std::shared_ptr<const LevelIcons> LevelIconRs();

// The icon picked for a value: cell 0, 1 or 2 of its list.
int SizeCell(int size);
int GoodiesCell(int goodies);
int EnemyCountCell(int count);
// Cell 0 when guards strictly outnumber each other kind, else 1.
int EnemyFreqCell(const std::vector<double>& freq);

class LevelTerminal : public zarn::event::Entity, public zarn::collision::Phase {
public:
    zarn::event::CID Init() override;

    // Fills the ticker once: the name in font f from the ticker's left
    // edge, then the size, goodies, enemy-count and mix icons, 16 pixels
    // apart from 8 pixels after the name; the row repeats every name width
    // plus 80 pixels.
    void SetData(const std::shared_ptr<zarn::render::Font>& f, int size, int airdrop, int enemyCount,
                 const std::vector<double>& enemyFreq, const std::string& name);

    // Whether the player stands in front (blue screen, running ticker).
    bool Active() const;

    zarn::entities::Point Pos;
    zarn::event::CID CID;
    // [0] the console, [1] the screen's two colours, [2] the ticker.
    std::shared_ptr<zarn::render::Sprite> console;
    std::shared_ptr<zarn::render::Compound> screen;
    std::shared_ptr<zarn::render::ScrollBox> ticker;
    zarn::collision::Space TriggerSpace;

private:
    friend int levelTerminalStartCollision(zarn::event::CID id, const std::any& payload);
    friend int levelTerminalStopCollision(zarn::event::CID id, const std::any& payload);
    void SetActive(bool active);

    std::atomic<bool> active_{false};
};

// A terminal with its top-left corner at (x, y): drawn on the world heap,
// its console solid in the collision tree and the 128 x 48 area from its
// middle down tracked for the player's body. None (logged) when a picture
// could not be made.
std::shared_ptr<LevelTerminal> NewLevelTerminal(double x, double y);

// The player's body entering and leaving the trigger area; any other label
// changes nothing. Both return 0.
int levelTerminalStartCollision(zarn::event::CID id, const std::any& payload);
int levelTerminalStopCollision(zarn::event::CID id, const std::any& payload);

}  // namespace characters
