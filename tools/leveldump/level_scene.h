#pragma once

// A headless stand-in for the level scene, for programs that generate
// levels outside the game (the level dump, the generation benchmark).
namespace leveldump {

// What the level scene has in place when it generates: the bundle's files
// and pictures, the tiles, the firearms and the game's sound font, a
// mailbox for terminals and encoders, and the game's draw stack (floor
// list, overlay list, world heap, HUD heap). The log goes to standard
// error. False, with a message, when the pictures cannot be loaded.
bool PrepareLevelScene();

}  // namespace leveldump
