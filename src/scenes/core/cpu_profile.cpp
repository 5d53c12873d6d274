#include "cpu_profile.h"

#include <gperftools/profiler.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace core {

namespace {

bool running = false;

}  // namespace

zarn::Status StartCPUProfile(const std::string& file) {
    // Created here first so that a path that cannot be written fails with
    // the system's reason; the profiler would say only that it did not start.
    std::FILE* created = std::fopen(file.c_str(), "wb");
    if (created == nullptr) {
        return std::unexpected(zarn::Error("open " + file + ": " + std::strerror(errno)));
    }
    std::fclose(created);
    if (ProfilerStart(file.c_str()) == 0) {
        return std::unexpected(zarn::Error("could not start the CPU profile into " + file));
    }
    running = true;
    return {};
}

void StopCPUProfile() {
    if (!running) return;
    ProfilerStop();
    running = false;
}

}  // namespace core
