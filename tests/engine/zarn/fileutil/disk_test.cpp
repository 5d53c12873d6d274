#include "zarn/fileutil/disk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zarn::fileutil::disk {
namespace {
namespace fs = std::filesystem;

// Files of every kind in a temporary folder. Before the disk reader took
// regular files only, the FIFO cases blocked for ever and the /dev/zero
// ones read until memory ran out.
class DiskReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "disk_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    std::string File(const std::string& name, const std::string& content) const {
        std::ofstream(root_ / name, std::ios::binary) << content;
        return Path(name);
    }

    fs::path root_;
};

// The result as text: the bytes read, or "error: <message>" with the
// folder written as <root>.
std::string Outcome(const Result<std::vector<std::uint8_t>>& got, const std::string& root) {
    if (got) return std::string(got->begin(), got->end());
    std::string message = got.error().Message();
    if (auto at = message.find(root); at != std::string::npos) message.replace(at, root.size(), "<root>");
    return "error: " + message;
}

TEST_F(DiskReadTest, ReadsRegularFilesWithinTheBoundAndRefusesEverythingElse) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root_ / "zero");
    fs::create_directory(root_ / "folder");
    struct Case {
        const char* name;
        std::string path;
        std::size_t maxBytes;
        std::string want;
    };
    const Case cases[] = {
        {"small file", File("a.txt", "twelve bytes"), 64, "twelve bytes"},
        {"exactly the bound", File("b.txt", "twelve bytes"), 12, "twelve bytes"},
        {"one byte past the bound", File("c.txt", "twelve bytes"), 11, "error: read <root>/c.txt: larger than 11 bytes"},
        {"empty file", File("d.txt", ""), 0, ""},
        {"a FIFO does not block", Path("fifo"), kMaxTextFileBytes, "error: open <root>/fifo: not a regular file"},
        {"a link to /dev/zero does not run on", Path("zero"), kMaxTextFileBytes,
         "error: open <root>/zero: not a regular file"},
        {"a folder", Path("folder"), kMaxTextFileBytes, "error: open <root>/folder: is a directory"},
        {"a missing file", Path("none"), kMaxTextFileBytes, "error: open <root>/none: No such file or directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Outcome(ReadFile(c.path, c.maxBytes), root_.string()), c.want) << c.name;
    }
}

// Files under /proc report no size; the bound still holds while reading.
TEST_F(DiskReadTest, AFileThatReportsNoSizeIsBoundWhileRead) {
    const auto got = ReadFile("/proc/self/maps", 16);
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error().Message(), "read /proc/self/maps: larger than 16 bytes");
    EXPECT_TRUE(ReadFile("/proc/self/maps").has_value());
}

TEST_F(DiskReadTest, StreamsOpenRegularFilesOnly) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root_ / "zero");
    auto fifo = Open(Path("fifo"));
    ASSERT_FALSE(fifo.has_value());
    EXPECT_EQ(fifo.error().Message(), "open " + Path("fifo") + ": not a regular file");
    EXPECT_FALSE(Open(Path("zero")).has_value());
    auto file = Open(File("a.txt", "text"));
    ASSERT_TRUE(file.has_value()) << file.error().Message();
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(**file), {}), "text");
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A failed write as "error: <message>", folder written <root>.
std::string Refusal(const Status& written, const std::string& root) {
    return Outcome(std::unexpected(written.error()), root);
}

// The file after the write, or "error: <message>", folder written <root>.
std::string WriteOutcome(const std::string& path, const std::string& content, const std::string& root) {
    const Status written = WriteFile(path, Bytes(content));
    if (!written) return Refusal(written, root);
    return Outcome(ReadFile(path), root);
}

using DiskWriteTest = DiskReadTest;

