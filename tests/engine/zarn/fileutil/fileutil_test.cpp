/*
 * Tests how Open, ReadFile and ReadDir try an asset bundle before the disk. FakeBundle installs
 * in-memory lookups through SetBindataFn and SetBindataDir and records every path they are asked
 * for. FileutilTest builds a temp tree that is both the disk side and the working directory, and
 * it captures the body of each log line. Outcome turns any of the three operations into one
 * comparable string. The table test sets the wd and the hook for each case, then checks the
 * result, the asked paths and the log lines, with <root> replaced by the temp folder.
 */
#include "zarn/fileutil/fileutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "zarn/dlog/dlog.h"

namespace zarn::fileutil {
namespace {
namespace fs = std::filesystem;

// An in-memory asset bundle that records every path it is asked for.
struct FakeBundle {
    // Contents served by file path; a path missing here makes the file hook return an "Asset <p>
    // not found" error.
    std::map<std::string, std::string> files;
    // Listings served by directory path: names only, with no flag saying whether an entry is a
    // directory.
    std::map<std::string, std::vector<std::string>> dirs;
    // Each path passed to either hook, in call order, so a case can check the relative form that
    // was asked and that disk-only paths asked nothing.
    std::vector<std::string> asked;

    // Both lambdas capture this. The hooks stay installed after the bundle is destroyed, until the
    // next case or TearDown replaces or clears them, so no lookup may run in between.
    void Install() {
        SetBindataFn([this](const std::string& p) -> Result<std::vector<std::uint8_t>> {
            asked.push_back(p);
            auto it = files.find(p);
            // This wording reappears unchanged in the "read bundle miss is final" expectation,
            // because ReadFile returns the bundle's error as it is.
            if (it == files.end()) return std::unexpected(Error("Asset " + p + " not found"));
            return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
        });
        SetBindataDir([this](const std::string& p) -> Result<std::vector<std::string>> {
            asked.push_back(p);
            auto it = dirs.find(p);
            if (it == dirs.end()) return std::unexpected(Error("Asset " + p + " not found"));
            return it->second;
        });
    }
};

enum class Op { Open, ReadFile, ReadDir };
// Absent clears the hooks so only the disk is used; Hit installs a bundle holding assets/a.txt and
// assets; Miss installs an empty bundle, so every lookup fails.
enum class Hook { Absent, Hit, Miss };

void Write(const fs::path& path, std::string_view content) {
    // Parent directories come first so that nested paths such as images/16x32/goon_sheet.png can
    // be written.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string Replace(std::string text, std::string_view from, const std::string& to) {
    // The search restarts after the inserted text, so a replacement is never searched again;
    // "<root>/assets/a.txt" gets one substitution and the next find gives npos.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Whole results as text, so that one table can hold all three operations:
// file contents, "error: <message>", or a listing with "/" after directories.
std::string Outcome(Op op, const std::string& path) {
    // Each branch turns a failure into "error: " plus the message, so the expected strings carry
    // the exact error text.
    switch (op) {
        case Op::Open: {
            auto in = Open(path);
            if (!in) return "error: " + in.error().Message();
            // The Result is dereferenced once to get its held value and once more to reach the
            // stream, which is read to its end.
            return std::string(std::istreambuf_iterator<char>(**in), {});
        }
        case Op::ReadFile: {
            auto bytes = ReadFile(path);
            if (!bytes) return "error: " + bytes.error().Message();
            return std::string(bytes->begin(), bytes->end());
        }
        case Op::ReadDir: {
            auto entries = ReadDir(path);
            if (!entries) return "error: " + entries.error().Message();
            std::string out;
            // Names are joined by single spaces in the order ReadDir returns them, with "/" after
            // directories: a.txt, b.txt and the directory sub give "a.txt b.txt sub/".
            for (const auto& e : *entries) out += (out.empty() ? "" : " ") + e.name + (e.isDir ? "/" : "");
            return out;
        }
    }
    // Reached only for an Op value outside the three enumerators.
    return {};
}

// A temp folder as the disk side, working directory and process directory
// both pointing at it, every log line captured at VERBOSE.
class FileutilTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fileutil_XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in pattern's own buffer, so pattern then names the created
        // folder; on failure the assertion ends SetUp.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The tree holds assets with two files and an empty sub, an empty game folder used as a wd
        // below root, and a nested image for the backslash cases.
        Write(root / "assets/a.txt", "disk a");
        Write(root / "assets/b.txt", "disk b");
        fs::create_directories(root / "assets/sub");
        fs::create_directories(root / "game");
        Write(root / "images/16x32/goon_sheet.png", "goon");

        // The global wd, process directory and log level are saved before being changed, so that
        // TearDown can put them back.
        oldWd = Wd();
        oldCwd = fs::current_path();
        oldLevel = dlog::DebugLevel();
        // Wd and the process directory both point at root, so relative paths that fall back to
        // disk open the same files.
        SetWd(root.string());
        fs::current_path(root);
        dlog::SetDebugLevel(static_cast<int>(dlog::LogLevel::Verbose));
        dlog::SetConsoleWriter([this](std::string_view line) { logs.push_back(Body(line)); });
    }

