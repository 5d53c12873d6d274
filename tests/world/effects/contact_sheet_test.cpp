// Every preset's first 30 frames, drawn offscreen through the world heap
// into one contact sheet in the build folder (one row a preset, one column
// a frame, each cell the preset's own view; the rows are named in a text
// file beside it). Presets that draw the same under a fixed seed whatever the
// clock does have their 30th frame pinned by a checksum, so that a change to
// one of their options shows up here.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "class/labels.h"
#include "effects/breakups.h"
#include "effects/bursts.h"
#include "effects/fragile_bursts.h"
#include "effects/sprays.h"
#include "effects/streams.h"
#include "effects_fixture.h"
#include "support/output_path.h"
#include "support/pixel_checksum.h"
#include "ui/draw.h"
#include "zarn/render/blit.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/particle/options.h"
#include "zarn/render/png_encode.h"

namespace effects {
namespace {

namespace particle = zarn::render::particle;
using zarn::render::Color;
using zarn::render::RGBA;

constexpr int kCellW = 96;
constexpr int kCellH = 80;
constexpr int kFrames = 30;
constexpr std::uint64_t kSeed = 20240;
constexpr Color kBackground{60, 64, 72, 255};

// A preset started at the world's origin, shown with the origin at (ex, ey)
// of its cell. Seeded presets draw from a generator of their own.
struct Shot {
    const char* name;
    int ex, ey;
    std::function<GeneratorPtr()> make;  // a generator the test starts
    std::function<void()> startsItself;  // or a break-up
};

std::vector<Shot> Shots() {
    const zarn::event::CID nobody;
    constexpr int kLong = 600000;
    const auto middle = [](const char* name, std::function<GeneratorPtr()> make) {
        return Shot{name, kCellW / 2, kCellH / 2, std::move(make), nullptr};
    };
    const auto low = [](const char* name, std::function<GeneratorPtr()> make) {
        return Shot{name, kCellW / 2, kCellH - 16, std::move(make), nullptr};
    };
    const auto left = [](const char* name, std::function<GeneratorPtr()> make) {
        return Shot{name, 8, kCellH / 2, std::move(make), nullptr};
    };
    return {
        low("Shine",
            [] {
                return Shine(0, 0, Color{255, 255, 255, 255});
            }),
        low("RarityShine", [] { return RarityShine(0, 0, 0.8); }),
        left("Debris", [] { return Debris(0, 0, 180); }),
        left("Blood", [] { return Blood(0, 0, 180); }),
        middle("Explosion", [] { return Explosion(0, 0); }),
        middle("Smoke", [] { return Smoke(0, 0); }),
        middle("FireExplosion", [] { return FireExplosion(0, 0); }),
        middle("Flash", [] { return Flash(0, 0); }),
        middle("EMP", [] { return EMP(0, 0); }),
        low("Electricity", [] { return Electricity(0, 0); }),
        low("Sparks", [] { return Sparks(0, 0); }),
        low("StatusParticle", [] { return StatusParticle(-8, 0, class_::LabelFire); }),
        Shot{"ExplodeRobot", kCellW / 2, kCellH / 2, nullptr, [] { ExplodeRobot(0, 0); }},
        Shot{"ExplodeWood", kCellW / 2, kCellH / 2, nullptr, [] { ExplodeWood(0, 0); }},
        left("FireSpray", [=] { return FireSpray(0, 0, 0, 15, kLong, 1, nobody); }),
        left("SmokeSpray", [=] { return SmokeSpray(0, 0, 0, 15, kLong, 1, nobody); }),
        left("ExtinguisherSpray", [=] { return ExtinguisherSpray(0, 0, 0, 15, kLong, 1, nobody); }),
        left("OilSpray", [=] { return OilSpray(0, 0, 0, 15, kLong, 1, nobody); }),
        left("SorvikSpray", [=] { return SorvikSpray(0, 0, 0, 15, kLong, 1, nobody); }),
        left("WaterGen", [] { return WaterGen(-8, -8, 0, 0, 0); }),
        left("FireGen", [] { return FireGen(-8, -8, 0, 0, 0); }),
        left("OilGen", [] { return OilGen(-8, -8, 0, 0, 0); }),
        left("SorvikGen", [] { return SorvikGen(-8, -8, 0, 0, 0); }),
    };
}

// The 30th frame of the presets whose pictures depend only on the seed:
// endless ones, and ones that last far longer than 30 frames can take.
const std::map<std::string, std::uint64_t>& Goldens() {
    static const std::map<std::string, std::uint64_t> goldens = {
        {"Electricity", 14841362924971416867ull}, {"FireSpray", 9015198949246985121ull},
        {"OilSpray", 12400408859444644655ull},    {"Shine", 6615732710417460245ull},
        {"Smoke", 4268556619987196421ull},        {"SorvikGen", 9924283668166511970ull},
        {"Sparks", 2950279164466877567ull},       {"WaterGen", 2499821275668061177ull},
    };
    return goldens;
}

using ContactSheetTest = testing::BundleTest;

TEST_F(ContactSheetTest, EveryPresetsFirstThirtyFrames) {
    const std::vector<Shot> shots = Shots();
    RGBA sheet(kCellW * kFrames, kCellH * static_cast<int>(shots.size()));
    std::ofstream legend(zarn::testsupport::OutputPath("effects_contact_sheet.txt"));
    std::map<std::string, std::uint64_t> frame30;

    for (std::size_t row = 0; row < shots.size(); ++row) {
        const Shot& shot = shots[row];
        Fresh();
        zarn::render::SetDrawStack({zarn::render::NewHeap(false), zarn::render::NewHeap(false),
                                    zarn::render::NewHeap(false), zarn::render::NewHeap(true)});
        if (shot.make) {
            const GeneratorPtr g = shot.make();
            particle::Seed(kSeed)(*g);
            g->Generate(ui::WorldEntry);
        } else {
            shot.startsItself();
        }
        for (int frame = 0; frame < kFrames; ++frame) {
            frames.Step();
            RGBA cell(kCellW, kCellH);
            cell.Fill(kBackground);
            zarn::render::PreDraw();
            zarn::render::GlobalDrawStack()->Draw(cell, zarn::render::Point{-shot.ex, -shot.ey}, kCellW, kCellH);
            zarn::render::BlitDraw(sheet, cell, frame * kCellW, static_cast<int>(row) * kCellH);
            if (frame == kFrames - 1) frame30[shot.name] = zarn::testsupport::PixelChecksum(cell);
        }
        legend << "row " << row << ": " << shot.name << "\n";
    }
    const zarn::Status written = zarn::render::WritePNG(zarn::testsupport::OutputPath("effects_contact_sheet.png"), sheet);
    ASSERT_TRUE(written) << written.error().Message();

    for (const auto& [name, golden] : Goldens()) {
        EXPECT_EQ(frame30.at(name), golden) << name << " frame 30 checksum";
    }
}

}  // namespace
}  // namespace effects
