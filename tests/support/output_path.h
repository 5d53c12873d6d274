#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// Where a test leaves what it makes for looking at (pictures, their
// legends): a folder of the build tree, whichever folder the test binary was
// started from, so nothing lands in the source tree.
namespace zarn::testsupport {

inline std::string OutputPath(const std::string& name) {
    const std::filesystem::path dir = ZARN_TEST_OUTPUT_DIR;
    std::error_code ignored;  // a missing folder fails the write that follows, by name
    std::filesystem::create_directories(dir, ignored);
    return (dir / name).string();
}

}  // namespace zarn::testsupport
