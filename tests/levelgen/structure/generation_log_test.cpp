// Generating a level goes through many expected branches; none of them is
// an error, so an ordinary level leaves the error log empty.
#include <gtest/gtest.h>

#include "structure/generated_level_fixture.h"
#include "support/log_capture.h"

namespace structure {
namespace {

class GenerationLogTest : public testing::GeneratedLevelTest {};

TEST_F(GenerationLogTest, AnOrdinaryLevelLogsNoError) {
    struct Request {
        int climate, levelType, difficulty;
    };
    // The first level of a run, a later one, and a fixed roster.
    for (const Request& r : {Request{0, 1, 0}, Request{1, 1, 2}, Request{1, 3, 1}}) {
        zarn::testsupport::LogCapture errors(zarn::dlog::LogLevel::Error);
        const LevelInfo info = Offered(4, r.climate, r.levelType, r.difficulty);
        ASSERT_TRUE(info.made.level);
        EXPECT_EQ(errors.Text(), "") << "climate " << r.climate << " type " << r.levelType << " difficulty "
                                     << r.difficulty;
    }
}

}  // namespace
}  // namespace structure