    void TearDown() override {
        // The writer is reset first, so no later line is pushed into logs while the rest is
        // undone.
        dlog::SetConsoleWriter({});
        dlog::SetDebugLevel(static_cast<int>(oldLevel));
        // Clears any hook still capturing a FakeBundle that this test owned.
        ClearBindata();
        SetWd(oldWd);
        fs::current_path(oldCwd);
        // Removed last, after the process directory has moved out of it.
        fs::remove_all(root);
    }

    // "[tag:line]  [body] \n" -> "body"
    static std::string Body(std::string_view line) {
        // Worked example: in "[x:1]  [hi] \n" the marker is at 4, so the body starts at 8 and has
        // length 13 - 4 - 4 - 3 = 2, giving "hi". Lines without this frame are kept whole.
        auto start = line.find("]  [");
        if (start == std::string_view::npos || !line.ends_with("] \n")) return std::string(line);
        return std::string(line.substr(start + 4, line.size() - start - 4 - 3));
    }

    fs::path root;
    std::string oldWd;
    fs::path oldCwd;
    dlog::LogLevel oldLevel{};
    // Bodies of the lines logged since the last clear.
    std::vector<std::string> logs;
};

// One row of the table: in path and expected, <root> stands for the temp folder; in logs it stands
// for the temp folder plus wd.
struct FallbackCase {
    const char* name;
    Op op;
    Hook hook;
    const char* wd;    // below <root>
    const char* path;  // <root> is the temp folder
    const char* expected;
    // Paths the bundle must be asked, in order; empty for Hook::Absent, where the FakeBundle is
    // never installed.
    std::vector<std::string> asked;
    std::vector<std::string> logs;
};

TEST_F(FileutilTest, BundleFirstThenDiskFallbacks) {
    // The rows show the rules. A hook hit wins. A miss in Open or ReadDir falls back to disk,
    // while a miss in ReadFile is returned as the error. A path that cannot be made relative to wd
    // goes straight to disk. Backslashes and doubled slashes become single slashes before the
    // bundle or the disk sees them.
    const FallbackCase cases[] = {
        {"open without hook", Op::Open, Hook::Absent, "", "<root>/assets/a.txt", "disk a", {}, {}},
        {"open bundle hit", Op::Open, Hook::Hit, "", "<root>/assets/a.txt", "bundle a",
         {"assets/a.txt"}, {"Found file in binary, assets/a.txt"}},
        {"open bundle miss", Op::Open, Hook::Miss, "", "<root>/assets/a.txt", "disk a",
         {"assets/a.txt"}, {"File not found in binary assets/a.txt"}},
        {"read without hook", Op::ReadFile, Hook::Absent, "", "<root>/assets/a.txt", "disk a", {}, {}},
        {"read bundle hit", Op::ReadFile, Hook::Hit, "", "<root>/assets/a.txt", "bundle a",
         {"assets/a.txt"}, {}},
        {"read bundle miss is final", Op::ReadFile, Hook::Miss, "", "<root>/assets/a.txt",
         "error: Asset assets/a.txt not found", {"assets/a.txt"}, {}},
        {"list without hook", Op::ReadDir, Hook::Absent, "", "<root>/assets", "a.txt b.txt sub/", {}, {}},
        {"list bundle hit", Op::ReadDir, Hook::Hit, "", "<root>/assets", "zeta/ alias.json 16x32/",
         {"assets"},
         {"Bindata not nil, reading directory <root>/assets",
          "Creating dummy file into for zeta {zeta true}",
          "Creating dummy file into for alias.json {alias.json false}",
          "Creating dummy file into for 16x32 {16x32 true}"}},
        {"list bundle miss", Op::ReadDir, Hook::Miss, "", "<root>/assets", "a.txt b.txt sub/",
         {"assets"},
         {"Bindata not nil, reading directory <root>/assets", "Asset assets not found"}},

        // A relative path cannot be made relative to an absolute wd: disk.
        {"open relative path", Op::Open, Hook::Hit, "", "assets/a.txt", "disk a", {},
         {"Error in rel Rel: can't make assets/a.txt relative to <root>"}},
        {"read relative path", Op::ReadFile, Hook::Hit, "", "assets/a.txt", "disk a", {},
         {"Error in rel Rel: can't make assets/a.txt relative to <root>"}},
        {"list relative path", Op::ReadDir, Hook::Hit, "", "assets", "a.txt b.txt sub/", {},
         {"Bindata not nil, reading directory assets",
          "Rel: can't make assets relative to <root>"}},

        // Outside wd the bundle is still asked, with a "../" path.
        {"read outside wd", Op::ReadFile, Hook::Miss, "/game", "<root>/assets/a.txt",
         "error: Asset ../assets/a.txt not found", {"../assets/a.txt"}, {}},
        {"open outside wd", Op::Open, Hook::Miss, "/game", "<root>/assets/a.txt", "disk a",
         {"../assets/a.txt"}, {"File not found in binary ../assets/a.txt"}},

        // Game image names carry backslashes; bundle and disk see slashes.
        {"backslash to disk", Op::Open, Hook::Absent, "", "<root>/images/16x32\\goon_sheet.png", "goon",
         {}, {}},
        {"backslash to bundle then disk", Op::Open, Hook::Miss, "",
         "<root>//images\\16x32\\\\goon_sheet.png", "goon", {"images/16x32/goon_sheet.png"},
         {"File not found in binary images/16x32/goon_sheet.png"}},
        {"backslash to bundle", Op::ReadFile, Hook::Hit, "", "<root>/assets\\a.txt", "bundle a",
         {"assets/a.txt"}, {}},

        {"open missing file", Op::Open, Hook::Absent, "", "<root>/assets/none.txt",
         "error: open <root>/assets/none.txt: No such file or directory", {}, {}},
        {"read missing file", Op::ReadFile, Hook::Absent, "", "<root>/assets/none.txt",
         "error: open <root>/assets/none.txt: No such file or directory", {}, {}},
        {"read a directory", Op::ReadFile, Hook::Absent, "", "<root>/assets",
         "error: open <root>/assets: is a directory", {}, {}},
        {"list missing directory", Op::ReadDir, Hook::Absent, "", "<root>/nodir",
         "error: open <root>/nodir: No such file or directory", {}, {}},
    };

    const std::string r = root.string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBundle bundle;
        // Hit fills the bundle. Miss leaves it empty but still installs it, so lookups happen and
        // fail.
        if (c.hook == Hook::Hit) {
            bundle.files["assets/a.txt"] = "bundle a";
            bundle.dirs["assets"] = {"zeta", "alias.json", "16x32"};
        }
        if (c.hook == Hook::Absent) {
            // Also removes the hooks installed by the previous case.
            ClearBindata();
        } else {
            bundle.Install();
        }
        // The case's wd is appended to root; "/game" makes the bundle path for <root>/assets/a.txt
        // come out as "../assets/a.txt".
        SetWd(r + c.wd);
        // Each case sees only the lines logged during its own operation.
        logs.clear();

        EXPECT_EQ(Outcome(c.op, Replace(c.path, "<root>", r)), Replace(c.expected, "<root>", r));
        EXPECT_EQ(bundle.asked, c.asked);
        std::vector<std::string> expectedLogs;
        // In logs, <root> becomes root plus the case's wd.
        for (const auto& line : c.logs) expectedLogs.push_back(Replace(line, "<root>", r + c.wd));
        EXPECT_EQ(logs, expectedLogs);
    }
}

