/*
 * Checks that Payload<T> gives a pointer into the payload only when it holds exactly T. Otherwise
 * it returns null and logs the type found along with the calling file's line. A bound handler can
 * test for null and return early while the bus keeps dispatching.
 */
#include "zarn/event/payload.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "bus_fixture.h"

namespace zarn::event {
namespace {

using testing::BusTest;
using testing::Dispatch;
using testing::LogCapture;

TEST(Payload, ReadsTheValueOfTheRightType) {
    std::any payload = 7;
    const int* frame = Payload<int>(payload);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(*frame, 7);
}

TEST(Payload, AWrongOrMissingValueIsLoggedAtTheCallersLine) {
    struct Case {
        const char* what;
        std::any payload;
        const char* logged;
    };
    // A short holding 7 is still refused, so no widening to int takes place.
    for (const auto& c : {Case{"other type", std::any(std::string("W")),
                               "[wrong payload type: std::__cxx11::basic_string"},
                          Case{"nothing", std::any(), "[wrong payload type: nothing where int was expected]"},
                          Case{"narrower type", std::any(short{7}), "[wrong payload type: short where int"}}) {
        LogCapture log;
        EXPECT_EQ(Payload<int>(c.payload), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        // The log names the caller's file rather than payload.h, so the location is taken where
        // Payload is called.
        EXPECT_TRUE(log.Contains("[payload_test:")) << c.what;
    }
}

// A handler given the wrong payload logs and returns; the bus and the
// process carry on.
TEST_F(BusTest, AHandlerGivenAWrongPayloadLogsAndCarriesOn) {
    std::atomic<int> goodFrames{0};
    std::atomic<int> badFrames{0};
    GlobalBind(
        [&](CID, const std::any& payload) {
            const int* frame = Payload<int>(payload);
            // Returning 0 on a wrong payload keeps the handler bound for later frames.
            if (frame == nullptr) {
                ++badFrames;
                return 0;
            }
            ++goodFrames;
            return 0;
        },
        "EnterFrame");
    AwaitApplied();
    // The capture starts after AwaitApplied, so it holds only the lines from the two dispatches.
    LogCapture log;
    Dispatch("EnterFrame", std::string("not a frame"));
    // The int dispatch after the bad one still reaches the same handler.
    Dispatch("EnterFrame", 3);
    EXPECT_EQ(badFrames.load(), 1);
    EXPECT_EQ(goodFrames.load(), 1);
    EXPECT_TRUE(log.Contains("where int was expected"));
}

}  // namespace
}  // namespace zarn::event
