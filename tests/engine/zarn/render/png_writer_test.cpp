#include "zarn/render/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/output_path.h"

namespace zarn::render::testing {
namespace {

// The level dump writes its pictures through SavePNG. A small picture stays
// in the stream's buffer until the close, so a full disk showed only there,
// and was taken for a success.
TEST(SavePNGTest, AFullDiskIsAFailure) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    RGBA img(2, 2);
    EXPECT_FALSE(SavePNG("/dev/full", img));
    EXPECT_TRUE(SavePNG(zarn::testsupport::OutputPath("save_png_test.png"), img));
}

}  // namespace
}  // namespace zarn::render::testing
