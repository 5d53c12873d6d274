// bundlegen: packs a folder of assets into one blob of gzip members plus the
// sources that link it into the program (see cmake/ZarnBundle.cmake).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "bundlegen/collect.h"
#include "bundlegen/emit.h"
#include "bundlegen/file_io.h"
#include "bundlegen/gzip_member.h"
#include "bundlegen/options.h"

namespace bundlegen {
namespace {

// Reads the members in key order and appends each to one blob, recording its offset, the bytes it
// takes there and its inflated length, then writes the blob, the assembler and index sources and,
// when asked, a depfile. A failure throws at once, so outputs already written stay as they are.
void Run(const Options& options) {
    const Collection collection = Collect(options.root, options.stored);
    std::vector<std::uint8_t> blob;
    std::vector<IndexEntry> entries;
    // The depfile lists the walked folders alongside every file read.
    std::vector<std::filesystem::path> inputs = collection.folders;
    for (const Source& source : collection.sources) {
        const std::vector<std::uint8_t> bytes = ReadFile(source.file);
        inputs.push_back(source.file);
        // size starts as the file's own length, which is the inflated length for a member that is
        // gzipped here.
        IndexEntry entry{source.key, blob.size(), 0, bytes.size()};
        if (source.verbatim) {
            // Kept as given: pre-compressed data, or a member that is meant
            // not to inflate. An unknown length is recorded as 0.
            const auto size = InflatedSize(bytes);
            if (!size) {
                std::fprintf(stderr, "bundlegen: note: stored member %s does not inflate\n",
                             source.key.c_str());
            }
            entry.size = size.value_or(0);
            blob.insert(blob.end(), bytes.begin(), bytes.end());
        } else {
            const std::vector<std::uint8_t> member = GzipMember(bytes);
            blob.insert(blob.end(), member.begin(), member.end());
        }
        // E.g. a 1000-byte file gzipped to 300 bytes at offset 500 records stored 300 and size
        // 1000.
        entry.stored = blob.size() - entry.offset;
        entries.push_back(std::move(entry));
    }
    // This absolute path is what the assembler source is given and the depfile names as its
    // target.
    const auto blobPath = std::filesystem::absolute(options.blob);
    WriteFile(blobPath, blob);
    WriteFile(options.assembly, AssemblyText(options.symbol, blobPath));
    WriteFile(options.index, IndexText(options.symbol, entries));
    if (!options.depfile.empty()) {
        // Inputs are made absolute only for the depfile.
        for (auto& input : inputs) input = std::filesystem::absolute(input);
        WriteFile(options.depfile, DepfileText(blobPath, inputs));
    }
}

}  // namespace
}  // namespace bundlegen

// Exit status 2 for bad arguments, printed with the usage text; 1 for a failure while bundling; 0
// on success.
int main(int argc, char** argv) {
    bundlegen::Options options;
    try {
        options = bundlegen::ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bundlegen: %s\n%s\n", error.what(), bundlegen::kUsage);
        return 2;
    }
    try {
        bundlegen::Run(options);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bundlegen: %s\n", error.what());
        return 1;
    }
}
