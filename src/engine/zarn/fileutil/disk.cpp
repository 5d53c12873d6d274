#include "zarn/fileutil/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

namespace zarn::fileutil::disk {
namespace fs = std::filesystem;

namespace {

Error DiskError(const char* op, const std::string& path, const std::string& reason) {
    return Error(std::string(op) + " " + path + ": " + reason);
}

std::string Reason(int err) { return std::generic_category().message(err); }

Error TooLarge(const std::string& name, std::size_t maxBytes) {
    return DiskError("read", name, "larger than " + std::to_string(maxBytes) + " bytes");
}

// A directory opens as a file on Linux and only fails on the first read;
// a FIFO blocks in the open itself; a device may never end.
Status RegularOnly(const std::string& path, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return std::unexpected(DiskError("open", path, "is a directory"));
    if (!S_ISREG(st.st_mode)) return std::unexpected(DiskError("open", path, "not a regular file"));
    return {};
}

// The file is looked at before the stream opens it, since opening a FIFO
// would already block. A missing file is left to the open, whose error
// names the reason.
Result<std::unique_ptr<std::ifstream>> OpenFile(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) {
        if (auto regular = RegularOnly(path, st); !regular) return std::unexpected(regular.error());
    }
    errno = 0;
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!in->is_open()) {
        int err = errno;
        return std::unexpected(DiskError("open", path, err != 0 ? Reason(err) : "cannot be opened"));
    }
    return in;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

Result<std::unique_ptr<std::istream>> Open(const std::string& path) {
    auto in = OpenFile(path);
    if (!in) return std::unexpected(in.error());
    return std::unique_ptr<std::istream>(std::move(*in));
}

// Opened without blocking, so a FIFO is seen for what it is by the same
// descriptor that would be read; regular files ignore the flag.
Result<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::size_t maxBytes) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return std::unexpected(DiskError("open", path, Reason(errno)));
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) return std::unexpected(DiskError("open", path, Reason(errno)));
    if (auto regular = RegularOnly(path, st); !regular) return std::unexpected(regular.error());
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return std::unexpected(TooLarge(path, maxBytes));
    return ReadDescriptor(fd.get(), path, maxBytes);
}

// The size is a hint only, where there is one: a file may grow while it is
// read, those under /proc report none, and a pipe has none at all.
Result<std::vector<std::uint8_t>> ReadDescriptor(int fd, const std::string& name, std::size_t maxBytes) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(DiskError("read", name, Reason(errno)));
        }
        if (got == 0) break;
        if (static_cast<std::size_t>(got) > maxBytes - bytes.size()) return std::unexpected(TooLarge(name, maxBytes));
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

Result<std::vector<DirEntry>> ReadDir(const std::string& path) {
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) return std::unexpected(DiskError("open", path, ec.message()));
    std::vector<DirEntry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        entries.push_back({it->path().filename().string(), it->is_directory(typeEc)});
    }
    if (ec) return std::unexpected(DiskError("readdir", path, ec.message()));
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

// Written straight to the descriptor: no stream buffer holds bytes back, so
// a full disk shows at the write that meets it, and the close is checked
// for what the system itself held back.
namespace {

// Every byte to fd; the reason of the first failure, or nothing.
std::optional<std::string> WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return put < 0 ? Reason(errno) : "nothing was written";
        done += static_cast<std::size_t>(put);
    }
    return std::nullopt;
}

// Closes fd after a write; the reason the write or the close failed, or
// nothing.
std::optional<std::string> Close(int fd, std::optional<std::string> written) {
    if (::close(fd) != 0 && !written) return Reason(errno);
    return written;
}

}  // namespace

Status WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return std::unexpected(DiskError("cannot write", path, Reason(errno)));
    if (auto reason = Close(fd, WriteAll(fd, bytes))) return std::unexpected(DiskError("cannot write", path, *reason));
    return {};
}

namespace {

// Whether the kernel would follow the link at `link`, whose owner is
// `linkOwner`: in a sticky folder that everyone may write (/tmp), only a
// link of the caller's own or of the folder's owner is followed (Linux's
// protected symlinks). Resolving links here bypasses that guard, so it is
// kept here too: another user's link there must not aim our write.
bool MayFollow(const fs::path& link, uid_t linkOwner) {
    const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
    struct stat dir{};
    if (::stat(folder.c_str(), &dir) != 0) return false;
    const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return !shared || linkOwner == ::geteuid() || linkOwner == dir.st_uid;
}

// Where a replacement of path lands: a name in a folder, and the regular
// file that name holds now, if any.
struct Destination {
    fs::path folder;
    std::string name;
    std::optional<struct stat> existing;
};

// The file a replacement of path lands on: path itself, or, through any
// chain of symbolic links, the file the last one names (which need not
// exist yet), so the link stays a link. Refused when that is anything but
// a regular file: renaming over a device or a FIFO would swap the node for
// a plain file, and as root that reaches /dev/null.
Result<Destination> Resolve(const std::string& path) {
    const auto refused = [&](const std::string& reason) {
        return std::unexpected(DiskError("cannot write", path, reason));
    };
    // A name ending in a slash names a folder, as open(2) takes it.
    if (path.empty()) return refused(Reason(ENOENT));
    if (path.back() == '/') return refused(Reason(EISDIR));
    const auto landing = [](const fs::path& at, std::optional<struct stat> existing) {
        return Destination{at.has_parent_path() ? at.parent_path() : fs::path("."), at.filename().string(), existing};
    };
    fs::path at = path;
    // As many links as the system itself follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st{};
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno == ENOENT) return landing(at, std::nullopt);
            return refused(Reason(errno));
        }
        if (S_ISREG(st.st_mode)) return landing(at, st);
        if (S_ISDIR(st.st_mode)) return refused(Reason(EISDIR));
        if (!S_ISLNK(st.st_mode)) return refused("not a regular file");
        if (!MayFollow(at, st.st_uid)) {
            return refused("a link of another user's in a shared folder (" + at.string() + "), not followed");
        }
        std::error_code ec;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) return refused(ec.message());
        if (!target.has_filename()) return refused(Reason(EISDIR));
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return refused(Reason(ELOOP));
}