TEST_F(DiskWriteTest, WritesTheWholeFileOrSaysWhyNot) {
    fs::create_directory(root_ / "folder");
    struct Case {
        const char* name;
        std::string path;
        std::string content;
        std::string want;
    };
    std::vector<Case> cases = {
        {"new file", Path("new.bin"), "some bytes", "some bytes"},
        {"empty file", Path("empty.bin"), "", ""},
        {"a longer file is replaced", File("long.bin", "a much longer content"), "short", "short"},
        {"a missing folder", Path("none/a.bin"), "x", "error: cannot write <root>/none/a.bin: No such file or directory"},
        {"a folder", Path("folder"), "x", "error: cannot write <root>/folder: Is a directory"},
    };
    // Bytes that stay in a buffer until the close would hide this one.
    if (fs::exists("/dev/full")) {
        cases.push_back({"a full disk", "/dev/full", "x", "error: cannot write /dev/full: No space left on device"});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(WriteOutcome(c.path, c.content, root_.string()), c.want) << c.name;
    }
}

// A replacement takes the name in one step: what fails leaves the old file
// as it was and nothing beside it.
TEST_F(DiskWriteTest, AReplacementIsWholeOrNothing) {
    fs::create_directory(root_ / "folder");
    fs::create_directory(root_ / "folder" / "inner");
    struct Case {
        const char* name;
        std::string path;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"new file", Path("new.bin"), "fresh"},
        {"an existing file", File("old.bin", "a much longer old content"), "fresh"},
        {"a missing folder", Path("none/a.bin"), "error: cannot write <root>/none/a.bin: No such file or directory"},
        {"a folder in the way", Path("folder/inner"), "error: cannot write <root>/folder/inner: Is a directory"},
    };
    for (const Case& c : cases) {
        const Status written = ReplaceFile(c.path, Bytes("fresh"));
        const std::string outcome =
            written ? Outcome(ReadFile(c.path), root_.string()) : Refusal(written, root_.string());
        EXPECT_EQ(outcome, c.want) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(root_ / "folder" / "inner"));
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(root_)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder", "inner", "new.bin", "old.bin"}));
}