TEST_F(FileutilTest, BundleStreamSeeksAndKeepsBinaryBytes) {
    FakeBundle bundle;
    // The explicit length of 6 keeps the string constructor from stopping at the embedded \0.
    bundle.files["assets/blob.bin"] = std::string("\x89PNG\0\xff", 6);
    bundle.Install();

    auto in = Open((root / "assets/blob.bin").string());
    ASSERT_TRUE(in) << in.error().Message();
    std::string first(std::istreambuf_iterator<char>(**in), {});
    (*in)->clear();
    (*in)->seekg(1);
    // clear() resets the end-of-file state left by the first read and seekg(1) skips one byte, so
    // reading again gives the last five bytes; the bundled stream can be rewound.
    std::string rest(std::istreambuf_iterator<char>(**in), {});
    EXPECT_EQ(first, std::string("\x89PNG\0\xff", 6));
    EXPECT_EQ(rest, std::string("PNG\0\xff", 5));
}

// Found-in-bundle and listing lines are VERBOSE, fallbacks WARN, none ERROR.
TEST_F(FileutilTest, LinesLogAtTheirLevels) {
    FakeBundle bundle;
    bundle.files["assets/a.txt"] = "bundle a";
    bundle.dirs["assets"] = {"alias.json"};
    bundle.Install();
    // The four operations are an Open hit, a ReadDir hit, an Open miss that falls back to disk,
    // and a relative ReadFile that cannot be made relative to wd.
    auto run = [&] {
        logs.clear();
        Outcome(Op::Open, (root / "assets/a.txt").string());
        Outcome(Op::ReadDir, (root / "assets").string());
        Outcome(Op::Open, (root / "assets/b.txt").string());
        Outcome(Op::ReadFile, "assets/a.txt");
        return logs;
    };
    const std::string r = root.string();

    // At WARN only the disk fallback and the Rel error remain; the found and listing lines were
    // VERBOSE.
    dlog::SetDebugLevel(static_cast<int>(dlog::LogLevel::Warn));
    EXPECT_EQ(run(), (std::vector<std::string>{
                         "File not found in binary assets/b.txt",
                         "Error in rel Rel: can't make assets/a.txt relative to " + r}));
    // At ERROR nothing is written, so none of these lines logs at ERROR.
    dlog::SetDebugLevel(static_cast<int>(dlog::LogLevel::Error));
    EXPECT_EQ(run(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zarn::fileutil
