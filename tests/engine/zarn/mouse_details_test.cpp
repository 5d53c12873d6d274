#include "zarn/mouse_details.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine_fixture.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "zarn/console.h"
#include "zarn/entities/doodad.h"
#include "zarn/event/event.h"
#include "zarn/mouse/event.h"
#include "zarn/mouse/index.h"

namespace zarn {
namespace {

using event::testing::Dispatch;

// "mouse details" bound through the console, with the view at (100, 50) and
// the pointer released at buffer (3.5, 4), so world (103, 54).
class MouseDetails : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ViewPos = IntPoint{100, 50};
        Chan<bool> skip;
        consoleLine("mouse details", skip, out);
        event::AwaitApplied();
        doodad = entities::NewDoodad(0, 0, nullptr, {});
        cid = doodad->Init();
    }
    void TearDown() override {
        ViewPos = IntPoint{};
        EngineTest::TearDown();
    }

    std::string Release() {
        Dispatch("MouseRelease", mouse::Event{3.5f, 4, "LeftMouse", "MouseRelease"});
        return text.str();
    }

    std::ostringstream text;
    std::shared_ptr<ConsoleOutput> out = std::make_shared<ConsoleOutput>(text);
    std::shared_ptr<entities::Doodad> doodad;
    event::CID cid;
};

constexpr const char* kWhere = "Mouse at: 103 54 rel: 3.5 4\n";

TEST_F(MouseDetails, DumpsTheEntityOfACollisionSpaceAtTheWorldPosition) {
    collision::Add(collision::NewSpace(110, 60, 10, 10, cid));
    EXPECT_EQ(Release(), kWhere + ("zarn::entities::Doodad{CID: 1 " + doodad->String() + "}\n"));
}

// The mouse index holds screen boxes: the box at buffer (0, 0) is under the
// pointer although world (103, 54) is far from it.
TEST_F(MouseDetails, LooksUpTheMouseIndexAtTheBufferPosition) {
    mouse::Add(collision::NewSpace(0, 0, 10, 10, cid));
    EXPECT_EQ(Release(), kWhere + ("zarn::entities::Doodad{CID: 1 " + doodad->String() + "}\n"));
}

TEST_F(MouseDetails, NamesAnIdentifierWithoutEntityAndSaysNothingMoreOverNothing) {
    EXPECT_EQ(Release(), kWhere);
    collision::Add(collision::NewSpace(100, 50, 10, 10, event::CID::Current(7)));
    EXPECT_EQ(Release(), std::string(kWhere) + kWhere + "No entity  7\n");
}

// Typing "mouse details" again replaces the binding: one report a release,
// however often it was typed.
TEST_F(MouseDetails, ARepeatReplacesTheEarlierBinding) {
    Chan<bool> skip;
    consoleLine("mouse details", skip, out);
    consoleLine("mouse details", skip, out);
    event::AwaitApplied();
    EXPECT_EQ(Release(), kWhere);
    EXPECT_EQ(Release(), std::string(kWhere) + kWhere);
}

}  // namespace
}  // namespace zarn
