#include "packaged/bundle.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "support/gzip_member.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Gzip(const std::string& text) { return zarn::testsupport::GzipMember(text); }

// An index that claims more bytes than the blob holds reads only what is
// there, so the member is cut off; the blob vector is exactly its size, so
// AddressSanitizer catches any read past it.
TEST(BundleIndex, EntriesPastTheBlobReadOnlyWhatIsThere) {
    const Bytes member = Gzip(std::string(4000, 'z') + "end");
    const Bytes blob(member.begin(), member.begin() + member.size() / 2);
    const packaged::Entry entries[] = {
        {"assets/cut.bin", 0, member.size(), 4003},
        {"assets/outside.bin", blob.size() + 100, 50, 10},
    };
    const packaged::Bundle bundle(entries, blob);

    const auto cut = bundle.Asset("assets/cut.bin");
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error().Message(),
              R"(Asset assets/cut.bin can't read by error: Read "assets/cut.bin": unexpected EOF)");
    const auto outside = bundle.Asset("assets/outside.bin");
    ASSERT_FALSE(outside);
    EXPECT_EQ(outside.error().Message(),
              R"(Asset assets/outside.bin can't read by error: Read "assets/outside.bin": EOF)");
}

// A hand-made index may name a path twice or use a file as a folder; the
// first file keeps its place and the tree stays a tree.
TEST(BundleIndex, ConflictingKeysKeepTheFirstFile) {
    const Bytes first = Gzip("first");
    const Bytes second = Gzip("second");
    Bytes blob = first;
    blob.insert(blob.end(), second.begin(), second.end());
    const packaged::Entry entries[] = {
        {"a/b.txt", 0, first.size(), 5},
        {"a/b.txt", first.size(), second.size(), 6},
        {"a/b.txt/c.txt", first.size(), second.size(), 6},
    };
    const packaged::Bundle bundle(entries, blob);

    const auto bytes = bundle.Asset("a/b.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "first");
    EXPECT_FALSE(bundle.Asset("a/b.txt/c.txt"));
    EXPECT_EQ(bundle.AssetDir("a"), (std::vector<std::string>{"b.txt"}));
    EXPECT_FALSE(bundle.AssetDir("a/b.txt"));
}

}  // namespace
