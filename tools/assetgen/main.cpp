// assetgen: draws, synthesizes and writes every file of the game's asset tree
// (the manifest says which), plus review pages: every picture at 4x, two
// rooms built from the wall sheets, close-ups of the latest redrawn pictures
// at 1x and 4x, and a waveform of every sound.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "assetgen/art.h"
#include "assetgen/contact_sheet.h"
#include "assetgen/draw.h"
#include "assetgen/file_write.h"
#include "assetgen/manifest.h"
#include "assetgen/picture_report.h"
#include "assetgen/png_write.h"
#include "assetgen/songs.h"
#include "assetgen/sound_report.h"
#include "assetgen/sounds.h"
#include "assetgen/tile_preview.h"
#include "assetgen/wav_write.h"
#include "assetgen/waveform.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Printed only after a parse error, below the error itself.
constexpr const char* kUsage =
    "usage: assetgen --root DIR --font FILE [--font-notice FILE --notice-dir DIR]\n"
    "                [--review DIR] [--stamp FILE]\n"
    "Writes DIR/assets/... (the folder is replaced), the font's licence into the\n"
    "notice folder, review pages into the review folder, then the stamp.";

// An empty path means its flag was not given; `Run` checks for emptiness to skip the optional
// steps.
struct Options {
    fs::path root, font, fontNotice, noticeDir, review, stamp;
};

// Each flag takes the following argument as its value, and a flag given twice keeps its last
// value. Bare arguments are rejected. Throws end up in `main`, which exits with 2.
Options Parse(int argc, char** argv) {
    Options o;
    const std::map<std::string, fs::path*> flags = {
        {"--root", &o.root},           {"--font", &o.font},     {"--font-notice", &o.fontNotice},
        {"--notice-dir", &o.noticeDir}, {"--review", &o.review}, {"--stamp", &o.stamp}};
    for (int i = 1; i < argc; ++i) {
        const auto flag = flags.find(argv[i]);
        // `i + 1 == argc` means the flag is the last argument, so it has no value.
        if (flag == flags.end() || i + 1 == argc) throw std::runtime_error(std::string("bad argument ") + argv[i]);
        *flag->second = argv[++i];
    }
    if (o.root.empty() || o.font.empty()) throw std::runtime_error("--root and --font are required");
    return o;
}

