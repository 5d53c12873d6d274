/*
 * Holds the fixed tables of every image, sound and song the generator makes, and works out the
 * frame size an image folder's name implies. The three tables sit in static constexpr arrays, and
 * Images, Sounds and Songs hand out read-only spans over them. FolderFrame turns a folder name
 * such as "16x32" into a width and height, using Number to parse each part strictly. No state
 * changes after startup, so calls may come in any order.
 */
#include "assetgen/manifest.h"

#include <array>
#include <charconv>

namespace assetgen {

namespace {

// Readable names for ImageEntry::rgb, so each row below reads as its pixel format: RGBA stores
// false and RGB stores true.
constexpr bool RGBA = false;
constexpr bool RGB = true;

// Each width and height here is a whole multiple of the frame size FolderFrame gives its folder.
// For example, "16x32/player_sheet.png" at 64 by 288 is a 4 by 9 grid, and "16x16/levelicon.png"
// at 64 by 48 is a 4 by 3 grid. "raw" entries are whole images with no grid.
constexpr std::array kImages = {
    ImageEntry{"128x16/health_bar.png", 128, 16, RGBA},
    ImageEntry{"128x32/level_terminal.png", 128, 32, RGBA},
    ImageEntry{"128x64/hellecopter_shadow.png", 128, 64, RGBA},
    ImageEntry{"128x64/hellecopter_wind.png", 128, 192, RGBA},

    ImageEntry{"16x16/sorvik_magazine.png", 16, 16, RGBA},
    ImageEntry{"16x16/sorvik_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/barrel_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/bind_magazine.png", 16, 16, RGBA},
    ImageEntry{"16x16/bind_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/blue_encoder.png", 16, 16, RGBA},
    ImageEntry{"16x16/crate.png", 16, 16, RGBA},
    ImageEntry{"16x16/crate2.png", 16, 16, RGBA},
    ImageEntry{"16x16/electric_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/extinguish_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/extinguisher_magazine.png", 16, 16, RGBA},
    ImageEntry{"16x16/fire_magazine.png", 16, 16, RGBA},
    ImageEntry{"16x16/fire_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/flag.png", 16, 16, RGBA},
    ImageEntry{"16x16/green_encoder.png", 16, 16, RGBA},
    ImageEntry{"16x16/health_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/laser_magazine.png", 16, 16, RGBA},
    ImageEntry{"16x16/laser_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/levelicon.png", 64, 48, RGBA},
    ImageEntry{"16x16/normal_magazine.png", 16, 16, RGBA},
    ImageEntry{"16x16/normal_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/oil_magazine.png", 16, 16, RGBA},
    ImageEntry{"16x16/oil_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/pierce_magazine.png", 16, 16, RGBA},
    ImageEntry{"16x16/pierce_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/purple_encoder.png", 16, 16, RGBA},
    ImageEntry{"16x16/scope_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/silencer_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/sleep_magazine.png", 16, 16, RGBA},
    ImageEntry{"16x16/sleep_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/smoke_magazine.png", 16, 16, RGBA},
    ImageEntry{"16x16/smoke_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/stock_pickup.png", 16, 16, RGBA},
    ImageEntry{"16x16/yellow_encoder.png", 16, 16, RGBA},

    ImageEntry{"16x32/droid_1.png", 16, 32, RGBA},
    ImageEntry{"16x32/droid_1_sheet.png", 48, 96, RGBA},
    ImageEntry{"16x32/droid_2.png", 16, 32, RGBA},
    ImageEntry{"16x32/droid_2_sheet.png", 48, 32, RGBA},
    ImageEntry{"16x32/droid_3.png", 16, 32, RGBA},
    ImageEntry{"16x32/droid_3_sheet.png", 48, 96, RGBA},
    ImageEntry{"16x32/goon_1.png", 16, 32, RGBA},
    ImageEntry{"16x32/goon_sheet.png", 96, 128, RGBA},
    ImageEntry{"16x32/player_sheet.png", 64, 288, RGBA},
    ImageEntry{"16x32/proto_run.png", 48, 32, RGBA},
    ImageEntry{"16x32/talldoor.png", 32, 32, RGBA},

    ImageEntry{"16x8/terminal_screen.png", 16, 16, RGBA},

    ImageEntry{"32x16/player_crawl.png", 32, 80, RGBA},
    ImageEntry{"32x16/test.png", 32, 16, RGB},

    ImageEntry{"32x32/barrell_ui.png", 32, 32, RGBA},
    ImageEntry{"32x32/boss_terminal.png", 32, 32, RGBA},
    ImageEntry{"32x32/emptythrowui.png", 32, 32, RGBA},
    ImageEntry{"32x32/empui.png", 32, 32, RGBA},
    ImageEntry{"32x32/flashui.png", 32, 32, RGBA},
    ImageEntry{"32x32/incendiaryui.png", 32, 32, RGBA},
    ImageEntry{"32x32/loading.png", 256, 32, RGBA},
    ImageEntry{"32x32/pistol_ui.png", 32, 32, RGBA},
    ImageEntry{"32x32/rifle_ui.png", 32, 32, RGBA},
    ImageEntry{"32x32/scope_ui.png", 32, 32, RGBA},
    ImageEntry{"32x32/shotgun_ui.png", 32, 32, RGBA},
    ImageEntry{"32x32/silencer_ui.png", 32, 32, RGBA},
    ImageEntry{"32x32/smokebombui.png", 32, 32, RGBA},
    ImageEntry{"32x32/sprayer_ui.png", 32, 32, RGBA},
    ImageEntry{"32x32/stock_ui.png", 32, 32, RGBA},
    ImageEntry{"32x32/upgrade_ui_background.png", 32, 32, RGBA},

    ImageEntry{"32x64/distiller.png", 32, 64, RGBA},
    ImageEntry{"32x64/enddoors.png", 64, 64, RGBA},

    ImageEntry{"64x32/boss_screen.png", 64, 32, RGBA},
    ImageEntry{"64x32/truck.png", 64, 32, RGBA},

    ImageEntry{"64x64/sorvik_throw_icon.png", 64, 64, RGBA},
    ImageEntry{"64x64/sorvik_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/ammo_background.png", 64, 64, RGBA},
    ImageEntry{"64x64/bind_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/blue_key.png", 64, 64, RGBA},
    ImageEntry{"64x64/electric_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/extinguish_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/fire_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/green_key.png", 64, 64, RGBA},
    ImageEntry{"64x64/laser_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/normal_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/oil_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/pierce_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/purple_key.png", 64, 64, RGBA},
    ImageEntry{"64x64/sleep_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/smoke_ui.png", 64, 64, RGBA},
    ImageEntry{"64x64/yellow_key.png", 64, 64, RGBA},

    ImageEntry{"8x16/floor_turret.png", 16, 16, RGBA},
    ImageEntry{"8x16/wall_sorvik.png", 8, 16, RGBA},

    ImageEntry{"8x8/door_lock.png", 8, 8, RGBA},
    ImageEntry{"8x8/empparticle.png", 8, 8, RGBA},
    ImageEntry{"8x8/flashparticle.png", 8, 8, RGBA},
    ImageEntry{"8x8/incendiaryparticle.png", 8, 8, RGBA},
    ImageEntry{"8x8/small_wall_turret.png", 16, 16, RGBA},
    ImageEntry{"8x8/smokeparticle.png", 8, 8, RGBA},

    ImageEntry{"raw/sorvik_logo.png", 256, 256, RGBA},
    ImageEntry{"raw/junk.png", 8, 8, RGBA},
    ImageEntry{"raw/wood_junk.png", 8, 2, RGB},
    ImageEntry{"raw/p_head.png", 8, 10, RGBA},
    ImageEntry{"raw/p_torso.png", 10, 16, RGBA},
    ImageEntry{"raw/p_shadow.png", 10, 5, RGBA},
    ImageEntry{"raw/p_Larmupper.png", 5, 8, RGBA},
    ImageEntry{"raw/p_Larmlower.png", 3, 9, RGBA},
    ImageEntry{"raw/p_Rarmupper.png", 4, 7, RGBA},
    ImageEntry{"raw/p_Rarmlower.png", 4, 8, RGBA},
    ImageEntry{"raw/p_Llegupper.png", 3, 5, RGBA},
    ImageEntry{"raw/p_Lleglower.png", 4, 7, RGBA},
    ImageEntry{"raw/p_Rlegupper.png", 3, 5, RGBA},
    ImageEntry{"raw/p_Rleglower.png", 4, 8, RGBA},

    ImageEntry{"tiles/crawl_forest_wall tiles.png", 32, 32, RGBA},
    ImageEntry{"tiles/crawl_wall_tiles.png", 32, 32, RGBA},
    ImageEntry{"tiles/crawlfloor.png", 16, 16, RGBA},
    ImageEntry{"tiles/door.png", 32, 16, RGBA},
    ImageEntry{"tiles/floor.png", 32, 32, RGBA},
    ImageEntry{"tiles/floor_tiles.png", 32, 32, RGBA},
    ImageEntry{"tiles/forestcrawl.png", 16, 16, RGBA},
    ImageEntry{"tiles/foresttiles.png", 32, 32, RGBA},
    ImageEntry{"tiles/forestwall.png", 64, 64, RGBA},
    ImageEntry{"tiles/newwall.png", 64, 64, RGBA},
    ImageEntry{"tiles/side_door.png", 16, 32, RGBA},
    ImageEntry{"tiles/side_door_lock.png", 16, 32, RGBA},
    ImageEntry{"tiles/tile1.png", 16, 16, RGB},
    ImageEntry{"tiles/tile2.png", 16, 16, RGB},
    ImageEntry{"tiles/wall.png", 32, 32, RGBA},
    ImageEntry{"tiles/wall2.png", 32, 32, RGBA},
    ImageEntry{"tiles/wall3.png", 32, 32, RGBA},
};

// 32 mono and 8 stereo sounds. Mono data is written as pairs of equal samples
// (see sounds.cpp), since the sound layer plays every buffer as stereo.
constexpr std::array kSounds = {
    SoundEntry{"Bounce_1.wav", 1, 24634},
    SoundEntry{"Default.wav", 1, 4000},
    SoundEntry{"Explosion_1.wav", 1, 140464},
    SoundEntry{"Explosion_2.wav", 1, 86234},
    SoundEntry{"Explosion_3.wav", 1, 23830},
    SoundEntry{"Footstep_1.wav", 1, 20998},
    SoundEntry{"Footstep_2.wav", 1, 10144},
    SoundEntry{"Footstep_3.wav", 1, 10144},
    SoundEntry{"Footstep_4.wav", 1, 10144},
    SoundEntry{"Footstep_5.wav", 1, 20998},
    SoundEntry{"Footstep_6.wav", 1, 20998},
    SoundEntry{"Footstep_7.wav", 1, 20998},
    SoundEntry{"Footstep_8.wav", 1, 29004},
    SoundEntry{"Glass.wav", 1, 16342},
    SoundEntry{"Glass2.wav", 2, 32684},
    SoundEntry{"Gunshot_1.wav", 1, 20478},
    SoundEntry{"Gunshot_2.wav", 1, 77340},
    SoundEntry{"Gunshot_3.wav", 1, 51000},
    SoundEntry{"Hit_1.wav", 1, 17732},
    SoundEntry{"Hit_2.wav", 1, 12474},
    SoundEntry{"Knife_1.wav", 1, 37228},
    SoundEntry{"Nope_1.wav", 1, 12026},
    SoundEntry{"Nope_2.wav", 1, 43350},
    SoundEntry{"Pickup_1.wav", 1, 16208},
    SoundEntry{"Powerdown_1.wav", 1, 206020},
    SoundEntry{"Powerdown_2.wav", 1, 206020},
    SoundEntry{"Powerdown_3.wav", 1, 206020},
    SoundEntry{"Powerup_1.wav", 1, 206020},
    SoundEntry{"Powerup_2.wav", 1, 206020},
    SoundEntry{"Powerup_3.wav", 1, 206020},
    SoundEntry{"Punch_1.wav", 1, 37228},
    SoundEntry{"Wave_1.wav", 1, 252820},
    SoundEntry{"alert3.wav", 2, 6545408},
    SoundEntry{"beep_1.wav", 2, 286720},
    SoundEntry{"drums_1.wav", 2, 286720},
    SoundEntry{"drums_2.wav", 2, 294912},
    SoundEntry{"goon_1.wav", 2, 294912},
    SoundEntry{"level3.wav", 2, 11812864},
    SoundEntry{"music.wav", 1, 544768},
    SoundEntry{"noise_1.wav", 2, 286720},
};

// The shortest and longest songs keep the lengths the game's own set spans.
constexpr std::array kSongs = {
    SongEntry{"alert back.ceol", 415},  SongEntry{"alert1.ceol", 1903},
    SongEntry{"blusey.ceol", 2611},     SongEntry{"blusey2.ceol", 2874},
    SongEntry{"blusey3.ceol", 3122},    SongEntry{"level1.ceol", 3539},
    SongEntry{"level2.ceol", 4075},     SongEntry{"level3.ceol", 4733},
    SongEntry{"workfile.ceol", 1288},
};

// Parses all of text as a decimal int and falls back to 0 on any failure, so a folder name that is
// not a number reads as a zero-sized frame rather than an error.
int Number(std::string_view text) {
    int value = 0;
    // std::from_chars takes no leading spaces or '+' and stops at the first non-digit. It reports
    // overflow as std::errc::result_out_of_range.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value counts only if parsing succeeded and consumed every character. "16" gives 16, while
    // "16a" or "99999999999" give 0.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// The arrays have static storage duration, so the returned spans stay valid for the whole program.
// Callers can keep them without copying.
std::span<const ImageEntry> Images() { return kImages; }
std::span<const SoundEntry> Sounds() { return kSounds; }
std::span<const SongEntry> Songs() { return kSongs; }

// Reads the folder name as "WxH" or as a single side for square frames. "raw" gives {0, 0},
// meaning whole images. A name that is neither, for example "audio", also gives 0 for each part
// Number cannot parse.
FrameSize FolderFrame(std::string_view folder) {
    // Checked first so "raw" never reaches the parse, which would also produce {0, 0} but only by
    // accident of Number's fallback.
    if (folder == "raw") return {0, 0};
    // Rewriting the view to "16" sends "tiles" down the single-side branch, giving 16 by 16
    // frames, the same value kAliasJson records for the loader.
    if (folder == "tiles") folder = "16";  // "alias.json" maps it
    // Only the first 'x' splits the name. "128x16" splits into "128" and "16", while "16x8x2"
    // gives {16, 0} because "8x2" fails to parse.
    const auto x = folder.find('x');
    if (x == std::string_view::npos) {
        const int side = Number(folder);
        // A name without 'x', such as "16", means square frames, so the one number fills both
        // width and height.
        return {side, side};
    }
    // substr(x + 1) is in range because x is a valid index. A trailing 'x', as in "16x", leaves an
    // empty height part, which parses to 0.
    return {Number(folder.substr(0, x)), Number(folder.substr(x + 1))};
}

}  // namespace assetgen
