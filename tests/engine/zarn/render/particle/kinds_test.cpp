/*
 * Tests particle kinds one at a time, without a source: colour squares and shapes, two-colour
 * gradients, and rotating sprites. Make builds a base particle with a chosen life and asks a
 * generator for the kind's particle. Paint draws it with DrawOffsetGen onto a fresh transparent
 * buffer, and the pixels are checked through Mask or against a blit of the expected image. The
 * last tests cover a particle drawn with another kind's generator, options refused by a kind, and
 * one source drawn through the whole draw stack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "particle_fixture.h"
#include "support/log_capture.h"
#include "support/same_pixels.h"
#include "zarn/render/blit.h"
#include "zarn/render/boxes.h"
#include "zarn/render/heap.h"
#include "zarn/render/particle/particle.h"
#include "zarn/render/resample_mods.h"
#include "zarn/shape/stock.h"

namespace zarn::render::particle {
namespace {

using testing::F;
using testing::kEntry;
using testing::ParticleTest;

constexpr render::Color kWhite{255, 255, 255, 255};
constexpr render::Color kClear{0, 0, 0, 0};
constexpr render::Color kRed{255, 0, 0, 255};
constexpr render::Color kBlue{0, 0, 255, 255};

// A particle of g's kind at (x, y) with the given life left of total, made
// without a source; draw it with DrawOffsetGen.
std::shared_ptr<Particle> Make(Generator& g, double x, double y, double life = 10, double total = 10) {
    auto base = std::make_shared<BaseParticle>(std::weak_ptr<Source>(), 0, physics::NewVector(x, y),
                                               physics::NewVector(0, 0), total);
    base->Life = life;
    rng::Generator random(1);
    return g.GenerateParticle(base, random);
}

RGBA Paint(Particle& p, Generator& g, int w = 20, int h = 20) {
    // The buffer starts fully transparent, so any pixel not painted reads as Color{}.
    RGBA buffer(w, h);
    p.DrawOffsetGen(g, buffer, 0, 0);
    return buffer;
}

// The buffer as rows of characters: '.' transparent, '#' the given colour,
// '?' anything else.
std::vector<std::string> Mask(const RGBA& img, render::Color c) {
    std::vector<std::string> rows;
    for (int y = 0; y < img.Height(); ++y) {
        std::string row;
        for (int x = 0; x < img.Width(); ++x) {
            const render::Color at = img.At(x, y);
            row += at == render::Color{} ? '.' : at == c ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

using testsupport::SamePixels;

TEST(ParticleColor, DiamondOfSizeFourIsPlacedByItsCentre) {
    auto g = NewColorGenerator({Size(intrange::NewConstant(4)), Shape(shape::Diamond()), Color(kWhite, {}, kWhite, {})});
    // Placed by its centre (10, 10), the 4 x 4 image has its corner at (8, 8). The kept pixels (2,
    // 1), (1..3, 2) and (2, 3) land at (10, 9), (9..11, 10) and (10, 11).
    auto p = Make(*g, 10, 10);
    const RGBA img = Paint(*p, *g, 14, 14);
    // Rows 8 to 11 hold the 4 x 4 image; the diamond (c = 2) keeps the
    // pixels with |x - 2| + |y - 2| < 2.
    const std::vector<std::string> rows = Mask(img, kWhite);
    const std::vector<std::string> want = {
        "..............", "..............", "..............", "..............", "..............",
        "..............", "..............", "..............", "..............", "..........#...",
        ".........###..", "..........#...", "..............", "..............",
    };
    EXPECT_EQ(rows, want);
    EXPECT_EQ(p->GetDims(), (Dims{4, 4}));
}

TEST(ParticleColor, OddSizeDrawsByIntegerHalvingButReportsTheRealCorner) {
    auto g = NewColorGenerator({Size(intrange::NewConstant(5)), Color(kWhite, {}, kWhite, {})});
    // The drawn corner is 10 - 5 / 2 = 8 in integer division, so columns 8 to 12 are painted. The
    // reported corner is 10 - 2.5 = 7.5.
    auto p = Make(*g, 10, 10);
    const RGBA img = Paint(*p, *g, 16, 16);
    EXPECT_EQ(img.At(7, 8), render::Color{});
    EXPECT_EQ(img.At(8, 8), kWhite);
    EXPECT_EQ(img.At(12, 12), kWhite);
    EXPECT_EQ(img.At(13, 12), render::Color{});
    EXPECT_DOUBLE_EQ(p->GetPos().X(), 7.5);
    EXPECT_DOUBLE_EQ(p->GetPos().Y(), 7.5);
}

TEST(ParticleColor, FadesFromStartToEndOverItsLife) {
    auto g = NewColorGenerator({Color(kWhite, {}, kClear, {})});
    // The blend follows the life left over the total of 10. At life 5 each 16-bit channel is 65535
    // * 0.5 = 32767.5, which truncates to 32767 and gives 127 in 8 bits. Lives of 0, below 0, or
    // Erased give the end colour.
    const struct {
        double life;
        render::Color want;
    } cases[] = {
        {10, kWhite},
        {5, render::Color{127, 127, 127, 127}},
        {0, kClear},
        {-3, kClear},
        {Erased, kClear},
    };
    for (const auto& c : cases) {
        auto p = Make(*g, 2, 2, c.life);
        EXPECT_EQ(Paint(*p, *g, 4, 4).At(2, 2), c.want) << c.life;
    }
}

TEST(ParticleColor, ExactColourWithoutSpreadAndBoundedWithIt) {
    // One colour has no spread and one has a red spread of 10; both use kClear as their end
    // colour.
    auto exact = NewColorGenerator({Color(render::Color{10, 20, 30, 40}, {}, kClear, {})});
    auto spread = NewColorGenerator({Color(render::Color{100, 100, 100, 200}, render::Color{10, 0, 0, 0}, kClear, {})});
    rng::Generator random(3);
    for (int i = 0; i < 50; ++i) {
        auto base = std::make_shared<BaseParticle>(std::weak_ptr<Source>(), 0, physics::NewVector(0, 0),
                                                   physics::NewVector(0, 0), 1);
        auto e = std::dynamic_pointer_cast<ColorParticle>(exact->GenerateParticle(base, random));
        // Wide widens 8-bit channels to 16 bits, so the bounds below are the 8-bit range 90..110
        // times 257.
        EXPECT_EQ(e->StartColor(), (render::Color{10, 20, 30, 40}.Wide()));
        auto s = std::dynamic_pointer_cast<ColorParticle>(spread->GenerateParticle(base, random));
        EXPECT_GE(s->StartColor().r, 90u * 257);
        EXPECT_LE(s->StartColor().r, 110u * 257);
        // Green has no spread, so it must stay exactly 100 * 257 on every draw.
        EXPECT_EQ(s->StartColor().g, 100u * 257);
    }
}

TEST(ParticleGradient, DefaultProgressBlendsFromTheSecondPairOnTheLeft) {
    auto g = NewGradientGenerator(
        {Size(intrange::NewConstant(4)), Color(kRed, {}, kRed, {}), Color2(kBlue, {}, kBlue, {})});
    auto p = Make(*g, 2, 2);
    const RGBA img = Paint(*p, *g, 4, 4);
    for (int y = 0; y < 4; ++y) {
        // Column 0 of the 4-wide image is pure second pair, with no trace of red.
        EXPECT_EQ(img.At(0, y), kBlue);
        // Three quarters of the way to the first pair: 65535 * 0.75 and
        // 65535 * 0.25, truncated, then to 8 bits.
        EXPECT_EQ(img.At(3, y), (render::Color{191, 0, 63, 255}));
    }
}

TEST(ParticleGradient, ErasedParticleKeepsItsEndColours) {
    // The two pairs start white and end red, so a white pixel would show the end colours were not
    // used.
    auto g = NewGradientGenerator({Size(intrange::NewConstant(2)), Color(kWhite, {}, kRed, {}),
                                   Color2(kWhite, {}, kRed, {}), Progress(HorizontalProgress)});
    // Erased is passed as the life left, so the particle draws with its end colours: every pixel
    // red.
    auto p = Make(*g, 1, 1, Erased);
    EXPECT_EQ(Mask(Paint(*p, *g, 2, 2), kRed), (std::vector<std::string>{"##", "##"}));
}

// An asymmetric picture, so any turn shows.
RGBA Arrow() {
    RGBA img(7, 3);
    for (int x = 0; x < 7; ++x) img.Set(x, 1, kRed);
    img.Set(5, 0, kBlue);
    img.Set(5, 2, kBlue);
    return img;
}

RGBA Expected(const RGBA& img, int degrees, int x, int y) {
    // The reference blits the rotated image at the particle's position; 0 degrees blits the image
    // as is and skips Rotate.
    RGBA buffer(24, 24);
    BlitDraw(buffer, degrees == 0 ? img : Rotate(degrees)(img), x, y);
    return buffer;
}

// The rotation doubles before every draw and is drawn modulo a full turn.
TEST(ParticleSprite, RotationDoublesAndIsDrawnModuloAFullTurn) {
    const struct {
        double start;
        std::vector<int> draws;
    } cases[] = {
        {0, {0, 0, 0}},
        {10, {20, 40, 80, 160, 320, 280}},
        {362.5, {5, 10}},  // 725 draws as 5
        {-95, {-190, -20}},
        {1e300, {static_cast<int>(std::fmod(2e300, 360))}},
    };
    const RGBA img = Arrow();
    for (const auto& c : cases) {
        auto g = NewSpriteGenerator({Sprite(std::make_shared<render::Sprite>(0, 0, img)), SpriteRotation(F(c.start))});
        // The same particle is drawn repeatedly, so each case's angle keeps doubling from draw to
        // draw.
        auto p = Make(*g, 6, 7);
        for (int degrees : c.draws) {
            RGBA buffer(24, 24);
            p->DrawOffsetGen(*g, buffer, 0, 0);
            EXPECT_TRUE(SamePixels(buffer, Expected(img, degrees, 6, 7))) << c.start << " as " << degrees;
        }
    }
}

TEST(ParticleSprite, SizeIsTheSpriteSizeAndPositionItsCorner) {
    auto g = NewSpriteGenerator({Sprite(std::make_shared<render::Sprite>(0, 0, Arrow()))});
    // The size comes from the generator's sprite, and perParticle is false because every particle
    // shares one sprite.
    const ParticleSize size = g->GetParticleSize();
    EXPECT_EQ(size.w, 7);
    EXPECT_EQ(size.h, 3);
    EXPECT_FALSE(size.perParticle);
    auto p = Make(*g, 6, 7);
    // The particle itself reports zero dims, although it draws the full 7 x 3 sprite.
    EXPECT_EQ(p->GetDims(), (Dims{0, 0}));
    EXPECT_DOUBLE_EQ(p->GetPos().X(), 6);
    EXPECT_TRUE(SamePixels(Paint(*p, *g, 24, 24), Expected(Arrow(), 0, 6, 7)));
}

TEST(ParticleKinds, DrawingWithAnotherKindsGeneratorDrawsNothing) {
    // Capture at error level, so the mismatch messages below can be checked.
    testsupport::LogCapture log(dlog::LogLevel::Error);
    auto colour = NewColorGenerator({Color(kWhite, {}, kWhite, {})});
    auto sprite = NewSpriteGenerator({Sprite(std::make_shared<render::Sprite>(0, 0, Arrow()))});
    auto p = Make(*colour, 2, 2);
    // A colour particle given a sprite generator paints no pixel at all.
    EXPECT_EQ(Mask(Paint(*p, *sprite, 4, 4), kWhite), (std::vector<std::string>{"....", "....", "....", "...."}));
    EXPECT_TRUE(log.Contains("colour particle drawn with a generator of another kind"));
}

TEST(ParticleKinds, OptionForAnotherKindIsRefusedAndChangesNothing) {
    testsupport::LogCapture log(dlog::LogLevel::Error);
    // Size is not a sprite option and is refused, but the Pos given in the same call is still
    // applied.
    auto sprite = NewSpriteGenerator({Size(intrange::NewConstant(9)), Pos(3, 4)});
    EXPECT_TRUE(log.Contains("particle option Size does not apply"));
    EXPECT_EQ(sprite->GetPos(), std::make_pair(3.0, 4.0));
    // The collision generator refuses a colour option meant for the generator it wraps.
    auto wrapped = NewCollisionGenerator(NewColorGenerator(), {Color(kWhite, {}, kWhite, {})});
    EXPECT_TRUE(log.Contains("particle option Color does not apply"));
    // Fragile only applies to the collision generator, so a colour generator refuses it.
    NewColorGenerator({Fragile(true)});
    EXPECT_TRUE(log.Contains("particle option Fragile does not apply"));
}

// Through a whole source and the draw stack: the colour square lands on the
// buffer where the particle is.
TEST_F(ParticleTest, SourceParticlesPaintThroughTheDrawStack) {
    // Entry kEntry becomes a real heap, replacing the fixture's counting entry, so the particle is
    // actually drawn.
    SetDrawStack({NewHeap(false), NewHeap(true), NewHeap(false)});
    auto source = NewColorGenerator({Pos(10, 6), Size(intrange::NewConstant(2)), Color(kRed, {}, kRed, {}),
                                     Speed(F(0)), NewPerFrame(F(1))})
                      ->Generate(kEntry);
    frames.Step();
    RGBA buffer(16, 12);
    // PreDraw runs before the stack is drawn.
    PreDraw();
    GlobalDrawStack()->Draw(buffer, Point{0, 0}, 16, 12);
    // With size 2 and centre (10, 6), pixels (9, 5) to (10, 6) are red, and the columns just
    // outside are clear.
    EXPECT_EQ(buffer.At(9, 5), kRed);
    EXPECT_EQ(buffer.At(10, 6), kRed);
    EXPECT_EQ(buffer.At(11, 6), render::Color{});
    EXPECT_EQ(buffer.At(8, 5), render::Color{});
}

}  // namespace
}  // namespace zarn::render::particle
