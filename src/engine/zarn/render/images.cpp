/*
 * Loads PNG files into a process-wide cache keyed by the name asked for, and cuts cached images
 * into grids of frames kept in a second cache under the same name. LoadImage reads the file in
 * bounded chunks, decodes it and stores the result, and loadPNG and LoadSprite build on it with
 * failure made fatal. LoadSheet first makes sure the image is cached, then cuts it with CutSheet
 * and stores the sheet, which GetSheet and ParseSubSprite turn into sprites. One mutex guards both
 * maps, and only ClearImageCaches empties them.
 */
#include "zarn/render/images.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>

#include "printutil/printable.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/fileutil.h"
#include "zarn/fileutil/path.h"
#include "zarn/dlog/fatal.h"
#include "zarn/render/png_decode.h"

namespace zarn::render {
namespace {

// Larger files are refused before decoding: no picture of the game comes
// near it.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Both maps are keyed by name alone, so the directory given with a name matters only on that
// name's first load.
struct Caches {
    // Held by LoadImage for the whole check, load and store of one image;
    // LoadSheet takes it only around its own cache steps.
    std::mutex loadLock;
    std::map<std::string, RGBA> loadedImages;
    std::map<std::string, Sheet> loadedSheets;
};

Caches& TheCaches() {
    static Caches caches;
    return caches;
}

std::string Join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory + "/" + name;
}

Result<std::vector<std::uint8_t>> ReadAll(const std::string& path) {
    auto in = fileutil::Open(path);
    if (!in) return std::unexpected(in.error());
    std::vector<std::uint8_t> bytes;
    char chunk[64 * 1024];
    // The loop runs while the stream is good; the short last read sets eof and fail and ends it,
    // but gcount still reports the bytes it got, so they are appended first.
    while (**in) {
        (*in)->read(chunk, sizeof chunk);
        bytes.insert(bytes.end(), chunk, chunk + (*in)->gcount());
        // Checked after each chunk, so at most one chunk past the limit is read before the file is
        // refused.
        if (bytes.size() > kMaxFileBytes) return std::unexpected(Error("Image file too large: " + path));
    }
    // Only bad() counts as an error here: eof and fail are how every complete read ends.
    if ((*in)->bad()) return std::unexpected(Error("Error reading image file: " + path));
    return bytes;
}

// Where cell i starts: i * (size + pad), which a huge pad could overflow.
int Step(int i, int size, int pad) {
    // Example: cell 3 of frames 16 wide with pad 2 starts at 3 * (16 + 2) = 54.
    const long long at = static_cast<long long>(i) * (static_cast<long long>(size) + pad);
    return static_cast<int>(std::clamp<long long>(at, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

const std::string& ImageDir() {
    static const std::string dir = Join(Join(fileutil::Wd(), "assets"), "images");
    return dir;
}

Result<RGBA> LoadImage(const std::string& directory, const std::string& name) {
    Caches& c = TheCaches();
    std::lock_guard lock(c.loadLock);
    // A hit ignores directory, so the same name under another folder returns the first image.
    if (auto it = c.loadedImages.find(name); it != c.loadedImages.end()) return it->second;
    const std::string path = Join(directory, name);
    // The folder is the configuration's and the name may be a listing's:
    // the errors quote them printable, as the path reaches the disk.
    auto bytes = ReadAll(path);
    if (!bytes) return std::unexpected(Error(printutil::Printable(bytes.error().Message())));
    auto img = DecodePNG(*bytes);
    if (!img) {
        return std::unexpected(Error(img.error().Message() + ": " + printutil::Printable(fileutil::SlashPath(path))));
    }
    c.loadedImages.emplace(name, *img);
    dlog::Verb("Loaded filename: ", name);
    return *img;
}

RGBA loadPNG(const std::string& directory, const std::string& name) {
    auto img = LoadImage(directory, name);
    if (!img) dlog::Fatal(img.error().Message());
    return *img;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& name) { return NewSprite(0, 0, loadPNG(ImageDir(), name)); }

RGBA subImage(const RGBA& img, int x, int y, int w, int h) {
    RGBA out(w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) out.Set(i, j, img.At(x + i, y + j));
    }
    return out;
}

Result<Sheet> CutSheet(const RGBA& img, int w, int h, int pad) {
    const int width = img.Bounds().max.x;
    const int height = img.Bounds().max.y;
    bool fits = w > 0 && h > 0;
    int columns = 0;
    int rows = 0;
    if (fits) {
        columns = width / w;
        rows = height / h;
        int remainderW = width % w;
        int remainderH = height % h;
        if (pad != 0) {
            remainderW /= pad;
            remainderH /= pad;
        } else {
            // With pad 0 the leftover is not checked: setting the remainders to columns - 1 and
            // rows - 1 makes the test below hold whenever one frame fits, e.g. width 50 with w 16
            // gives 3 columns and leaves 2 pixels unused.
            remainderW = columns - 1;
            remainderH = rows - 1;
        }
        // With a pad, the leftover divided by pad, rounded down, must count exactly columns - 1
        // gaps: width 52, w 16, pad 2 gives 3 columns, leftover 4 and 2 gaps, so it fits; width 60
        // gives leftover 12, 6 gaps, and fails.
        fits = columns > 0 && rows > 0 && columns == remainderW + 1 && rows == remainderH + 1;
    }
    if (!fits) {
        dlog::Error("Bad dimensions given to load sheet:", "image", width, height, "frame", w, h, "pad", pad);
        return std::unexpected(Error("Bad dimensions given to load sheet"));
    }
    Sheet sheet(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        sheet[i].reserve(static_cast<std::size_t>(rows));
        // Cell (i, j) starts at Step(i, w, pad), Step(j, h, pad): with w 16 and pad 2 the columns
        // start at 0, 18 and 36.
        for (int j = 0; j < rows; ++j) sheet[i].push_back(subImage(img, Step(i, w, pad), Step(j, h, pad), w, h));
    }
    return sheet;
}

Result<Sheet> LoadSheet(const std::string& directory, const std::string& name, int w, int h, int pad) {
    Caches& c = TheCaches();
    bool loaded;
    {
        std::lock_guard lock(c.loadLock);
        loaded = c.loadedImages.contains(name);
    }
    if (!loaded) {
        dlog::Verb("Missing file in loaded images: ", name);
        loadPNG(directory, name);
    }
    RGBA img;
    {
        std::lock_guard lock(c.loadLock);
        // A cached sheet is returned whatever w, h and pad this call gives.
        if (auto it = c.loadedSheets.find(name); it != c.loadedSheets.end()) return it->second;
        auto it = c.loadedImages.find(name);
        if (it == c.loadedImages.end()) return std::unexpected(Error("Image not loaded: " + name));
        // The image is copied out so that the cut below runs without holding the lock.
        img = it->second;
    }
    dlog::Verb("Loading sheet: ", name);
    auto sheet = CutSheet(img, w, h, pad);
    if (!sheet) return sheet;
    std::lock_guard lock(c.loadLock);
    // Another task may have cut the same name meanwhile; the first cut stays.
    auto [it, inserted] = c.loadedSheets.emplace(name, std::move(*sheet));
    dlog::Verb("Loaded sheet into map");
    return it->second;
}

std::vector<std::vector<std::shared_ptr<Sprite>>> GetSheet(const std::string& name) {
    {
        Caches& c = TheCaches();
        std::lock_guard lock(c.loadLock);
        dlog::Verb("Sheets cached:", c.loadedSheets.size(), "name", name, "cached", c.loadedSheets.contains(name));
    }
    std::vector<std::vector<std::shared_ptr<Sprite>>> sprites;
    // Sizes of 0 always fail in CutSheet, so only a sheet already cut under name comes back;
    // otherwise the image is still loaded, fatally if it cannot be, and the result is empty.
    auto sheet = LoadSheet(ImageDir(), name, 0, 0, 0);
    if (!sheet) return sprites;
    for (const auto& column : *sheet) {
        auto& out = sprites.emplace_back();
        for (const RGBA& cell : column) out.push_back(NewSprite(0, 0, cell));
    }
    return sprites;
}

std::shared_ptr<Sprite> ParseSubSprite(const std::string& file, int x, int y, int w, int h, int pad) {
    auto sheet = LoadSheet(ImageDir(), file, w, h, pad);
    if (!sheet) return std::make_shared<Sprite>(0, 0, std::nullopt);
    // x picks the column and y the row, as a Sheet is indexed [column][row].
    if (x < 0 || y < 0 || static_cast<std::size_t>(x) >= sheet->size() ||
        static_cast<std::size_t>(y) >= (*sheet)[x].size()) {
        dlog::Error("No frame", x, y, "in sheet", file);
        return std::make_shared<Sprite>(0, 0, std::nullopt);
    }
    return NewSprite(0, 0, (*sheet)[x][y]);
}

void ClearImageCaches() {
    Caches& c = TheCaches();
    std::lock_guard lock(c.loadLock);
    c.loadedImages.clear();
    c.loadedSheets.clear();
}

}  // namespace zarn::render
