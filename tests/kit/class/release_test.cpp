#include "class/release.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace class_ {
namespace {

namespace fs = std::filesystem;

// Every fatal line starts with the local date and time.
const std::string kStamp = "^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ";

TEST(ReleaseDecodeTest, KeysAreReadUntilTheFirstFault) {
    struct Case {
        std::string name;
        std::string json;
        VersionHashJson want;
    };
    const std::vector<Case> cases{
        {"whole", R"({"next-version": "1.3.0", "last-version": "1.2.3", "hash": "abc"})", {"1.3.0", "1.2.3", "abc"}},
        {"other keys and nesting passed over",
         R"({"notes": {"hash": "inner", "last-version": "9.9.9"}, "list": ["hash", 1], "hash": "abc",
             "last-version": "1.2.3"})",
         {"", "1.2.3", "abc"}},
        {"values that are not text leave their key empty",
         R"({"last-version": 1.2, "hash": ["abc"], "next-version": null})",
         {"", "", ""}},
        {"a later key wins", R"({"hash": "old", "hash": "new"})", {"", "", "new"}},
        {"cut off after two keys", R"({"last-version": "1.2.3", "hash": "abc", "next-ver)", {"", "1.2.3", "abc"}},
        {"broken before the version", R"({"hash": "abc", "last-version": 1.2.3"})", {"", "", "abc"}},
        {"what follows the object is not read", R"({"hash": "abc"} {"hash": "def"})", {"", "", "abc"}},
        {"not an object", R"(["last-version", "1.2.3"])", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.json);
        EXPECT_EQ(DecodeVersionHashJson(in), c.want) << c.name;
    }
}

// Each case starts a fresh process in a folder of its own, as the program
// starts from the folder that holds its files.
class ReleaseFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("zarn_release_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::permissions(dir_, fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write));
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& text) const { std::ofstream(dir_ / "buildinfo.json") << text; }

    // LoadRelease in the case's folder; on success it prints the version and
    // exits with 0.
    void LoadAndPrint() const {
        if (chdir(dir_.c_str()) != 0) std::_Exit(3);
        LoadRelease();
        std::fprintf(stderr, "release %s hash %s\n", Release().String().c_str(), Release().Hash.c_str());
        std::fflush(stderr);
        std::_Exit(0);
    }

    fs::path dir_;
};

TEST_F(ReleaseFileTest, TheVersionIsTheLastVersionWithTheHash) {
    Write(R"({"next-version": "1.3.0", "last-version": "1.2.3", "hash": "abc"})");
    EXPECT_EXIT(LoadAndPrint(), ::testing::ExitedWithCode(0), "^release 1.2.3\\+abc hash abc\n$");
}

TEST_F(ReleaseFileTest, AMissingFileIsFatal) {
    EXPECT_EXIT(LoadAndPrint(), ::testing::ExitedWithCode(1),
                kStamp + "Unable to open buildinfo.json: open buildinfo.json: No such file or directory\n$");
}

TEST_F(ReleaseFileTest, AFolderInPlaceOfTheFileIsFatal) {
    fs::create_directory(dir_ / "buildinfo.json");
    EXPECT_EXIT(LoadAndPrint(), ::testing::ExitedWithCode(1),
                kStamp + "Unable to open buildinfo.json: open buildinfo.json: is a directory\n$");
}

// A release file that never ends (it was read until memory ran out) or
// never comes (it blocked for ever) is refused at once.
TEST_F(ReleaseFileTest, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    fs::create_symlink("/dev/zero", dir_ / "buildinfo.json");
    EXPECT_EXIT(LoadAndPrint(), ::testing::ExitedWithCode(1),
                kStamp + "Unable to open buildinfo.json: open buildinfo.json: not a regular file\n$");
    fs::remove(dir_ / "buildinfo.json");
    ASSERT_EQ(mkfifo((dir_ / "buildinfo.json").c_str(), 0600), 0);
    EXPECT_EXIT(LoadAndPrint(), ::testing::ExitedWithCode(1),
                kStamp + "Unable to open buildinfo.json: open buildinfo.json: not a regular file\n$");
    fs::remove(dir_ / "buildinfo.json");
    Write(R"({"last-version": "1.2.3", "hash": "abc", "notes": ")" + std::string(1 << 20, 'x') + "\"}");
    EXPECT_EXIT(LoadAndPrint(), ::testing::ExitedWithCode(1),
                kStamp + "Unable to open buildinfo.json: read buildinfo.json: larger than 1048576 bytes\n$");
}

// Permissions bind only an unprivileged user, so a test run as root drops
// to "nobody" in the child first.
TEST_F(ReleaseFileTest, AnUnreadableFileIsFatal) {
    Write(R"({"last-version": "1.2.3", "hash": "abc"})");
    fs::permissions(dir_ / "buildinfo.json", fs::perms::none);
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(4);
            LoadAndPrint();
        },
        ::testing::ExitedWithCode(1), kStamp + "Unable to open buildinfo.json: open buildinfo.json: Permission denied\n$");
}

// Decoding stops at the fault; what was read before it still counts.
TEST_F(ReleaseFileTest, BrokenJsonKeepsTheKeysReadBeforeTheFault) {
    Write(R"({"last-version": "1.2.3", "hash": "abc", "next-vers)");
    EXPECT_EXIT(LoadAndPrint(), ::testing::ExitedWithCode(0), "^release 1.2.3\\+abc hash abc\n$");
}

TEST_F(ReleaseFileTest, BrokenJsonBeforeTheVersionIsFatal) {
    Write(R"({"hash": "abc", "last-vers)");
    EXPECT_EXIT(LoadAndPrint(), ::testing::ExitedWithCode(1),
                kStamp + "buildinfo.json: Invalid semantic version \"\\+abc\": expected major.minor.patch\n$");
}

TEST_F(ReleaseFileTest, AVersionThatDoesNotParseIsFatal) {
    Write(R"({"last-version": "1.2", "hash": "abc"})");
    EXPECT_EXIT(LoadAndPrint(), ::testing::ExitedWithCode(1),
                kStamp + "buildinfo.json: Invalid semantic version \"1.2\\+abc\": expected major.minor.patch\n$");
}

// The file the build writes beside the program: the project's version with
// the commit's short hash, or "unknown" outside a git checkout.
TEST_F(ReleaseFileTest, TheBuildsOwnFileLoads) {
    fs::copy_file(ZARN_BUILDINFO, dir_ / "buildinfo.json");
    EXPECT_EXIT(LoadAndPrint(), ::testing::ExitedWithCode(0),
                std::string("^release ") + ZARN_PROJECT_VERSION + "\\+([0-9a-f]+|unknown) hash ([0-9a-f]+|unknown)\n$");
}

}  // namespace
}  // namespace class_