// A link is followed to the file it names, which is replaced in its own
// folder while the link stays; what is no regular file is refused and left
// as it was. Before, each link here became a plain file of its own, and the
// one to /dev/null would have replaced the device itself, run as root.
TEST_F(DiskWriteTest, AReplacementGoesThroughLinksAndRefusesWhatIsNoFile) {
    fs::create_directory(root_ / "data");
    fs::create_directory(root_ / "links");
    File("data/real.bin", "old content");
    fs::create_symlink("../data/real.bin", root_ / "links" / "relative");
    fs::create_symlink(root_ / "links" / "relative", root_ / "chained");
    fs::create_symlink("../data/later.bin", root_ / "links" / "dangling");
    fs::create_symlink("/dev/null", root_ / "null");
    fs::create_symlink(root_ / "data", root_ / "folder");
    fs::create_symlink("loop", root_ / "loop");
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        // What the replacement says, and the file read back where it landed.
        std::string want;
        std::string landed;
    };
    const Case cases[] = {
        {"a relative link", Path("links/relative"), "", Path("data/real.bin")},
        {"a chain of links", Path("chained"), "", Path("data/real.bin")},
        {"a link to a file not there yet", Path("links/dangling"), "", Path("data/later.bin")},
        {"a FIFO", Path("fifo"), "error: cannot write <root>/fifo: not a regular file", ""},
        {"a link to a device", Path("null"), "error: cannot write <root>/null: not a regular file", ""},
        {"a link to a folder", Path("folder"), "error: cannot write <root>/folder: Is a directory", ""},
        {"a link to itself", Path("loop"), "error: cannot write <root>/loop: Too many levels of symbolic links", ""},
    };
    for (const Case& c : cases) {
        const Status checked = CheckReplaceable(c.path);
        EXPECT_EQ(checked.has_value(), c.want.empty()) << c.name;
        const Status written = ReplaceFile(c.path, Bytes("fresh " + std::string(c.name)));
        EXPECT_EQ(written ? "" : Refusal(written, root_.string()), c.want) << c.name;
        if (!c.landed.empty()) {
            EXPECT_EQ(Outcome(ReadFile(c.landed), root_.string()), "fresh " + std::string(c.name)) << c.name;
        }
    }
    for (const char* link : {"links/relative", "chained", "links/dangling", "null", "folder", "loop"}) {
        EXPECT_TRUE(fs::is_symlink(root_ / link)) << link;
    }
    struct stat st{};
    ASSERT_EQ(::lstat(Path("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(root_ / "data")) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"later.bin", "real.bin"})) << "nothing is left beside the files";
}

// Another user's link in a sticky folder that all may write is where the
// kernel stops following links, and a replacement stops there too. Before,
// the picture went through the planted link and replaced the file it named.
TEST_F(DiskWriteTest, AReplacementFollowsALinkOnlyWhereTheKernelWould) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link or a folder to another user needs root";
    constexpr uid_t kOther = 65534;
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a shared folder", 01777, 0, kOther, false},
        {"the caller's link in a shared folder", 01777, 0, 0, true},
        {"the folder owner's link in a shared folder", 01777, kOther, kOther, true},
        {"another user's link in a folder open to all, not sticky", 0777, 0, kOther, true},
        {"another user's link in a sticky folder not open to all", 01775, 0, kOther, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path folder = root_ / ("shared" + std::to_string(n));
        const std::string victim = File("victim" + std::to_string(n++), "data");
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
        const fs::path link = folder / "o.png";
        fs::create_symlink(victim, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        const std::string refusal = "cannot write " + link.string() + ": a link of another user's in a shared folder (" +
                                    link.string() + "), not followed";
        EXPECT_EQ(CheckReplaceable(link).has_value(), c.followed) << c.name;
        const Status written = ReplaceFile(link, Bytes("picture"));
        EXPECT_EQ(written ? "" : written.error().Message(), c.followed ? "" : refusal) << c.name;
        EXPECT_EQ(Outcome(ReadFile(victim), root_.string()), c.followed ? "picture" : "data") << c.name;
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
    }
    // The same link reached through a chain of the caller's own is refused too.
    fs::create_symlink(root_ / "shared0" / "o.png", root_ / "mine");
    EXPECT_FALSE(ReplaceFile(Path("mine"), Bytes("picture")).has_value());
    EXPECT_EQ(Outcome(ReadFile(Path("victim0")), root_.string()), "data");
}

// A new file is made as open(2) makes one, 0666 less the umask, while a
// replaced file keeps the mode it had. Before, every new file was 0644.
TEST_F(DiskWriteTest, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsMode) {
    struct Case {
        const char* name;
        mode_t umask;
        std::optional<mode_t> existing;
        mode_t want;
    };
    const Case cases[] = {
        {"new, umask 077", 077, std::nullopt, 0600},
        {"new, umask 022", 022, std::nullopt, 0644},
        {"new, umask 002", 002, std::nullopt, 0664},
        {"replaced 0640, umask 077", 077, 0640, 0640},
        {"replaced 0600, umask 002", 002, 0600, 0600},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "file" + std::to_string(n++);
        const std::string path = Path(name);
        if (c.existing) {
            File(name, "old");
            ASSERT_EQ(::chmod(path.c_str(), *c.existing), 0);
        }
        const mode_t was = ::umask(c.umask);
        const Status written = ReplaceFile(path, Bytes("new"));
        ::umask(was);
        ASSERT_TRUE(written.has_value()) << c.name << ": " << written.error().Message();
        struct stat st{};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.want) << c.name;
    }
}

// Every name the folder holds can be replaced: the new file's own name
// fits whatever the target's length. Before, names of 249 bytes and more
// were "File name too long".
TEST_F(DiskWriteTest, AReplacementTakesTheLongestNameAFolderHolds) {
    for (const std::size_t length : {std::size_t{248}, std::size_t{249}, std::size_t{255}}) {
        const std::string path = File(std::string(length, 'n'), "old");
        const Status written = ReplaceFile(path, Bytes("new"));
        ASSERT_TRUE(written.has_value()) << length << ": " << written.error().Message();
        EXPECT_EQ(Outcome(ReadFile(path), root_.string()), "new") << length;
        const Status created = ReplaceFile(Path(std::string(length, 'c')), Bytes("made"));
        EXPECT_TRUE(created.has_value()) << length;
    }
    EXPECT_EQ(Refusal(ReplaceFile(Path(std::string(256, 'n')), Bytes("x")), root_.string()),
              "error: cannot write <root>/" + std::string(256, 'n') + ": File name too long");
    std::size_t left = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_)) ++left;
    EXPECT_EQ(left, 6u) << "nothing is left beside the files";
}

}  // namespace
}  // namespace zarn::fileutil::disk
