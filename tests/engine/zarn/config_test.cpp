/*
 * Checks the engine configuration: its defaults, its debugging text, decoding JSON into a record,
 * merging a loaded record over the defaults, and reading a file from disk. DecodeConf fills a
 * caller's record in field order and stops at the first bad value, so fields before it stay set.
 * LoadConf writes the global tmpConf from a file, and loadDefaultConf, as the merge table uses it,
 * lays tmpConf over the global conf. Tests that touch these globals reset them at the end so later
 * tests start from defaults or an empty record. The tables pair an input with a lambda that builds
 * the wanted record.
 */
#include "zarn/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printutil/printable.h"
#include "support/log_capture.h"
#include "zarn/config_decode.h"

namespace zarn {
namespace {
namespace fs = std::filesystem;

using testsupport::LogCapture;

// Compares field by field over every member these tests set or check, so a decode or merge can be
// checked against a whole expected record in one call.
bool SameConf(const zarnConfig& a, const zarnConfig& b) {
    return a.Assets.AssetPath == b.Assets.AssetPath && a.Assets.AudioPath == b.Assets.AudioPath &&
           a.Assets.ImagePath == b.Assets.ImagePath && a.Assets.FontPath == b.Assets.FontPath &&
           a.Debug.Filter == b.Debug.Filter && a.Debug.Level == b.Debug.Level &&
           a.Screen.Height == b.Screen.Height && a.Screen.Width == b.Screen.Width &&
           a.Font.Hinting == b.Font.Hinting && a.Font.Size == b.Font.Size && a.Font.DPI == b.Font.DPI &&
           a.Font.File == b.Font.File && a.Font.Color == b.Font.Color && a.FrameRate == b.FrameRate &&
           a.DrawFrameRate == b.DrawFrameRate && a.ShowFPS == b.ShowFPS && a.Language == b.Language &&
           a.Title == b.Title;
}

// The merge table builds its expectations from DefaultConf, so a changed default shows up both
// here and there.
TEST(ConfigTest, DefaultsAreTheDocumentedValues) {
    zarnConfig d = DefaultConf();
    EXPECT_EQ(d.Assets.AssetPath, "assets/");
    EXPECT_EQ(d.Assets.AudioPath, "audio/");
    EXPECT_EQ(d.Assets.ImagePath, "images/");
    EXPECT_EQ(d.Assets.FontPath, "font/");
    EXPECT_EQ(d.Debug.Filter, "");
    EXPECT_EQ(d.Debug.Level, "ERROR");
    EXPECT_EQ(d.Screen.Width, 640);
    EXPECT_EQ(d.Screen.Height, 480);
    EXPECT_EQ(d.Font.Hinting, "none");
    EXPECT_EQ(d.Font.Size, 12);
    EXPECT_EQ(d.Font.DPI, 72);
    EXPECT_EQ(d.Font.File, "");
    EXPECT_EQ(d.Font.Color, "white");
    EXPECT_EQ(d.FrameRate, 60);
    EXPECT_EQ(d.DrawFrameRate, 60);
    EXPECT_FALSE(d.ShowFPS);
    EXPECT_EQ(d.Language, "English");
    EXPECT_EQ(d.Title, "Zarn Window");
}

// Only the Debug section appears in this text, and Filter has no space after its colon while Level
// does, so the expected string must match byte for byte.
TEST(ConfigTest, TextFormsAreTheDebuggingLayout) {
    zarnConfig c = DefaultConf();
    c.Debug.Filter = "scene";
    EXPECT_EQ(c.String(), "Config:\n{Debug:\n{Level: ERROR\nFilter:scene\n}\n}");
}

// expect builds the wanted record, and errorPart is a substring the error message must contain.
struct DecodeCase {
    const char* name;
    const char* json;
    std::function<void(zarnConfig&)> expect;  // applied to an all-empty record
    const char* errorPart;                    // nullptr: no error
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// got is compared with want even when decoding fails, which checks what a failed decode leaves
// behind.
TEST_P(DecodeTest, DecodesLikeTheRecord) {
    const DecodeCase& c = GetParam();
    zarnConfig got;
    Status st = DecodeConf(c.json, got);
    zarnConfig want;
    c.expect(want);
    EXPECT_TRUE(SameConf(got, want)) << got << "\nwidth " << got.Screen.Width << " title " << got.Title;
    if (c.errorPart == nullptr) {
        // The streamed st.error() is evaluated only when the expectation fails, that is, when st
        // holds an error.
        EXPECT_TRUE(st.has_value()) << st.error().Message();
    } else {
        ASSERT_FALSE(st.has_value());
        EXPECT_NE(st.error().Message().find(c.errorPart), std::string::npos) << st.error().Message();
    }
}

// Each case is named after its behaviour so a failure names the input; PrintTo above makes gtest
// print that name instead of the lambda.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    ::testing::Values(
        DecodeCase{"every_section",
                   R"({"assets":{"assetPath":"a/","audioPath":"s/","imagePath":"i/","fontPath":"f/"},
                       "debug":{"filter":"draw","level":"VERBOSE"},"screen":{"width":800,"height":600},
                       "font":{"hinting":"full","size":14.5,"dpi":96,"file":"x.ttf","color":"black"},
                       "frameRate":30,"drawFrameRate":50,"showFPS":true,"language":"Sv","title":"T"})",
                   [](zarnConfig& c) {
                       // Brace order follows the members: Assets as asset, audio, image and font
                       // paths, then Debug as Filter, Level.
                       c.Assets = {"a/", "s/", "i/", "f/"};
                       c.Debug = {"draw", "VERBOSE"};
                       // Screen is {Height, Width}, so JSON width 800 and height 600 become {600,
                       // 800}; Font is {Hinting, Size, DPI, File, Color}.
                       c.Screen = {600, 800};
                       c.Font = {"full", 14.5, 96, "x.ttf", "black"};
                       c.FrameRate = 30;
                       c.DrawFrameRate = 50;
                       c.ShowFPS = true;
                       c.Language = "Sv";
                       c.Title = "T";
                   },
                   nullptr},
        DecodeCase{"mixed_case_keys", R"({"SCREEN":{"Width":1024,"HEIGHT":768},"FrameRATE":90,"title":"x"})",
                   [](zarnConfig& c) {
                       // Keys are matched without regard to case: SCREEN, Width, HEIGHT and
                       // FrameRATE all land in their fields.
                       c.Screen = {768, 1024};
                       c.FrameRate = 90;
                       c.Title = "x";
                   },
                   nullptr},
        DecodeCase{"unknown_keys_and_nulls_ignored", R"({"volume":3,"screen":{"depth":32,"width":null},"title":null})",
                   [](zarnConfig&) {}, nullptr},
        DecodeCase{"text_width_keeps_earlier_fields",
                   R"({"title":"Before","screen":{"height":300,"width":"wide"},"language":"After"})",
                   [](zarnConfig& c) {
                       // title is decoded before screen.width fails, so it stays; language comes
                       // after the failure and stays empty. The error names the path screen.width.
                       // The cases below also refuse 59.9 and 2^32 as integers, an array for a
                       // section, text for a boolean, and text that is not one JSON object.
                       c.Title = "Before";
                       c.Screen.Height = 300;
                   },
                   "screen.width"},
        DecodeCase{"fraction_is_not_an_integer", R"({"frameRate":59.9})", [](zarnConfig&) {}, "frameRate"},
        DecodeCase{"out_of_range_integer", R"({"frameRate":4294967296})", [](zarnConfig&) {}, "frameRate"},
        DecodeCase{"section_of_wrong_type", R"({"screen":[640,480]})", [](zarnConfig&) {}, "screen"},
        DecodeCase{"boolean_as_text", R"({"showFPS":"yes"})", [](zarnConfig&) {}, "showFPS"},
        DecodeCase{"top_level_not_an_object", R"([1,2])", [](zarnConfig&) {}, "top level"},
        DecodeCase{"not_json", R"({"title": "x",)", [](zarnConfig&) {}, "parse"},
        DecodeCase{"empty_text", "", [](zarnConfig&) {}, "parse"}),
    [](const auto& info) { return std::string(info.param.name); });

