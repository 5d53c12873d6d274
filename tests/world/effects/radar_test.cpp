#include "effects/radar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "effects/keycard.h"
#include "zarn/physics/vector.h"
#include "zarn/render/rgba.h"

namespace effects {
namespace {

using zarn::physics::NewVector;
using zarn::render::Color;
using zarn::render::RGBA;

constexpr Color kYellow{255, 255, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

// The radar's own pixels drawn at (0, 0) into a buffer one pixel larger
// each way, so the frame's far edges fit.
RGBA DrawRadar(Radar& radar, int w, int h) {
    RGBA buffer(w + 1, h + 1);
    radar.Draw(buffer);
    return buffer;
}

// One pixel per 10 world pixels around the centre, truncated toward zero
// (so 500 to 509 to the left still land on the first column, under the
// frame);
// the centre pixel is always yellow, drawn after the points; of two points
// on one pixel the one added later shows; what falls off the map is dropped.
TEST(Radar, PlacesTrackedPointsByTheirLivePositions) {
    auto centre = NewVector(1000, 500);
    auto points = std::make_shared<RadarPoints>();
    auto radar = NewRadar(100, 100, points, RadarPoint::Of(centre));
    ASSERT_TRUE(radar);

    struct Case {
        const char* name;
        double x, y;  // world position
        Color colour;
        std::optional<std::pair<int, int>> pixel;  // where it shows
    };
    const std::vector<Case> cases = {
        {"to the right", 1000 + 123, 500, kWhite, std::pair{62, 50}},
        {"above and left", 1000 - 37, 500 - 250, kWhite, std::pair{47, 25}},
        {"499 right: last column", 1499, 500, kWhite, std::pair{99, 50}},
        {"500 right: off the map", 1500, 510, kRed, std::nullopt},
        {"490 left: second column", 510, 520, kWhite, std::pair{1, 52}},
        {"600 left: off the map", 400, 530, kRed, std::nullopt},
        {"600 below: off the map", 1000, 1100, kRed, std::nullopt},
        {"under the centre", 1004, 505, kRed, std::nullopt},
    };
    std::vector<zarn::physics::Vector> tracked;
    for (const Case& c : cases) {
        tracked.push_back(NewVector(c.x, c.y));
        points->Set(RadarPoint::Of(tracked.back()), c.colour);
    }
    const RGBA img = DrawRadar(*radar, 100, 100);
    for (const Case& c : cases) {
        if (c.pixel) {
            EXPECT_EQ(img.At(c.pixel->first, c.pixel->second), c.colour) << c.name;
        }
    }
    EXPECT_EQ(img.At(50, 50), kYellow);
    // Nothing red made it onto the map.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) ASSERT_NE(img.At(x, y), kRed) << x << "," << y;
    }
}

TEST(Radar, TheLaterPointOnAPixelShowsAndEachDrawShowsOnlyThatMoment) {
    auto centre = NewVector(0, 0);
    auto points = std::make_shared<RadarPoints>();
    auto radar = NewRadar(20, 20, points, RadarPoint::Of(centre));
    auto a = NewVector(31, 0);
    auto b = NewVector(38, 2);
    points->Set(RadarPoint::Of(a), kRed);
    points->Set(RadarPoint::Of(b), kBlue);
    EXPECT_EQ(DrawRadar(*radar, 20, 20).At(13, 10), kBlue);
    // Recolouring keeps a point's place in the order.
    points->Set(RadarPoint::Of(a), kWhite);
    EXPECT_EQ(DrawRadar(*radar, 20, 20).At(13, 10), kBlue);
    EXPECT_TRUE(points->Remove(RadarPoint::Of(b)));
    EXPECT_FALSE(points->Remove(RadarPoint::Of(b)));
    EXPECT_EQ(DrawRadar(*radar, 20, 20).At(13, 10), kWhite);
    // The point moved: its old pixel is clear in the next draw.
    a.SetPos(-31, 0);
    const RGBA img = DrawRadar(*radar, 20, 20);
    EXPECT_EQ(img.At(13, 10), Color{});
    EXPECT_EQ(img.At(7, 10), kWhite);
    // So did the centre.
    centre.SetPos(-31, 0);
    EXPECT_EQ(DrawRadar(*radar, 20, 20).At(10, 10), kYellow);
    EXPECT_EQ(radar->GetRGBA()->At(10, 10), Color{});
}

// The yellow frame runs round the map's edge, and moving the radar moves
// the map and the frame together.
TEST(Radar, DrawsItsFrameWhereItIs) {
    auto centre = NewVector(0, 0);
    auto radar = NewRadar(10, 6, std::make_shared<RadarPoints>(), RadarPoint::Of(centre));
    radar->SetPos(5, 3);
    RGBA buffer(20, 12);
    radar->DrawOffset(buffer, 1, 1);
    std::string rows;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) rows += buffer.At(x, y) == kYellow ? '#' : '.';
        rows += '\n';
    }
    EXPECT_EQ(rows,
              "....................\n"
              "....................\n"
              "....................\n"
              "....................\n"
              "......###########...\n"
              "......#.........#...\n"
              "......#.........#...\n"
              "......#....#....#...\n"
              "......#.........#...\n"
              "......#.........#...\n"
              "......##########....\n"
              "....................\n");
    EXPECT_EQ(radar->GetDims(), (zarn::render::Dims{10, 6}));
}

