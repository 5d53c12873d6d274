#include "assetgen/file_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "support/output_path.h"

namespace assetgen {
namespace {

// A full disk shows only when the last buffer is written, at the close: a
// small file "written" to /dev/full was taken for a success.
TEST(WriteBytesTest, AFullDiskIsAnErrorNamingTheFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    try {
        WriteBytes("/dev/full", {'R', 'I', 'F', 'F'});
        FAIL() << "a write to /dev/full passed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write /dev/full: No space left on device");
    }
}

TEST(WriteBytesTest, WritesTheWholeFileAndRefusesAFolderThatIsNotThere) {
    const std::string path = zarn::testsupport::OutputPath("write_bytes_test.bin");
    WriteBytes(path, {0, 1, 2, 255});
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\0\1\2\xff", 4));
    EXPECT_THROW(WriteBytes(path + ".missing/file", {1}), std::runtime_error);
}

}  // namespace
}  // namespace assetgen
