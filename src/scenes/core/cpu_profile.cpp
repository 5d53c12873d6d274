#include "cpu_profile.h"

#include <fcntl.h>
#include <unistd.h>

#include <gperftools/profiler.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "printutil/printable.h"
#include "zarn/fileutil/disk.h"

namespace core {

namespace disk = zarn::fileutil::disk;

namespace {

// A profile under way: where it goes, the end of the pipe the profiler
// writes into, and the thread that reads the other end to the close.
struct Running {
    std::string file;
    int into = -1;
    std::thread drain;
    zarn::Result<std::vector<std::uint8_t>> bytes = std::vector<std::uint8_t>{};
};

std::unique_ptr<Running> running;

// gperftools' header: five machine words, 0, 3 (words in the header after
// these two), 0, the sampling period and 0. Anything else is no profile.
bool LooksLikeProfile(const std::vector<std::uint8_t>& bytes) {
    std::uintptr_t header[5];
    if (bytes.size() < sizeof header) return false;
    std::memcpy(header, bytes.data(), sizeof header);
    return header[0] == 0 && header[1] == 3 && header[2] == 0 && header[3] > 0 && header[4] == 0;
}

// The profile's errors reach the terminal and quote the file as it was
// given (the disk's too), so each is made printable whole.
zarn::Error ProfileError(const std::string& message) { return zarn::Error(printutil::Printable(message)); }

}  // namespace

zarn::Status StartCPUProfile(const std::string& file) {
    // Emptied here first so that a path that cannot be written fails before
    // the run, with the system's reason.
    if (auto created = disk::ReplaceFile(file, {}); !created) {
        return std::unexpected(ProfileError(created.error().Message()));
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return std::unexpected(ProfileError("could not start the CPU profile into " + file + ": " + std::strerror(errno)));
    }
    auto profile = std::make_unique<Running>();
    profile->file = file;
    profile->into = ends[1];
    profile->drain = std::thread([from = ends[0], bytes = &profile->bytes] {
        *bytes = disk::ReadDescriptor(from, "the CPU profile", std::numeric_limits<std::size_t>::max());
        ::close(from);
    });
    // The profiler opens its file by name; this one is the pipe.
    const std::string pipeName = "/proc/self/fd/" + std::to_string(ends[1]);
    if (ProfilerStart(pipeName.c_str()) == 0) {
        ::close(profile->into);
        profile->drain.join();
        return std::unexpected(ProfileError("could not start the CPU profile into " + file));
    }
    running = std::move(profile);
    return {};
}

zarn::Status StopCPUProfile() {
    if (!running) return {};
    const std::unique_ptr<Running> profile = std::move(running);
    ProfilerStop();
    // The profiler has closed its own end: with ours closed too, the
    // reader meets the end of the profile.
    ::close(profile->into);
    profile->drain.join();
    if (!profile->bytes) return std::unexpected(profile->bytes.error());
    if (!LooksLikeProfile(*profile->bytes)) {
        return std::unexpected(ProfileError("the CPU profile for " + profile->file + " came out empty or broken"));
    }
    if (auto written = disk::ReplaceFile(profile->file, *profile->bytes); !written) {
        return std::unexpected(ProfileError(written.error().Message()));
    }
    return {};
}

}  // namespace core
