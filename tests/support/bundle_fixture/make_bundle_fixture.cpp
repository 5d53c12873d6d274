// Writes the files of the packaged tests' fixture bundle: a small asset tree
// (nested folders, a name with a blank, files from empty to a few hundred
// kilobytes) and, beside it, members that are stored as they are: one that is
// not gzip, one cut off halfway, and two members joined.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/gzip_member.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

bool Write(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::fprintf(stderr, "make_bundle_fixture: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Deterministic bytes; words from a small vocabulary keep them compressible
// the way real assets are, raw noise would not be.
Bytes Pseudo(std::size_t size, std::uint32_t seed, bool binary) {
    static const char* const words[] = {"goon ", "wall ", "tile ", "sheet ", "alert ", "16x32 ", "\n"};
    Bytes out;
    out.reserve(size);
    std::uint32_t state = seed;
    while (out.size() < size) {
        state = state * 1664525u + 1013904223u;
        if (binary && (state >> 28) < 6) {
            out.push_back(static_cast<std::uint8_t>(state >> 16));
            continue;
        }
        for (const char* c = words[(state >> 24) % 7]; *c && out.size() < size; ++c) out.push_back(*c);
    }
    return out;
}

Bytes Gzip(const Bytes& data) { return zarn::testsupport::GzipMember(data); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bundle_fixture OUTDIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path assets = out / "root" / "assets";
    bool ok = true;
    ok &= Write(assets / "readme.txt", Text("Fixture bundle for the packaged tests.\n"));
    ok &= Write(assets / "empty.dat", {});
    ok &= Write(assets / "images" / "alias.json", Text("{\"tiles\": \"16\"}\n"));
    ok &= Write(assets / "images" / "16x32" / "goon_sheet.png", Pseudo(2793, 1, true));
    ok &= Write(assets / "images" / "tiles" / "wall.png", Pseudo(500, 2, true));
    ok &= Write(assets / "audio" / "alert back.ceol", Pseudo(1200, 3, false));
    ok &= Write(assets / "audio" / "music" / "theme.ceol", Pseudo(4000, 4, false));
    ok &= Write(assets / "data" / "large.bin", Pseudo(300000, 5, true));

    const fs::path stored = out / "stored";
    ok &= Write(stored / "not_gzip.bin", Text("this is not gzip data\n"));
    Bytes truncated = Gzip(Pseudo(5000, 6, false));
    truncated.resize(truncated.size() / 2);
    ok &= Write(stored / "truncated.gz", truncated);
    Bytes joined = Gzip(Text("first member, "));
    const Bytes second = Gzip(Text("second member\n"));
    joined.insert(joined.end(), second.begin(), second.end());
    ok &= Write(stored / "joined.gz", joined);
    return ok ? 0 : 1;
}
