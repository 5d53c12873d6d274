/*
 * Writes a byte vector to a file in one piece, turning a failed open, short write or failed close
 * into std::runtime_error naming the file and the system's reason.
 */
#include "assetgen/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

std::runtime_error Failure(const std::filesystem::path& file, int err) {
    return std::runtime_error("cannot write " + file.string() + ": " + std::strerror(err));
}

}  // namespace

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) throw Failure(file, errno);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        // errno is saved here because fclose may change it.
        const int err = errno;
        std::fclose(out);
        throw Failure(file, err);
    }
    if (std::fclose(out) != 0) throw Failure(file, errno);
}

}  // namespace assetgen
