#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bundlegen {

// A member whose bytes go into the blob exactly as they are in a file.
struct StoredMember {
    std::string key;
    std::filesystem::path file;
};

struct Options {
    std::filesystem::path root;     // every file below it is gzipped
    std::string symbol;             // "ns::Name" of the generated function
    std::filesystem::path blob;     // the concatenated members
    std::filesystem::path assembly; // the .S that links the blob in
    std::filesystem::path index;    // the .cpp with the entries
    std::filesystem::path depfile;  // optional: inputs, for the build tool
    std::vector<StoredMember> stored;
};

// Reads the command line; throws std::runtime_error saying what is wrong.
Options ParseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace bundlegen
