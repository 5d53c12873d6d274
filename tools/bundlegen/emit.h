#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bundlegen {

// Where one member lies in the blob, as the generated index records it.
struct IndexEntry {
    std::string key;
    std::uint64_t offset;
    std::uint64_t stored;
    std::uint64_t size;
};

// The assembler source that links the blob file in, between a start and an
// end symbol named after the bundle's symbol.
std::string AssemblyText(const std::string& symbol, const std::filesystem::path& blob);

// The C++ source with the entries and the function (symbol) that returns the
// bundle over them.
std::string IndexText(const std::string& symbol, const std::vector<IndexEntry>& entries);

// A make-style dependency line: target depends on every input.
std::string DepfileText(const std::filesystem::path& target,
                        const std::vector<std::filesystem::path>& inputs);

}  // namespace bundlegen