// file builds tmpConf from an empty record, expect builds the wanted conf from the defaults, and
// warns says whether a line containing "refused" must be logged.
struct MergeCase {
    const char* name;
    std::function<void(zarnConfig&)> file;    // applied to an all-empty record
    std::function<void(zarnConfig&)> expect;  // applied to the defaults
    bool warns;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, MergesOverTheDefaults) {
    const MergeCase& c = GetParam();
    // Both globals are set here so a case starts from defaults and a record holding only what its
    // file lambda sets.
    conf = DefaultConf();
    tmpConf = zarnConfig{};
    c.file(tmpConf);
    // At the default level, which is the one a user runs with.
    LogCapture log(dlog::LogLevel::Error);
    loadDefaultConf();
    zarnConfig want = DefaultConf();
    c.expect(want);
    EXPECT_TRUE(SameConf(conf, want)) << conf;
    EXPECT_EQ(log.Contains("refused"), c.warns) << log.Text();
    // Puts the defaults back so a refused or odd merge does not leak into later tests.
    conf = DefaultConf();
}

// Zero, empty and unset fields keep the default without a warning; ShowFPS is copied as given.
// Screen sides are checked one by one: {-1, 800} refuses the height but keeps the width. The pixel
// count uses the merged sides: full width over the default height 480 passes, 4096 rows of
// kMaxScreenSide and 8192 by 8192 pass, while 4097 rows, both sides at kMaxScreenSide, or a width
// of 1 << 29 over one row are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTest,
    ::testing::Values(
        MergeCase{"empty_record_keeps_defaults", [](zarnConfig&) {}, [](zarnConfig&) {}, false},
        MergeCase{"zero_width_keeps_640", [](zarnConfig& t) { t.Screen = {300, 0}; },
                  [](zarnConfig& c) { c.Screen.Height = 300; }, false},
        MergeCase{"empty_path_keeps_default",
                  [](zarnConfig& t) {
                      // An empty path counts as unset, so audio keeps "audio/" while images takes
                      // "img/".
                      t.Assets.AudioPath = "";
                      t.Assets.ImagePath = "img/";
                  },
                  [](zarnConfig& c) { c.Assets.ImagePath = "img/"; }, false},
        MergeCase{"show_fps_always_copied", [](zarnConfig& t) { t.ShowFPS = true; },
                  [](zarnConfig& c) { c.ShowFPS = true; }, false},
        MergeCase{"rates_at_the_bounds_pass",
                  [](zarnConfig& t) {
                      // Both rate bounds are inclusive: 1 and 1000 pass, while -5 and 1001 are
                      // refused.
                      t.FrameRate = 1;
                      t.DrawFrameRate = 1000;
                  },
                  [](zarnConfig& c) {
                      c.FrameRate = 1;
                      c.DrawFrameRate = 1000;
                  },
                  false},
        MergeCase{"negative_rate_refused", [](zarnConfig& t) { t.FrameRate = -5; }, [](zarnConfig&) {}, true},
        MergeCase{"rate_above_1000_refused", [](zarnConfig& t) { t.DrawFrameRate = 1001; }, [](zarnConfig&) {},
                  true},
        MergeCase{"negative_size_refused", [](zarnConfig& t) { t.Screen = {-1, 800}; },
                  [](zarnConfig& c) { c.Screen.Width = 800; }, true},
        MergeCase{"side_and_pixels_at_the_cap_pass", [](zarnConfig& t) { t.Screen = {4096, kMaxScreenSide}; },
                  [](zarnConfig& c) { c.Screen = {4096, kMaxScreenSide}; }, false},
        MergeCase{"square_at_the_pixel_cap_passes", [](zarnConfig& t) { t.Screen = {8192, 8192}; },
                  [](zarnConfig& c) { c.Screen = {8192, 8192}; }, false},
        MergeCase{"sides_at_the_cap_refused_together", [](zarnConfig& t) { t.Screen = {kMaxScreenSide, kMaxScreenSide}; },
                  [](zarnConfig&) {}, true},
        MergeCase{"one_row_past_the_pixel_cap_refused", [](zarnConfig& t) { t.Screen = {4097, kMaxScreenSide}; },
                  [](zarnConfig&) {}, true},
        MergeCase{"full_width_over_the_default_height_passes",
                  [](zarnConfig& t) { t.Screen.Width = kMaxScreenSide; },
                  [](zarnConfig& c) { c.Screen.Width = kMaxScreenSide; }, false},
        MergeCase{"huge_screen_refused", [](zarnConfig& t) { t.Screen = {100000, 100000}; }, [](zarnConfig&) {},
                  true},
        MergeCase{"width_one_past_the_cap_refused", [](zarnConfig& t) { t.Screen = {300, kMaxScreenSide + 1}; },
                  [](zarnConfig& c) { c.Screen.Height = 300; }, true},
        MergeCase{"stride_overflowing_width_refused", [](zarnConfig& t) { t.Screen = {1, 1 << 29}; },
                  [](zarnConfig& c) { c.Screen.Height = 1; }, true},
        MergeCase{"font_reals_and_texts",
                  [](zarnConfig& t) {
                      // Font size is a real number, so 9.5 survives the merge without rounding.
                      t.Font.Size = 9.5;
                      t.Font.Color = "red";
                      t.Title = "Game";
                  },
                  [](zarnConfig& c) {
                      c.Font.Size = 9.5;
                      c.Font.Color = "red";
                      c.Title = "Game";
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// LoadConf names files relative to the working directory, so the tests
// write into a temporary folder and name it from there.
class LoadConfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps concurrent test processes out of each other's folders.
        dir_ = fs::temp_directory_path() / ("zarn_conf_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        // LoadConf writes tmpConf, so it is emptied for the next test.
        tmpConf = zarnConfig{};
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is handed back; binary mode keeps the bytes exactly as given.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return (dir_ / name).lexically_relative(fs::current_path()).generic_string();
    }

    fs::path dir_;
};

TEST_F(LoadConfTest, ReadsTheFileIntoTmpConf) {
    LogCapture log;
    // Only the fields named in the file are set; merging with defaults is not part of LoadConf.
    ASSERT_TRUE(LoadConf(Write("zarn.config", R"({"screen":{"width":320},"title":"Mine"})")));
    EXPECT_EQ(tmpConf.Screen.Width, 320);
    EXPECT_EQ(tmpConf.Title, "Mine");
    // Absent from the file, so it keeps the empty record's 0.
    EXPECT_EQ(tmpConf.FrameRate, 0);
    EXPECT_TRUE(log.Contains("Loading config:"));
}

TEST_F(LoadConfTest, MissingFileIsAnErrorAndEmptiesTmpConf) {
    LogCapture log;
    tmpConf.Title = "stale";
    // Appending "_absent" to a real file's name gives a path whose folder exists but whose file
    // does not.
    Status st = LoadConf(Write("present", "{}") + "_absent");
    EXPECT_FALSE(st.has_value());
    // The stale title is gone: tmpConf is emptied even when the file cannot be opened.
    EXPECT_TRUE(SameConf(tmpConf, zarnConfig{}));
}

// A configuration that does not parse names the file, line and column, and
// is shown at the level every run shows.
TEST_F(LoadConfTest, UnparseableFileIsReportedAtErrorWithItsPosition) {
    struct Case {
        const char* name;
        const char* text;
        const char* position;
    };
    const Case cases[] = {
        {"empty", "", ":1:1: parse error: "},
        {"cut short", "{\n  \"title\": \"x\",\n", ":3:1: parse error: "},
        {"stray word", "{\"screen\": {\"width\": 640},\n \"title\": nope}", ":2:12: parse error: "},
        {"bytes that are no text", "\xe8\xff", ":1:1: parse error: "},
        {"bytes past ASCII in a word", "{\"title\": x\xe8\x1b[2J}", ":1:11: parse error: "},
    };
    // A fresh capture per case, so each case's log is checked on its own.
    for (const Case& c : cases) {
        LogCapture log(dlog::LogLevel::Error);
        const std::string file = Write("zarn.config", c.text);
        Status st = LoadConf(file);
        ASSERT_FALSE(st.has_value()) << c.name;
        const std::string& message = st.error().Message();
        // The message begins with the absolute, normalized path, even though LoadConf was given a
        // relative one.
        const std::string where = "config: " + (fs::current_path() / file).lexically_normal().generic_string();
        EXPECT_TRUE(message.starts_with(where + c.position)) << c.name << ": " << message;
        // What the parser read last is quoted in printable form.
        EXPECT_TRUE(std::ranges::all_of(message, [](unsigned char b) { return b >= 0x20 && b < 0x7f; }))
            << c.name << ": " << message;
        EXPECT_TRUE(log.Contains(message)) << c.name << ": " << log.Text();
    }
}

TEST_F(LoadConfTest, BadValueIsAnErrorWithEarlierFieldsKept) {
    LogCapture log;
    // frameRate precedes the bad value, so it is kept as 30 while the width stays 0.
    Status st = LoadConf(Write("zarn.config", R"({"frameRate":30,"screen":{"width":"640"}})"));
    ASSERT_FALSE(st.has_value());
    // The message names the file, then the field path, then what was wanted.
    EXPECT_NE(st.error().Message().find("zarn.config: screen.width: want an integer"), std::string::npos)
        << st.error().Message();
    EXPECT_EQ(tmpConf.FrameRate, 30);
    EXPECT_EQ(tmpConf.Screen.Width, 0);
}

// A configuration that never ends or never comes is refused at once (it was
// read until memory ran out, or blocked for ever), as is one far larger
// than any real one.
TEST_F(LoadConfTest, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    ASSERT_EQ(mkfifo((dir_ / "fifo.config").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero.config");
    // The title alone is 1 << 20 bytes, so the 13 bytes around it put the file just past the
    // limit.
    const std::string large = Write("large.config", "{\"title\": \"" + std::string(1 << 20, 'x') + "\"}");
    // For the fifo and the symlink, which Write does not create.
    const auto relative = [&](const char* name) {
        return (dir_ / name).lexically_relative(fs::current_path()).generic_string();
    };
    const std::pair<std::string, const char*> cases[] = {
        {relative("fifo.config"), "not a regular file"},
        {relative("zero.config"), "not a regular file"},
        {large, "larger than 1048576 bytes"},
    };
    for (const auto& [file, reason] : cases) {
        LogCapture log(dlog::LogLevel::Error);
        // The stale title must be gone after each refusal, as checked below.
        tmpConf.Title = "stale";
        Status st = LoadConf(file);
        ASSERT_FALSE(st.has_value()) << file;
        EXPECT_NE(st.error().Message().find(reason), std::string::npos) << st.error().Message();
        EXPECT_TRUE(log.Contains(st.error().Message())) << log.Text();
        EXPECT_TRUE(SameConf(tmpConf, zarnConfig{}));
    }
}

// The file's own words (its debug level and filter, dumped to the log) and
// its name are quoted printable, in the errors and in every log line.
TEST_F(LoadConfTest, WhatIsQuotedOfTheFileIsPrintable) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;  // nullptr: no such file
        bool loads;
        const char* says;
    };
    const Case cases[] = {
        {"the debug level and filter", "zarn.config", R"({"debug":{"level":"\u001b[2J","filter":"\u0007\u009b"}})",
         true, "Level: \\x1b[2J\nFilter:\\x07\\xc2\\x9b\n"},
        {"the file's name", "\x1b]0;x\x07.config", "{}", true, "\\x1b]0;x\\x07.config"},
        {"a missing file's name", "\x1b[2Jgone.config", nullptr, false,
         "\\x1b[2Jgone.config: No such file or directory"},
        {"the name beside a bad value", "\xff.config", R"({"screen":{"width":"x"}})", false,
         "\\xff.config: screen.width: want an integer"},
    };
    // Line ends are allowed here because the captured log spans several lines.
    const auto printable = [](const std::string& text) {
        return std::ranges::all_of(text, [](unsigned char b) { return b == '\n' || (b >= 0x20 && b < 0x7f); });
    };
    for (const Case& c : cases) {
        // The missing-file case builds the relative path without writing anything.
        const std::string file = c.text != nullptr ? Write(c.file, c.text)
                                                   : (dir_ / c.file).lexically_relative(fs::current_path()).generic_string();
        LogCapture log(dlog::LogLevel::Error);
        const Status st = LoadConf(file);
        EXPECT_EQ(st.has_value(), c.loads) << c.name;
        const std::string text = log.Text();
        // The log is passed through printutil::Printable before printing, so a failure does not
        // itself send control bytes to the terminal.
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ":\n" << printutil::Printable(text);
        EXPECT_TRUE(printable(text)) << c.name << ":\n" << printutil::Printable(text);
        if (!st) {
            EXPECT_TRUE(printable(st.error().Message())) << c.name << ": " << printutil::Printable(st.error().Message());
        }
    }
}

}  // namespace
}  // namespace zarn