// A name for the new file beside one called `name`: its start, cut so the
// whole stays within the longest name a folder holds, then a random tail.
// The file it names is not there yet (the open that makes it says so).
std::string TemporaryName(const std::string& name, std::mt19937_64& draw) {
    static constexpr char kTail[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    static constexpr std::size_t kTailLength = 8;
    std::string temp = "." + name.substr(0, NAME_MAX - 2 - kTailLength) + ".";
    for (std::size_t i = 0; i < kTailLength; ++i) temp += kTail[draw() % (sizeof kTail - 1)];
    return temp;
}

// Makes a new file in the folder with a name of its own, as open(2) makes
// any new file: the mode is 0666 less the umask (or the folder's default
// ACL). Returns the descriptor, or -1 with errno set.
int CreateTemporary(int folder, const std::string& name, std::string& temp) {
    std::mt19937_64 draw{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryName(name, draw);
        const int fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A replacement takes the owner and mode of the file it replaces, but only
// while the name still holds that very file: a link or another file put
// there since it was looked at gives nothing, and the new file stays as it
// was made. The owner and group are kept where the caller may give them
// (root may); where not, the set-user-ID and set-group-ID bits are dropped,
// as the kernel drops them when another user writes a file. A mode or owner
// that cannot be set leaves the file as made, which is never more than
// 0666 less the umask.
void KeepOwnerAndMode(int fd, int folder, const std::string& name, const struct stat& seen) {
    struct stat now{};
    if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISREG(now.st_mode) || now.st_dev != seen.st_dev || now.st_ino != seen.st_ino) return;
    struct stat made{};
    if (::fstat(fd, &made) != 0) return;
    mode_t mode = now.st_mode & 07777;
    if (made.st_uid != now.st_uid || made.st_gid != now.st_gid) {
        if (::fchown(fd, now.st_uid, now.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), now.st_gid);
        if (::fstat(fd, &made) != 0) return;
        if (made.st_uid != now.st_uid || made.st_gid != now.st_gid) mode &= ~mode_t{S_ISUID | S_ISGID};
    }
    (void)::fchmod(fd, mode);
}

}  // namespace

// What the folder allows is read off it, not tried: nothing is made.
Status CheckReplaceable(const std::string& path) {
    const auto refused = [&](int err) { return std::unexpected(DiskError("cannot write", path, Reason(err))); };
    const auto destination = Resolve(path);
    if (!destination) return std::unexpected(destination.error());
    struct stat folder{};
    if (::stat(destination->folder.c_str(), &folder) != 0) return refused(errno);
    if (!S_ISDIR(folder.st_mode)) return refused(ENOTDIR);
    if (::faccessat(AT_FDCWD, destination->folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return refused(errno);
    // In a sticky folder only the file's owner, the folder's or root may
    // rename over a file.
    const uid_t caller = ::geteuid();
    const auto& existing = destination->existing;
    if ((folder.st_mode & S_ISVTX) != 0 && existing && caller != 0 && existing->st_uid != caller &&
        folder.st_uid != caller) {
        return refused(EPERM);
    }
    return {};
}

// The new file is made and renamed through a descriptor of its folder, so
// neither name has to fit in a path as well as the folder's.
Status ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const auto failed = [&](const std::string& reason) {
        return std::unexpected(DiskError("cannot write", path, reason));
    };
    const auto destination = Resolve(path);
    if (!destination) return std::unexpected(destination.error());
    const std::string& name = destination->name;
    Descriptor folder(::open(destination->folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return failed(Reason(errno));
    std::string temp;
    const int fd = CreateTemporary(folder.get(), name, temp);
    if (fd < 0) return failed(Reason(errno));
    std::optional<std::string> written = WriteAll(fd, bytes);
    if (!written && destination->existing) KeepOwnerAndMode(fd, folder.get(), name, *destination->existing);
    if (auto reason = Close(fd, std::move(written))) {
        ::unlinkat(folder.get(), temp.c_str(), 0);
        return failed(*reason);
    }
    if (::renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) != 0) {
        const std::string reason = Reason(errno);
        ::unlinkat(folder.get(), temp.c_str(), 0);
        return failed(reason);
    }
    return {};
}

}  // namespace zarn::fileutil::disk
