/*
 * Checks packaged::bindataRead and bindataReadBytes. Both inflate a gzip stream of one or more
 * concatenated members, given a key for error messages and an optional output-size hint. Inputs
 * are built with a zlib helper and are sometimes joined, cut or changed in a single byte. Every
 * case runs through both readers, which must agree on the bytes they return and on their error
 * text of the form Read "key": reason.
 */
#include "packaged/bindata_read.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/gzip_member.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the characters of a string into bytes, with no terminator.
Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Some bytes that compress, then some that do not, so members span several
// deflate blocks of both kinds.
Bytes Sample(std::size_t size) {
    Bytes out(size);
    // A linear congruential generator with the fixed seed 7, so the same size always yields the
    // same bytes. Its top byte fills the second half.
    std::uint32_t state = 7;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        // The first half repeats a 7-character pattern that deflates well; the second half is
        // pseudo-random and barely compresses.
        out[i] = i < size / 2 ? static_cast<std::uint8_t>("sorvik "[i % 7]) : static_cast<std::uint8_t>(state >> 24);
    }
    return out;
}

// One gzip member; header, when given, sets the optional fields.
Bytes Gzip(const Bytes& data, gz_header* header = nullptr) { return zarn::testsupport::GzipMember(data, header); }

// Appends b to a copy of a.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Returns a copy with one byte replaced. at() throws if the offset is out of range.
Bytes Changed(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

struct ReadCase {
    const char* label;
    Bytes input;
    Bytes expected;
};

TEST(BindataRead, InflatesWholeStreams) {
    const Bytes sample = Sample(200000);
    Bytes name = Text("goon_sheet.png");
    // The gzip name and comment fields are zero-terminated, so the terminator is appended by hand.
    // The extra field is sized by extra_len instead.
    name.push_back(0);
    Bytes comment = Text("a comment");
    comment.push_back(0);
    Bytes extra = Text("XYextra");
    gz_header full{};
    full.name = name.data();
    full.comment = comment.data();
    full.extra = extra.data();
    full.extra_len = static_cast<uInt>(extra.size());
    // A non-zero hcrc makes the header carry a CRC16 of itself.
    full.hcrc = 1;
    full.os = 3;

    const ReadCase cases[] = {
        {"one member", Gzip(Text("hello")), Text("hello")},
        {"empty file", Gzip({}), {}},
        {"large, several blocks", Gzip(sample), sample},
        {"header with name, comment, extra and checksum", Gzip(Text("hello"), &full), Text("hello")},
        {"members read one after another", Join(Gzip(Text("first ")), Gzip(Text("second"))),
         Text("first second")},
        {"an empty member between", Join(Join(Gzip(Text("a")), Gzip({})), Gzip(Text("b"))), Text("ab")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The hint only sizes the buffer: none, short, exact and absurd all
        // agree, in either kind of buffer.
        for (const std::size_t hint : {std::size_t{0}, std::size_t{3}, c.expected.size(), SIZE_MAX}) {
            const auto bytes = packaged::bindataRead(c.input, "k", hint);
            ASSERT_TRUE(bytes) << bytes.error().Message();
            EXPECT_EQ(*bytes, c.expected);
            const auto unzeroed = packaged::bindataReadBytes(c.input, "k", hint);
            ASSERT_TRUE(unzeroed) << unzeroed.error().Message();
            EXPECT_TRUE(*unzeroed == c.expected) << "hint " << hint;
        }
    }
}

// Outputs of several megabytes (the songs) are sized another way first; the
// bytes are the same whether the hint is exact, too large or too small.
TEST(BindataRead, InflatesSongSizedStreams) {
    // 9 << 20 is 9437184 bytes.
    const Bytes song = Sample(std::size_t{9} << 20);
    const Bytes input = Gzip(song);
    // The hints are exact, 12345 bytes too large, and 5 MiB, which is too small.
    for (const std::size_t hint : {song.size(), song.size() + 12345, std::size_t{5} << 20}) {
        const auto bytes = packaged::bindataRead(input, "song", hint);
        ASSERT_TRUE(bytes) << bytes.error().Message();
        EXPECT_TRUE(*bytes == song) << "hint " << hint;
        const auto unzeroed = packaged::bindataReadBytes(input, "song", hint);
        ASSERT_TRUE(unzeroed) << unzeroed.error().Message();
        EXPECT_TRUE(*unzeroed == song) << "hint " << hint;
    }
}

struct FailCase {
    const char* label;
    Bytes input;
    std::string message;  // whole message, or its start when prefix is set
    bool prefix = false;
};

TEST(BindataRead, ReportsWhyAStreamDoesNotRead) {
    const Bytes member = Gzip(Text("hello, bundle"));
    const std::size_t size = member.size();
    gz_header withCrc{};
    withCrc.hcrc = 1;
    const Bytes checked = Gzip(Text("x"), &withCrc);  // header CRC at bytes 10, 11

    const FailCase cases[] = {
        {"nothing", {}, R"(Read "k": EOF)"},
        {"header cut short", Bytes(member.begin(), member.begin() + 6), R"(Read "k": unexpected EOF)"},
        {"not gzip", Text("plain text, not gzip"), R"(Read "k": gzip: invalid header)"},
        {"not deflate", Changed(member, 2, 7), R"(Read "k": gzip: invalid header)"},
        {"reserved flag", Changed(member, 3, 0x20), R"(Read "k": gzip: invalid header)"},
        {"name never ends", Bytes{0x1F, 0x8B, 8, 0x08, 0, 0, 0, 0, 0, 0xFF, 'a', 'b'},
         R"(Read "k": unexpected EOF)"},
        {"header checksum wrong", Changed(checked, 10, checked[10] ^ 1), R"(Read "k": gzip: invalid header)"},
        {"data checksum wrong", Changed(member, size - 8, member[size - 8] ^ 1),
         R"(Read "k": gzip: invalid checksum)"},
        {"length wrong", Changed(member, size - 4, member[size - 4] + 1), R"(Read "k": gzip: invalid checksum)"},
        {"bad block type", Changed(member, 10, 0x07), R"(Read "k": flate: corrupt input before offset )", true},
        {"trailer missing", Bytes(member.begin(), member.end() - 8), R"(Read "k": unexpected EOF)"},
        {"one stray byte after", Join(member, {0x1F}), R"(Read "k": unexpected EOF)"},
        {"garbage after", Join(member, Text("0123456789ab")), R"(Read "k": gzip: invalid header)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto bytes = packaged::bindataRead(c.input, "k");
        ASSERT_FALSE(bytes);
        const auto unzeroed = packaged::bindataReadBytes(c.input, "k");
        ASSERT_FALSE(unzeroed);
        // Both readers must fail with the same message.
        EXPECT_EQ(unzeroed.error().Message(), bytes.error().Message());
        if (c.prefix) {
            EXPECT_TRUE(bytes.error().Message().starts_with(c.message)) << bytes.error().Message();
        } else {
            EXPECT_EQ(bytes.error().Message(), c.message);
        }
    }
}

// Every cut of a stream fails cleanly, except the one between its members;
// each prefix sits in a buffer of its own size so a read past its end is
// caught under AddressSanitizer.
TEST(BindataRead, EveryTruncationIsAnError) {
    const Bytes first = Gzip(Sample(3000));
    const Bytes stream = Join(first, Gzip(Text("tail")));
    for (std::size_t length = 0; length < stream.size(); ++length) {
        // A cut exactly at the member boundary is a whole one-member stream that reads
        // successfully, so it is skipped.
        if (length == first.size()) continue;
        const Bytes prefix(stream.begin(), stream.begin() + length);
        // The hint 3004 is the full output size: 3000 sample bytes plus the 4 bytes of "tail".
        const auto bytes = packaged::bindataRead(prefix, "k", 3004);
        ASSERT_FALSE(bytes) << "length " << length;
        // Every failure carries the quoted-key prefix.
        EXPECT_TRUE(bytes.error().Message().starts_with(R"(Read "k": )")) << bytes.error().Message();
    }
}

TEST(BindataRead, QuotesTheNameInTheError) {
    const auto bytes = packaged::bindataRead({}, "assets\\a \"b\".png");
    ASSERT_FALSE(bytes);
    // Backslashes and quotes in the key are escaped in the message, in the same way Quote escapes
    // them.
    EXPECT_EQ(bytes.error().Message(), R"(Read "assets\\a \"b\".png": EOF)");
}

}  // namespace
