/*
 * Builds the helicopter's picture and runs its exit. HeliPicture turns three cells of the wind
 * sheet into an 8 fps loop and composes it with the shadow. NewHelicopter registers the entity,
 * wraps that picture in a reverting renderable and puts it on the floor list. heliLeave runs on
 * every frame: its first call records a start frame, and the drift and fade phases are told apart
 * only by how many frames have passed since then.
 */
#include "characters/helicopter.h"

#include <vector>

#include "ui/draw.h"
#include "zarn/event/payload.h"
#include "zarn/render/color_mods.h"
#include "zarn/render/composite.h"
#include "zarn/render/images.h"
#include "zarn/render/resample_mods.h"
#include "zarn/render/sequence.h"
#include "zarn/render/sprite.h"

namespace characters {
namespace {

constexpr double kWindFps = 8;
const std::string kWind = "128x64\\hellecopter_wind.png";
const std::string kShadow = "128x64\\hellecopter_shadow.png";

// The rotor wind over three cells, then the shadow, both at the corner.
zarn::Result<std::shared_ptr<zarn::render::Modifiable>> HeliPicture() {
    auto sheet = zarn::render::LoadSheet(zarn::render::ImageDir(), kWind, 128, 64, 0);
    if (!sheet) return std::unexpected(sheet.error());
    // Column 0 must hold rows 0 to 2, because the loop below reads them without checking.
    if (sheet->empty() || (*sheet)[0].size() < 3) return std::unexpected(zarn::Error(kWind + " has fewer than 3 cells"));
    std::vector<std::shared_ptr<zarn::render::Modifiable>> cells;
    for (int row = 0; row < 3; ++row) cells.push_back(zarn::render::NewSprite(0, 0, (*sheet)[0][row]));
    auto wind = zarn::render::NewSequence(std::move(cells), kWindFps);
    if (!wind) return std::unexpected(wind.error());
    auto shadow = zarn::render::LoadSprite(kShadow);
    if (!shadow || !shadow->GetRGBA()) return std::unexpected(zarn::Error("No picture " + kShadow));
    std::shared_ptr<zarn::render::Modifiable> picture = zarn::render::NewComposite(0, 0, {*wind, shadow});
    return picture;
}

}  // namespace

zarn::Result<std::shared_ptr<Helicopter>> NewHelicopter(double x, double y) {
    auto picture = HeliPicture();
    if (!picture) return std::unexpected(picture.error());
    auto heli = std::make_shared<Helicopter>();
    heli->Init();
    heli->anim = zarn::render::NewReverting(*picture);
    // For NewHelicopter(100, 200) the corner is (68, 168) and the floor layer is 248.
    heli->anim->SetPos(x - 32, y - 32);
    ui::FloorDraw(heli->anim, static_cast<int>(y) + 48);
    return heli;
}

int heliLeave(zarn::event::CID id, const std::any& payload) {
    const auto heli = id.E<Helicopter>();
    const int* frame = zarn::event::Payload<int>(payload);
    if (!heli || !frame) return zarn::event::KeepBinding;
    const int f = *frame;
    int started = heli->leaveFrame.load();
    if (started == 0) {
        heli->leaveFrame.store(f);
        return zarn::event::KeepBinding;
    }
    // With a start at frame 10, frames 11 to 110 drift. Thirty-three of those frames are divisible
    // by 3, which moves the picture 16.5 pixels right in all. Frame 111 makes the first fade and
    // frame 161 makes the 51st.
    if (f - started > HeliDriftFrames) {
        heli->anim->ModifyTop({zarn::render::Fade(HeliFadeStep)});
        // fetch_add returns the count from before this step, so adding 1 means the 51st fade (255
        // / 5) is the one that ends the exit.
        if (heli->fades.fetch_add(1) + 1 < HeliFadeSteps) return zarn::event::KeepBinding;
        // Wholly transparent: nothing more to show or change.
        heli->anim->UnDraw();
        return zarn::event::UnbindHandler;
    }
    if (f % 3 == 0) {
        heli->anim->ModifyTop({zarn::render::Scale(0.995, 0.999)});
        heli->anim->ShiftX(0.5);
        heli->anim->ShiftY(0.1);
    }
    return zarn::event::KeepBinding;
}

}  // namespace characters
