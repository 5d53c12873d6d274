#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "zarn/zarnerr/zarnerr.h"

// The engine's one configuration: read from "zarn.config" into tmpConf by
// LoadConf before the engine starts, merged over the defaults in conf by
// loadDefaultConf when it starts. Both records are written only before the
// engine's tasks run, so tasks read them without a lock.
//
//   if (auto st = zarn::LoadConf("zarn.config"); !st) { /* fatal */ }
//   ...                                  // Init: log file, then
//   zarn::loadDefaultConf();              // conf now holds the merged values
namespace zarn {

struct Assets {
    std::string AssetPath;
    std::string AudioPath;
    std::string ImagePath;
    std::string FontPath;
};

struct Debug {
    std::string Filter;
    std::string Level;

    // "Debug:\n{Level: ERROR\nFilter:\n}", the level and filter in printable
    // form (printutil::Printable): for debugging only.
    std::string String() const;
};

struct Screen {
    int Height = 0;
    int Width = 0;
};

// The default text font (the configuration's "font" section).
struct Font {
    std::string Hinting;
    double Size = 0;
    double DPI = 0;
    std::string File;
    std::string Color;
};

// Value-initialised, every text is empty and every number 0: the record a
// file is decoded into. DefaultConf gives the built-in defaults.
struct zarnConfig {
    zarn::Assets Assets;
    zarn::Debug Debug;
    zarn::Screen Screen;
    zarn::Font Font;
    int FrameRate = 0;
    int DrawFrameRate = 0;
    bool ShowFPS = false;
    std::string Language;
    std::string Title;

    // "Config:\n{" + Debug.String() + "\n}".
    std::string String() const;
};

std::ostream& operator<<(std::ostream& os, const Debug& debug);
std::ostream& operator<<(std::ostream& os, const zarnConfig& config);

// Frame rates outside this range are refused at the merge; a ticker needs a
// positive period and a rate above it only burns the processor.
inline constexpr int kMinFrameRate = 1;
inline constexpr int kMaxFrameRate = 1000;

// Screen sides above this, and screens of more pixels than the second, are
// refused at the merge. The engine keeps several buffers of the screen's
// size (its frame, the window's texture, the renderer's copy), some 16 bytes
// a pixel in all: a 16384 x 16384 screen would take over 4 GB. The cap
// keeps them near 1 GB, beyond any display made.
inline constexpr int kMaxScreenSide = 16384;
inline constexpr std::int64_t kMaxScreenPixels = std::int64_t{8192} * 8192;

zarnConfig DefaultConf();

// The effective configuration, holding DefaultConf() from program start.
extern zarnConfig conf;
// The record last read by LoadConf.
extern zarnConfig tmpConf;

// Reads the file named relative to the working directory into tmpConf.
// Errors: the working directory cannot be read, the file cannot be read
// (tmpConf is then all empty), or it does not decode (tmpConf keeps what
// decoded before the fault). What they and the log quote of the path or
// the file is in printable form.
Status LoadConf(const std::string& fileName);

// Merges tmpConf over conf: a non-empty text or non-zero number replaces the
// default, showFPS is always copied. A frame rate outside 1..1000, a screen
// side outside 1..kMaxScreenSide or a screen of more than kMaxScreenPixels
// is refused with an ERROR, which the default level shows, and the default
// kept.
void loadDefaultConf();

}  // namespace zarn