// Writes the string's bytes exactly as given; no newline is added.
void WriteText(const fs::path& file, const std::string& text) {
    WriteBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Parts of pictures to look at closely, at 1x (as the game shows them on
// a 640 x 480 screen) and at 8x (every pixel).
struct Closeup {
    // A label that is empty gives the part no caption, so it reads as part of the labelled group
    // before it. `x`, `y`, `w`, `h` are the crop in pixels of the image at `path`.
    std::string_view label, path;
    int x, y, w, h;
};
// Every path here must name an image from the manifest, since `WriteCloseups` looks each one up
// without checking that it was found.
constexpr Closeup kCloseups[] = {
    {"player stand and walk", "16x32/player_sheet.png", 0, 0, 64, 64},
    {"player pistol and rifle", "16x32/player_sheet.png", 0, 224, 64, 64},
    {"guard walk", "16x32/goon_sheet.png", 0, 32, 96, 32},
    {"guard rifle", "16x32/goon_sheet.png", 0, 96, 96, 32},
    {"grenades in flight", "8x8/empparticle.png", 0, 0, 8, 8},
    {"", "8x8/flashparticle.png", 0, 0, 8, 8},
    {"", "8x8/incendiaryparticle.png", 0, 0, 8, 8},
    {"", "8x8/smokeparticle.png", 0, 0, 8, 8},
    {"floor robot slide", "16x32/droid_2_sheet.png", 0, 16, 48, 16},
    {"loading spinner", "32x32/loading.png", 0, 0, 256, 32},
    {"level icons", "16x16/levelicon.png", 0, 0, 64, 48},
    {"forest wall", "tiles/forestwall.png", 0, 0, 64, 64},
    {"forest floor", "tiles/foresttiles.png", 0, 0, 32, 32},
    {"facility floor", "tiles/floor_tiles.png", 0, 0, 32, 32},
};

// The pictures most recently redrawn, at 1x and 4x, so a change can be
// judged at the size the game shows it and pixel by pixel.
constexpr Closeup kChanged[] = {
    {"weapons in hand, throws", "16x32/player_sheet.png", 0, 64, 64, 32},
    {"", "16x32/player_sheet.png", 0, 128, 48, 32},
    {"", "16x32/player_sheet.png", 0, 224, 48, 32},
    {"", "16x32/goon_sheet.png", 0, 64, 48, 32},
    {"", "32x16/player_crawl.png", 0, 48, 32, 32},
    {"floors", "tiles/floor_tiles.png", 0, 0, 32, 32},
    {"", "tiles/foresttiles.png", 0, 0, 32, 32},
    {"floor robot, orb", "16x32/droid_2_sheet.png", 0, 0, 48, 32},
    {"", "16x32/droid_3_sheet.png", 0, 0, 48, 32},
    {"pickups, crates", "16x16/normal_pickup.png", 0, 0, 16, 16},
    {"", "16x16/sleep_pickup.png", 0, 0, 16, 16},
    {"", "16x16/fire_pickup.png", 0, 0, 16, 16},
    {"", "16x16/electric_pickup.png", 0, 0, 16, 16},
    {"", "16x16/health_pickup.png", 0, 0, 16, 16},
    {"", "16x16/stock_pickup.png", 0, 0, 16, 16},
    {"", "16x16/barrel_pickup.png", 0, 0, 16, 16},
    {"", "16x16/crate.png", 0, 0, 16, 16},
    {"", "16x16/crate2.png", 0, 0, 16, 16},
    {"forest walls", "tiles/forestwall.png", 0, 0, 64, 64},
    {"", "tiles/crawl_forest_wall tiles.png", 0, 0, 32, 32},
    {"spinner", "32x32/loading.png", 0, 0, 256, 32},
    {"badges, upgrades", "64x64/sleep_ui.png", 0, 0, 64, 64},
    {"", "64x64/laser_ui.png", 0, 0, 64, 64},
    {"", "32x32/stock_ui.png", 0, 0, 32, 32},
    {"", "32x32/barrell_ui.png", 0, 0, 32, 32},
    {"level icons", "16x16/levelicon.png", 0, 0, 64, 48},
    {"terminal, lock", "32x32/boss_terminal.png", 0, 0, 32, 32},
    {"", "8x8/door_lock.png", 0, 0, 8, 8},
};

// The level icons as the level terminals show them: on the dark red screen
// of a terminal nobody stands at, and on the blue one of the chosen level.
Canvas IconsOnScreens(const Canvas& icons) {
    // The output is two icon widths plus a 4-pixel gap. For the 64 × 48 level-icon sheet it is 132
    // × 48, and the second copy starts at x 68.
    Canvas out(icons.Width() * 2 + 4, icons.Height());
    Fill(out, 0, 0, icons.Width(), icons.Height(), Rgb(136, 20, 0));
    Fill(out, icons.Width() + 4, 0, icons.Width(), icons.Height(), Rgb(20, 0, 136));
    // The backgrounds are filled first, so the icons are pasted over the screen colours.
    out.Paste(icons, 0, 0);
    out.Paste(icons, icons.Width() + 4, 0);
    return out;
}

// For each scale, all the close-ups come first, then the icons on both screens. With scales {1,
// 8}, every 1x part comes before any 8x part. The sheets are numbered from 1 (`closeup_1.png`,
// `closeup_2.png`, …).
void WriteCloseups(const fs::path& review, const std::map<std::string, Canvas, std::less<>>& made,
                   std::span<const Closeup> closeups, std::initializer_list<int> scales, const std::string& name) {
    std::vector<Labelled> parts;
    for (const int scale : scales) {
        for (const Closeup& c : closeups) {
            const Canvas part = made.find(c.path)->second.Crop(c.x, c.y, c.w, c.h);
            // Labels get the scale added, as in "guard walk 8x"; an empty label stays empty.
            const std::string label = c.label.empty() ? "" : std::string(c.label) + " " + std::to_string(scale) + "x";
            parts.push_back({label, part, c.w, c.h, scale});
        }
        parts.push_back({"icons on both screens " + std::to_string(scale) + "x",
                         IconsOnScreens(made.find("16x16/levelicon.png")->second), 0, 0, scale});
    }
    const std::vector<Canvas> sheets = ContactSheets(parts);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        WritePng(review / (name + "_" + std::to_string(i + 1) + ".png"), sheets[i], false, true);
    }
}

// Pairs each manifest entry with the painting of the same path. It throws on two paintings for one
// path, an entry with no painting, a picture of the wrong size, or a painting no entry uses.
void WriteImages(const fs::path& images, const fs::path& review) {
    std::map<std::string, Painting> byPath;
    for (Painting& p : AllPaintings()) {
        // `emplace` leaves the map as it was and returns false when the path is already there.
        if (!byPath.emplace(std::string(p.path), p).second) {
            throw std::runtime_error("two paintings for " + std::string(p.path));
        }
    }
    std::vector<Labelled> pages;
    std::map<std::string, Canvas, std::less<>> made;
    for (const ImageEntry& entry : Images()) {
        const auto found = byPath.find(std::string(entry.path));
        if (found == byPath.end()) throw std::runtime_error("no painting for " + std::string(entry.path));
        // Each painting is painted once; the same canvas is written, shown on the sheets and kept
        // in `made`.
        const Canvas picture = found->second.paint();
        if (picture.Width() != entry.width || picture.Height() != entry.height) {
            throw std::runtime_error("painting of " + std::string(entry.path) + " has the wrong size");
        }
        const fs::path file = images / fs::path(std::string(entry.path));
        fs::create_directories(file.parent_path());
        WritePng(file, picture, entry.rgb);
        const std::string folder = fs::path(std::string(entry.path)).parent_path().string();
        // The frame size comes from the image's folder.
        const FrameSize frame = FolderFrame(folder);
        pages.push_back({std::string(entry.path), picture, frame.width, frame.height});
        // With `std::less<>`, the later lookups can find a picture by `string_view` without
        // building a string.
        made.emplace(std::string(entry.path), picture);
        // Removing each painting that is used leaves only the unused ones for the check below.
        byPath.erase(found);
    }
    // Only the first unused painting is named.
    if (!byPath.empty()) throw std::runtime_error("painting of no listed image: " + byPath.begin()->first);
    // The asset files are already written; review pages follow only when a review folder was
    // given.
    if (review.empty()) return;
    fs::create_directories(review);
    for (auto& [label, preview] : TilePreviews([&](std::string_view path) { return made.find(path)->second; })) {
        pages.push_back({label, std::move(preview), 16, 16});
    }
    const std::vector<Canvas> sheets = ContactSheets(pages);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        WritePng(review / ("contact_sheet_" + std::to_string(i + 1) + ".png"), sheets[i], false, true);
    }
    WriteCloseups(review, made, kCloseups, {1, 8}, "closeup");
    WriteCloseups(review, made, kChanged, {1, 4}, "changed");
    WriteText(review / "picture_measures.txt",
              PictureReport([&](std::string_view path) -> const Canvas& { return made.find(path)->second; }));
}

