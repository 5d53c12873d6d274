#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What the game relies on in each file of its asset tree: paths, pixel sizes,
// frame grids, sound formats and lengths. The generator makes exactly these
// files and the bundle's tests check the embedded copies against this table.
namespace assetgen {

// An image below "assets/images/". `width` and `height` are in pixels; frames
// come from the folder name (or "alias.json" for "tiles"; "raw" is whole).
struct ImageEntry {
    std::string_view path;  // "16x32/goon_sheet.png"
    int width;
    int height;
    bool rgb;               // 8-bit RGB without alpha instead of RGBA
};

// A sound below "assets/audio/": canonical 44-byte header, 16-bit PCM, 44100 Hz.
struct SoundEntry {
    std::string_view name;  // "Footstep_1.wav"
    int channels;
    std::uint32_t dataBytes;
};

// A tracker song below "assets/audio/music/", one line of integers.
struct SongEntry {
    std::string_view name;  // "alert back.ceol"
    std::size_t bytes;
};

// The frames a mono sound is made with: the file carries each as a pair of
// samples, the last one alone when its count of samples is odd.
inline std::size_t MonoFrames(const SoundEntry& entry) { return (entry.dataBytes / 2 + 1) / 2; }

std::span<const ImageEntry> Images();
std::span<const SoundEntry> Sounds();
std::span<const SongEntry> Songs();

// Frame size that the image loader takes from a folder directly below
// "assets/images": {0, 0} for "raw" (whole images).
struct FrameSize {
    int width;
    int height;
};
FrameSize FolderFrame(std::string_view folder);

inline constexpr std::string_view kAliasJson = "{\r\n\t\"tiles\":\"16\"\r\n}";
inline constexpr std::string_view kWorkLibrary = "sfx_work.bfxrlibrary";
inline constexpr std::size_t kWorkLibraryBytes = 3345;
inline constexpr std::string_view kFontPath = "font/luxisr.ttf";
inline constexpr int kSampleRate = 44100;

}  // namespace assetgen
