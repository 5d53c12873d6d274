#pragma once

#include <any>
#include <string>

#include "effects/destructible.h"
#include "structure/doodad_tables.h"
#include "zarn/event/cid.h"
#include "zarn/rng/rng.h"

// What the doodad tiles of a finished level become: crates, the distiller's
// base, terminals, the terminal-count screen, pickups and keycard encoders.
// Each maker returns the function that level assembly calls with a cell.
namespace structure {

// A breakable, pushable prop at the cell's pixel position.
SpawnFn SpawnDestructible(std::string image, double mass, double friction, effects::DestroyFn fn, int hits);
// A terminal or encoder-like prop of tile id's picture (climate 0), w x h at
// the cell with its picture offset, answering "onHit" with fn; announced
// to the game's scenes as a DoodadInfo.
SpawnFn SpawnSpecialDoodad(int id, zarn::event::Bindable fn, double offx, double offy, double w, double h);
// Keycard encoder id: a 16 x 16 special doodad one row below the cell,
// announced like a terminal.
SpawnFn SpawnEncoder(int id, zarn::event::Bindable fn);
// A pickup of the image and bonus code, without shine.
SpawnFn SpawnPickup(std::string image, int bonus);
// An ammunition refill of a kind drawn from the spawn's source, without
// shine.
SpawnFn SpawnAmmoPickup();
// The screen that shows how many terminals are left, live.
SpawnFn SpawnScreen();

// The distiller's base: a 32 x 16 box at the cell that blocks movement
// (LabelSolid). The distiller is a solid doodad whose footprint is this
// bottom row, so its base stops walkers as its path weights say.
void TwoWidthSolidDoodad(int x, int y);

// Crates break into splinters and count "CrateDestroyed".
void CrateExplode(double x, double y);

// A terminal's "onHit": "TerminalDown" to everyone when the terminal shows
// "active". Returns 0.
int TerminalHit(zarn::event::CID caller, const std::any& payload);

// Encoder i's "onHit": "PlayerKeycardSet" with i to everyone on any hit.
zarn::event::Bindable EncoderFunc(int i);

}  // namespace structure