// The game adds and drops tracked things from its tasks while the draw task
// draws the radar: every draw sees a whole table (run under TSan).
TEST(Radar, PointsChangeWhileTheRadarDraws) {
    auto centre = NewVector(0, 0);
    auto points = std::make_shared<RadarPoints>();
    auto radar = NewRadar(100, 100, points, RadarPoint::Of(centre));
    std::atomic<bool> stop = false;
    std::thread draw([&] {
        RGBA buffer(101, 101);
        while (!stop.load()) radar->Draw(buffer);
    });
    std::vector<std::thread> game;
    for (int t = 0; t < 4; ++t) {
        game.emplace_back([&, t] {
            std::vector<zarn::physics::Vector> mine;
            for (int i = 0; i < 200; ++i) {
                mine.push_back(NewVector(10 * t, i));
                points->Set(RadarPoint::Of(mine.back()), kWhite);
                mine.back().SetPos(10 * t + 5, i);
                if (i % 3 == 0) {
                    EXPECT_TRUE(points->Remove(RadarPoint::Of(mine[i / 2])));
                }
            }
        });
    }
    for (auto& t : game) t.join();
    stop = true;
    draw.join();
    EXPECT_GT(points->Size(), 0u);
}

TEST(Radar, RefusesASizeOrCentreItCannotDraw) {
    auto centre = NewVector(0, 0);
    EXPECT_EQ(NewRadar(0, 10, nullptr, RadarPoint::Of(centre)), nullptr);
    EXPECT_EQ(NewRadar(10, 10, nullptr, RadarPoint{}), nullptr);
    auto radar = NewRadar(10, 10, nullptr, RadarPoint::Of(centre));
    ASSERT_TRUE(radar);
    EXPECT_EQ(radar->Points()->Size(), 0u);
}

TEST(Keycard, EachNumberHasItsColourAndAnyOtherIsWhite) {
    const std::vector<std::pair<int, Color>> cases = {
        {1, {0, 255, 0, 255}}, {2, {0, 0, 255, 255}}, {3, {255, 255, 0, 255}}, {4, {255, 0, 255, 255}}, {0, kWhite},
        {5, kWhite},           {-1, kWhite},
    };
    for (const auto& [lock, colour] : cases) EXPECT_EQ(ParseKeycardColor(lock), colour) << lock;
}

}  // namespace
}  // namespace effects
