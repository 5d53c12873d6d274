#include "zarn/fileutil/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace zarn::fileutil {

Status FlushStandardOutput() {
    // A write that failed earlier may have dropped what it held, leaving
    // nothing to flush now and its reason only in errno.
    const int earlier = errno;
    errno = 0;
    const bool cppFailed = !std::cout.flush();
    const bool cFailed = std::fflush(stdout) != 0;
    if (!cppFailed && !cFailed && !std::ferror(stdout)) return {};
    const int err = errno != 0 ? errno : earlier;
    // Left there, so that a second look tells the same reason.
    errno = err;
    return std::unexpected(
        Error(std::string("cannot write standard output: ") + (err != 0 ? std::strerror(err) : "write error")));
}

int FinishStandardOutput(std::string_view program, int status, int failedStatus) {
    const Status flushed = FlushStandardOutput();
    if (flushed) return status;
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 flushed.error().Message().c_str());
    std::fflush(stderr);
    return failedStatus;
}

}  // namespace zarn::fileutil
