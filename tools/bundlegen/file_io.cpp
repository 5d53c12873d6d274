/*
 * Reads and writes whole files through C stdio, each FILE held in a unique_ptr so it is closed on
 * every path, a throw included. Failure builds the message from errno, which each function clears
 * before opening.
 */
#include "bundlegen/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace bundlegen {

namespace {

struct FileCloser {
    // Runs only for files still owned at scope exit; WriteFile releases its file to check the
    // close itself.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads errno when called, so it must be built right after the failing call.
std::runtime_error Failure(const char* what, const std::filesystem::path& path) {
    return std::runtime_error(std::string("cannot ") + what + " " + path.string() + ": " +
                              std::strerror(errno));
}

}  // namespace

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) throw Failure("read", path);
    std::vector<std::uint8_t> bytes;
    // Reads in 64 KiB pieces; a short read means end of file or an error, which ferror tells apart
    // afterwards.
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get())) throw Failure("read", path);
    return bytes;
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) throw Failure("write", path);
    // An empty span writes nothing, leaving an empty file.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        throw Failure("write", path);
    }
    // Buffered data can fail only at close, so its result is checked; release hands the file over
    // so it is not closed twice.
    if (std::fclose(file.release()) != 0) throw Failure("write", path);
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    // Views the text's characters as bytes, without copying.
    WriteFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace bundlegen