// Each sound is made once: its samples are written as a WAV and kept in `made` for the sound
// report.
void WriteAudio(const fs::path& audio, const fs::path& review) {
    fs::create_directories(audio / "music");
    std::vector<Labelled> waves;
    std::vector<MadeSound> made;
    for (const SoundEntry& entry : Sounds()) {
        // `samples` refers into `made` and is used only within this pass, since a later
        // `emplace_back` may move the elements.
        const std::vector<std::int16_t>& samples = made.emplace_back(MadeSound{&entry, MakeSound(entry)}).samples;
        WriteBytes(audio / std::string(entry.name), WavBytes(samples, entry.channels, kSampleRate));
        const double seconds = static_cast<double>(samples.size() / 2) / kSampleRate;
        // `substr(0, 5)` trims `std::to_string`'s six decimals: 0.75 becomes "0.750000" and then
        // "0.750".
        waves.push_back({std::string(entry.name) + " " + std::to_string(seconds).substr(0, 5) + "s",
                         Waveform(samples, 600, 64), 0, 0, 1});
    }
    if (!review.empty()) {
        WriteText(review / "sound_measures.txt", SoundReport(made));
        const std::vector<Canvas> sheets = ContactSheets(waves);
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            WritePng(review / ("sounds_" + std::to_string(i + 1) + ".png"), sheets[i], false, true);
        }
    }
    // Songs and the work library are written as text, after the sounds, whether or not review
    // pages are made.
    for (const SongEntry& entry : Songs()) WriteText(audio / "music" / std::string(entry.name), SongText(entry));
    WriteText(audio / std::string(kWorkLibrary), WorkLibraryText());
}

// The steps run in order: clear, alias file, images, audio, font, notice, stamp. Any exception
// leaves `Run` at once and reaches `main`, so the stamp is written only when every earlier step
// succeeded.
void Run(const Options& o) {
    const fs::path assets = o.root / "assets";
    // Replaced whole, so a file dropped from the manifest leaves the bundle.
    fs::remove_all(assets);
    // The review folder is cleared too, so no page from an earlier run is left in it.
    if (!o.review.empty()) fs::remove_all(o.review);
    fs::create_directories(assets / "images");
    WriteText(assets / "images" / "alias.json", std::string(kAliasJson));
    WriteImages(assets / "images", o.review);
    WriteAudio(assets / "audio", o.review);
    const fs::path font = assets / fs::path(std::string(kFontPath));
    fs::create_directories(font.parent_path());
    fs::copy_file(o.font, font, fs::copy_options::overwrite_existing);
    // The licence goes beside the bundle's tree, not in it: the font folder
    // holds the font alone.
    if (!o.fontNotice.empty() && !o.noticeDir.empty()) {
        const fs::path notice = o.noticeDir / (std::string(kFontPath) + ".copyright");
        fs::create_directories(notice.parent_path());
        fs::copy_file(o.fontNotice, notice, fs::copy_options::overwrite_existing);
    }
    // The stamp is an empty file.
    if (!o.stamp.empty()) WriteText(o.stamp, "");
}

}  // namespace
}  // namespace assetgen

// Exits with 2 on bad arguments (with the usage), with 1 when any step of the run throws, and with
// 0 on success.
int main(int argc, char** argv) {
    // Declared outside the first `try` so the options stay in scope for the second.
    assetgen::Options options;
    try {
        options = assetgen::Parse(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "assetgen: %s\n%s\n", error.what(), assetgen::kUsage);
        return 2;
    }
    try {
        assetgen::Run(options);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "assetgen: %s\n", error.what());
        return 1;
    }
}
