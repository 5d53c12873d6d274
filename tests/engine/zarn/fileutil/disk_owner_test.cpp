#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "zarn/fileutil/disk.h"

// Who owns a replaced file and what it may do, as root and as another user,
// and what a check answers before the write. Giving files to other users
// needs root, as CI runs; elsewhere these skip with the reason.
namespace zarn::fileutil::disk {
namespace {
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr uid_t kOther = 65533;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The message of a failed write or check, "" for a success, with the
// folder written <root>.
std::string Said(const Status& status, const std::string& root) {
    if (status) return "";
    std::string message = status.error().Message();
    for (auto at = message.find(root); at != std::string::npos; at = message.find(root)) {
        message.replace(at, root.size(), "<root>");
    }
    return message;
}

// Runs work in a child process that has become user uid (and group uid),
// and returns what work returned. The child leaves by _exit, so nothing of
// the test's own state is torn down twice.
std::string AsUser(uid_t uid, const std::function<std::string()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string out = "could not become the user";
        if (::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0) out = work();
        const char* at = out.data();
        for (std::size_t left = out.size(); left > 0;) {
            const ssize_t put = ::write(pipeEnds[1], at, left);
            if (put <= 0) break;
            at += put;
            left -= static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string out;
    char chunk[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}

class DiskOwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "giving files and folders to other users needs root";
        std::string pattern = (fs::temp_directory_path() / "disk_owner_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Other users reach the folders made in here.
        ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
    }
    void TearDown() override {
        if (!root_.empty()) fs::remove_all(root_);
    }

    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    std::string Folder(const std::string& name, mode_t mode, uid_t owner) const {
        fs::create_directories(root_ / name);
        EXPECT_EQ(::chmod(Path(name).c_str(), mode), 0);
        EXPECT_EQ(::chown(Path(name).c_str(), owner, owner), 0);
        return Path(name);
    }
    std::string File(const std::string& name, mode_t mode, uid_t owner) const {
        std::ofstream(root_ / name, std::ios::binary) << "old";
        EXPECT_EQ(::chown(Path(name).c_str(), owner, owner), 0);
        EXPECT_EQ(::chmod(Path(name).c_str(), mode), 0);
        return Path(name);
    }

    fs::path root_;
};

struct Owned {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool operator==(const Owned&) const = default;
};

void PrintTo(const Owned& o, std::ostream* out) {
    *out << o.uid << ":" << o.gid << " " << std::oct << o.mode << std::dec;
}

Owned OwnerOf(const std::string& path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return {0, 0, 0};
    return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

// A replaced file stays its owner's, with its mode, when root writes it; a
// user who may not give a file away keeps it, without the set-ID bits that
// would run as the old owner. Before, root took every file it replaced: a
// nobody's 4755 file became a set-user-ID root file, and a user's 0640
// file one the user could no longer read.
TEST_F(DiskOwnerTest, AReplacedFileKeepsItsOwnerWhereTheWriterMayGiveIt) {
    Folder("open", 0777, 0);
    struct Case {
        const char* name;
        uid_t writer;
        Owned before;
        Owned after;
    };
    const Case cases[] = {
        {"root replaces nobody's set-user-ID file", 0, {kNobody, kNobody, 04755}, {kNobody, kNobody, 04755}},
        {"root replaces a user's private file", 0, {kNobody, kNobody, 0640}, {kNobody, kNobody, 0640}},
        {"root replaces its own file", 0, {0, 0, 0600}, {0, 0, 0600}},
        {"a user replaces another's set-ID file", kNobody, {kOther, kOther, 06755}, {kNobody, kNobody, 0755}},
        {"a user replaces another's plain file", kNobody, {kOther, kOther, 0664}, {kNobody, kNobody, 0664}},
        {"a user replaces their own set-user-ID file", kNobody, {kNobody, kNobody, 04750}, {kNobody, kNobody, 04750}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = File("open/f" + std::to_string(n++), c.before.mode, c.before.uid);
        ASSERT_EQ(::chown(path.c_str(), c.before.uid, c.before.gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.before.mode), 0);
        const auto replace = [&] { return Said(ReplaceFile(path, Bytes("new")), root_.string()); };
        EXPECT_EQ(c.writer == 0 ? replace() : AsUser(c.writer, replace), "") << c.name;
        EXPECT_EQ(OwnerOf(path), c.after) << c.name;
    }
}

// A link put in the file's place while the replacement is written gives the
// new file nothing of the file it names. Before, the mode was read through
// the name, link and all: a user who swapped links in beside root's writes
// got root-owned files with the mode of their own 4711 file.
TEST_F(DiskOwnerTest, ALinkSwappedInWhileWritingLendsTheNewFileNothing) {
    const std::string folder = Folder("users", 0755, kNobody);
    const std::string target = folder + "/o.png";
    const std::string setUid = File("users/setuid", 04711, kNobody);
    // The other user swaps the name, as fast as it can, between a link to
    // their set-user-ID file, a dangling link and a file of their own.
    const pid_t swapper = ::fork();
    if (swapper == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
        const std::string link = folder + "/link", dangling = folder + "/dangling", own = folder + "/own";
        for (;;) {
            (void)::symlink(setUid.c_str(), link.c_str());
            (void)::rename(link.c_str(), target.c_str());
            (void)::symlink("missing/file", dangling.c_str());
            (void)::rename(dangling.c_str(), target.c_str());
            const int fd = ::open(own.c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd >= 0) ::close(fd);
            (void)::rename(own.c_str(), target.c_str());
        }
    }
    ASSERT_GT(swapper, 0);
    int stayed = 0, setIdOfRoot = 0;
    for (int attempt = 0; attempt < 20000 && stayed < 200; ++attempt) {
        if (!ReplaceFile(target, Bytes("picture"))) continue;
        struct stat st{};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != 0) continue;
        ++stayed;
        if ((st.st_mode & (S_ISUID | S_ISGID | S_IXUSR)) != 0) ++setIdOfRoot;
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    EXPECT_GT(stayed, 0) << "no replacement of root's stayed long enough to be looked at";
    EXPECT_EQ(setIdOfRoot, 0) << "of " << stayed << " files of root's that stayed";
}

// A check before the work answers as the write itself would. Before, it
// said yes to no name at all, to a folder the caller may not write and to a
// dangling link into a missing folder, and the write failed after the work.
TEST_F(DiskOwnerTest, ACheckAnswersAsTheReplacementWould) {
    Folder("roots", 0755, 0);
    Folder("shared", 01777, 0);
    File("shared/roots.png", 0644, 0);
    File("plain", 0644, 0);
    fs::create_symlink("missing/folder/o.png", Path("dangling"));
    struct Case {
        const char* name;
        uid_t caller;
        std::string path;
        std::string refusal;
    };
    const Case cases[] = {
        {"no name", 0, "", "cannot write : No such file or directory"},
        {"a name ending in a slash", 0, Path("new/"), "cannot write <root>/new/: Is a directory"},
        {"a dangling link into a missing folder", 0, Path("dangling"),
         "cannot write <root>/dangling: No such file or directory"},
        {"a file as a folder", 0, Path("plain/o.png"), "cannot write <root>/plain/o.png: Not a directory"},
        {"a folder the caller may not write", kNobody, Path("roots/o.png"),
         "cannot write <root>/roots/o.png: Permission denied"},
        {"another user's file in a sticky folder", kNobody, Path("shared/roots.png"),
         "cannot write <root>/shared/roots.png: Operation not permitted"},
        {"a new file in a sticky folder", kNobody, Path("shared/mine.png"), ""},
        {"a new file", 0, Path("roots/o.png"), ""},
    };
    for (const Case& c : cases) {
        const auto checkThenWrite = [&] {
            return Said(CheckReplaceable(c.path), root_.string()) + "|" +
                   Said(ReplaceFile(c.path, Bytes("new")), root_.string());
        };
        EXPECT_EQ(c.caller == 0 ? checkThenWrite() : AsUser(c.caller, checkThenWrite), c.refusal + "|" + c.refusal)
            << c.name;
    }
}

}  // namespace
}  // namespace zarn::fileutil::disk
