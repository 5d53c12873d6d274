/*
 * Finishes the exit room once its position is known, and records which keycard encoders the
 * level's locks need. Both functions share one EncodersNeeded map keyed by lock + 7. The exit
 * always writes 2, while a room writes 1 only into an absent or zero entry. So whichever of the
 * two runs first, a keycard needed by both ends up marked 2.
 */
#include "structure/level_exit.h"

#include "class/labels.h"
#include "structure/grid.h"
#include "tile/size.h"
#include "ui/draw.h"
#include "zarn/collision/tree.h"
#include "zarn/render/images.h"
#include "zarn/render/shape_mods.h"

namespace structure {

namespace {

// Depth of the door sprites: their foot, 80 pixels below their top, over
// whatever stands there.
constexpr int kDoorFoot = 80;
// Added to the door's foot to give its draw depth.
constexpr int kDoorDepth = 48;

}  // namespace

void placeExitRoom(Room& r, int rx, int ry, EncodersNeeded& encoders, zarn::rng::Source& source) {
    const int w = width(r.Tiles[0]);
    const int h = height(r.Tiles[0]);
    // h / 2 is integer division. For example, h 9 gives 4 rows, so the box is 4/3 of a tile tall,
    // starting at the room's top.
    const double top = tile::TileHeightf64 * (h / 2) / 3.0;
    if (w > 0 && top > 0) {
        zarn::collision::Add(zarn::collision::NewLabeledSpace(tile::TileWidthf64 * rx, tile::TileHeightf64 * ry,
                                                              tile::TileWidthf64 * w, top, class_::LabelLevelEnd));
    }
    const auto sheet = zarn::render::GetSheet(ExitDoorSheet);
    std::shared_ptr<zarn::render::Sprite> last;
    if (sheet.size() >= 2 && !sheet[0].empty() && !sheet[1].empty()) {
        // Two-cell doors are placed every second column, from the room's second column up to
        // before its last. For example, w 11 gives doors at offsets 1, 3, 5, 7 and 9, and the one
        // at 5 (w / 2) uses frame 0.
        for (int i = rx + 1; i < rx + w - 1; i += 2) {
            const bool middle = i == rx + w / 2 - 1 || i == rx + w / 2;
            last = sheet[middle ? 0 : 1][0]->CopySprite();
            last->SetPos(tile::TileWidthf64 * i, tile::TileHeightf64 * (ry - 2));
            ui::Draw(last, static_cast<int>(last->GetY() + kDoorFoot) + kDoorDepth);
        }
    }
    // With an odd w the last door also covers the room's last column, so it alone is trimmed.
    if (last && w % 2 != 0) last->Modify({zarn::render::CutRel(0.5, 1.0)});
    // Lock is keycard 1 to 4, so its encoder index is 8 to 11.
    r.Lock = 1 + static_cast<int>(source.Intn(4));
    encoders[r.Lock + 7] = EncoderForExit;
}

void noteRoomLock(const Room& r, int playerKeycard, EncodersNeeded& encoders) {
    // Unlocked rooms, and locks the player's own keycard opens, need no encoder.
    if (r.Lock <= 0 || r.Lock == playerKeycard) return;
    const auto it = encoders.find(r.Lock + 7);
    if (it == encoders.end() || it->second == 0) encoders[r.Lock + 7] = EncoderForRoom;
}

}  // namespace structure
