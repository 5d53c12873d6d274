#include "zarn/transition.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "zarn/render/color_mods.h"
#include "zarn/window.h"

namespace zarn {
namespace {

using render::Color;

constexpr Color kGrey{200, 200, 200, 255};

TEST(TransitionFade, DarkensByTheFrameNumberAndStopsAfterItsFrames) {
    const Transition fade = TransitionFade(0.025f, 200);
    render::RGBA buffer(4, 4);
    buffer.Fill(kGrey);
    render::RGBA expected = buffer.Clone();

    EXPECT_TRUE(fade(buffer, 0));
    EXPECT_EQ(buffer.At(1, 1), kGrey);  // frame 0 changes nothing
    for (int frame = 1; frame <= 20; ++frame) {
        EXPECT_TRUE(fade(buffer, frame));
        expected = render::Brighten(-0.025f * static_cast<float>(frame))(expected);
        EXPECT_EQ(buffer.At(1, 1), expected.At(1, 1)) << "frame " << frame;
    }
    EXPECT_LT(buffer.At(1, 1).r, kGrey.r - 10);  // 5.25 percent darker by now

    int more = 0;
    for (int frame = 21; frame <= 200; ++frame) more += fade(buffer, frame) ? 1 : 0;
    EXPECT_EQ(more, 180);
    EXPECT_EQ(buffer.At(1, 1), (Color{0, 0, 0, 255}));  // 502.5 percent in all

    buffer.Fill(kGrey);
    EXPECT_FALSE(fade(buffer, 201));
    EXPECT_EQ(buffer.At(1, 1), kGrey);
}

using SceneTransition = testing::EngineTest;

// Every frame is published, the one that ends the transition too; the
// window shows the buffer as the transition left it.
TEST_F(SceneTransition, PublishesEachFrameUpToTheOneThatEndsIt) {
    const Transition paint = [](render::RGBA& buffer, int frame) {
        buffer.Fill(Color{static_cast<std::uint8_t>(10 * frame), 0, 0, 255});
        return frame < 4;
    };
    EXPECT_EQ(sceneTransition(SceneResult{}), 0);
    EXPECT_EQ(window->Publishes(), 0);
    EXPECT_EQ(sceneTransition(SceneResult{{}, paint}), 5);
    EXPECT_EQ(window->Publishes(), 5);
    EXPECT_EQ(window->LastFrame().At(0, 0), (Color{40, 0, 0, 255}));
}

}  // namespace
}  // namespace zarn
