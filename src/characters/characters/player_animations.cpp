/*
 * Builds the player's named poses from two sprite sheets, picks the pose that fits the player's
 * state, and shifts the lying poses into place. A Cutter loads both sheets once, then cuts stills,
 * sheet animations and sequences from them. It keeps only the first error and returns an empty
 * renderable in place of a failed pose, so LoadPlayerAnimations can build every pose and check for
 * a failure at the end. Left-facing poses are mirrored copies of right-facing ones. Each pose is
 * wrapped by NewReverting before it enters the states map, and UpdateAnimation later selects one
 * by joining a prefix to the player's facing.
 */
#include "characters/player_animations.h"

#include <memory>
#include <string>
#include <vector>

#include "characters/player.h"
#include "zarn/physics/vector.h"
#include "zarn/render/animation.h"
#include "zarn/render/empty.h"
#include "zarn/render/images.h"
#include "zarn/render/reverting.h"
#include "zarn/render/sequence.h"
#include "zarn/render/shape_mods.h"
#include "zarn/render/sprite.h"

namespace characters {
namespace {

using zarn::render::Modifiable;
using ModPtr = std::shared_ptr<Modifiable>;

// Frame rate of every moving pose but the death; at 8, the four-frame walkRT cycle takes half a
// second.
constexpr double kFps = 8;
// One frame a second, so the three dying frames last three seconds before the sequence ends.
constexpr double kDyingFps = 1;
const std::string kBody = "16x32\\player_sheet.png";
const std::string kCrawl = "32x16\\player_crawl.png";

// The two sheets, cut, and the errors met while building from them.
class Cutter {
public:
    // Both sheets load here, before any cut; a failed load leaves that sheet empty, so every later
    // Still from it fails its bounds check.
    explicit Cutter(zarn::event::CID player) : player_(player) {
        body_ = load(kBody, 16, 32);
        crawl_ = load(kCrawl, 32, 16);
    }

    // LoadPlayerAnimations checks this right after construction and again after every pose is cut.
    const std::optional<zarn::Error>& Failure() const { return failure_; }

    // A still copy of a cell.
    ModPtr Still(int col, int row, bool crawl = false) {
        // The sheet is indexed by column first, then row, so (1, 0) is the second column of the
        // top row.
        const zarn::render::Sheet& sheet = crawl ? crawl_ : body_;
        if (col < 0 || static_cast<std::size_t>(col) >= sheet.size() || row < 0 ||
            static_cast<std::size_t>(row) >= sheet[static_cast<std::size_t>(col)].size()) {
            fail("Player sheet " + (crawl ? kCrawl : kBody) + " has no cell " + std::to_string(col) + ", " +
                 std::to_string(row));
            // An empty renderable keeps the pose map complete; it is the recorded error that makes
            // the load fail.
            return zarn::render::EmptyRenderable();
        }
        return zarn::render::NewSprite(0, 0, sheet[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)]);
    }

    // A sheet animation at 8 frames a second over the cells (col, row, ...).
    ModPtr Sheet(std::vector<int> cells, bool crawl = false, bool ends = false, bool interruptable = true) {
        // Cells are read in pairs, so {0, 2, 1, 2, 0, 2} is three frames: (0,2), (1,2), (0,2).
        auto made = crawl ? zarn::render::LoadSheetAnimation(kCrawl, 32, 16, 0, kFps, cells)
                          : zarn::render::LoadSheetAnimation(kBody, 16, 32, 0, kFps, cells);
        if (!made) {
            fail(made.error().Message());
            return zarn::render::EmptyRenderable();
        }
        // Only poses built with ends carry the player's identifier, which is how their finish
        // reaches the player.
        if (ends) (*made)->SetCID(player_);
        (*made)->SetInterruptable(interruptable);
        return *made;
    }

    // A looping sequence over the frames.
    ModPtr Sequence(std::vector<ModPtr> frames, double fps, bool ends = false, bool interruptable = true) {
        auto made = zarn::render::NewSequence(std::move(frames), fps);
        if (!made) {
            fail(made.error().Message());
            return zarn::render::EmptyRenderable();
        }
        if (ends) (*made)->SetCID(player_);
        (*made)->SetInterruptable(interruptable);
        return *made;
    }

private:
    zarn::render::Sheet load(const std::string& name, int w, int h) {
        auto sheet = zarn::render::LoadSheet(zarn::render::ImageDir(), name, w, h, 0);
        if (!sheet) {
            fail(sheet.error().Message());
            return {};
        }
        return *sheet;
    }
    // Later errors are dropped, so the reported message names the earliest problem.
    void fail(std::string message) {
        if (!failure_) failure_ = zarn::Error(std::move(message));
    }

    zarn::event::CID player_;
    zarn::render::Sheet body_;
    zarn::render::Sheet crawl_;
    std::optional<zarn::Error> failure_;
};

// The picture flipped left to right, as a new copy.
ModPtr Mirrored(const ModPtr& r) {
    // Flips what Copy returns rather than r, since r usually stays in the map under its
    // right-facing name, as walkRT does beside walkLT.
    auto copy = r->Copy();
    copy->Modify({zarn::render::FlipX});
    return copy;
}

}  // namespace

zarn::Result<zarn::render::Compound::States> LoadPlayerAnimations(zarn::event::CID player) {
    Cutter cut(player);
    // With a sheet missing there is nothing to cut, so the load fails before any pose is made.
    if (cut.Failure()) return std::unexpected(*cut.Failure());

    std::map<std::string, ModPtr> a;
    a["standRT"] = cut.Still(0, 0);
    a["standLT"] = Mirrored(cut.Still(0, 0));
    a["standDN"] = cut.Still(1, 0);
    a["standUP"] = cut.Still(2, 0);

    // Four frames: (0,0), (0,1), (0,0), (1,1).
    a["walkRT"] = cut.Sheet({0, 0, 0, 1, 0, 0, 1, 1});
    a["walkLT"] = Mirrored(a["walkRT"]);
    // Walking down and up have no sheet row of their own: a still alternates with a step and its
    // mirror, so the legs swap.
    a["walkDN"] = cut.Sequence({cut.Still(1, 0), cut.Still(2, 1), cut.Still(1, 0), Mirrored(cut.Still(2, 1))}, kFps);
    a["walkUP"] = cut.Sequence({cut.Still(2, 0), cut.Still(3, 1), cut.Still(2, 0), Mirrored(cut.Still(3, 1))}, kFps);

    // Stabs end on the player and are not interruptable, so UpdateAnimation leaves them running
    // unless forced.
    a["stabRT"] = cut.Sheet({0, 2, 1, 2, 0, 2}, false, true, false);
    a["stabLT"] = Mirrored(a["stabRT"]);
    a["stabDN"] = cut.Sheet({3, 2, 3, 2, 3, 2}, false, true, false);
    a["stabUP"] = cut.Sheet({2, 2, 2, 2, 2, 2}, false, true, false);
    a["crawlstabRT"] = cut.Sheet({0, 3, 0, 3, 0, 3}, true, true, false);
    a["crawlstabLT"] = Mirrored(a["crawlstabRT"]);
    a["crawlstabDN"] = cut.Sheet({3, 3, 3, 3, 3, 3}, false, true, false);
    a["crawlstabUP"] = cut.Sheet({2, 3, 2, 3, 2, 3}, false, true, false);

    a["crawlRT"] = cut.Sheet({0, 0, 0, 1}, true);
    a["crawlLT"] = Mirrored(a["crawlRT"]);
    a["crawlDN"] = cut.Sequence({cut.Still(1, 3), Mirrored(cut.Still(1, 3))}, kFps);
    a["crawlUP"] = cut.Sequence({cut.Still(0, 3), Mirrored(cut.Still(0, 3))}, kFps)->Copy();

    a["proneRT"] = cut.Still(0, 0, true);
    a["proneLT"] = Mirrored(cut.Still(0, 0, true));
    a["proneDN"] = cut.Still(1, 3);
    a["proneUP"] = cut.Still(0, 3);

    // Throws end on the player but stay interruptable, so movement can cut them short.
    a["throwRT"] = cut.Sheet({0, 4, 1, 4, 2, 4}, false, true);
    a["throwLT"] = Mirrored(a["throwRT"]);
    a["throwUP"] = cut.Sheet({0, 5, 1, 5, 2, 5}, false, true);
    a["throwDN"] = cut.Sheet({0, 6, 1, 6, 2, 6}, false, true);

    a["pistolRT"] = cut.Still(0, 7);
    a["pistolLT"] = Mirrored(cut.Still(0, 7));
    a["pistolDN"] = cut.Still(1, 7);
    a["pistolUP"] = cut.Still(2, 7);
    a["crawlpistolRT"] = cut.Still(0, 4, true);
    a["crawlpistolLT"] = Mirrored(cut.Still(0, 4, true));
    a["crawlpistolDN"] = cut.Still(3, 3);
    a["crawlpistolUP"] = cut.Still(2, 3);
    a["rifleRT"] = cut.Still(0, 8);
    a["rifleLT"] = Mirrored(cut.Still(0, 8));
    a["rifleDN"] = cut.Still(1, 8);
    a["rifleUP"] = cut.Still(2, 8);

    // Nothing the player does cuts a death short.
    a["dying"] = cut.Sequence({cut.Still(3, 8), cut.Still(3, 8), cut.Still(3, 8)}, kDyingFps, true, false);
    a["dead"] = cut.Still(0, 2, true);
    a["rappeling"] = cut.Still(3, 7);
    // Catches any bad cell or failed animation recorded while the poses above were cut.
    if (cut.Failure()) return std::unexpected(*cut.Failure());

    zarn::render::Compound::States states;
    // Each pose is moved into its own reverting wrapper, leaving the map's entries moved-from.
    for (auto& [name, r] : a) states[name] = zarn::render::NewReverting(std::move(r));
    return states;
}

// Poses not named here, among them the down-facing lying poses, keep their default offsets.
void SetPlayerAnimationOffsets(zarn::render::Compound& body) {
    for (const char* name : {"crawlRT", "crawlstabRT", "crawlpistolRT", "proneRT"}) {
        // The right-facing side poses are 32 pixels wide, so they shift left by 16 as well as down
        // by 16.
        body.SetOffsets(name, zarn::physics::NewVector(-16, 16));
    }
    for (const char* name : {"crawlLT", "crawlstabLT", "crawlpistolLT", "proneLT", "crawlUP", "crawlstabUP",
                             "crawlpistolUP", "proneUP", "dead"}) {
        body.SetOffsets(name, zarn::physics::NewVector(0, 16));
    }
}

// With force false an uninterruptable pose such as a stab keeps playing; with force true it is
// replaced.
void Player::UpdateAnimation(bool force) {
    const auto body = Animation();
    if (!body) return;
    if (!force && !body->IsInterruptable()) return;
    std::string prefix;
    // A step must be longer than 0.01 to count as moving; crawling while moving right, for
    // instance, selects crawlRT.
    if (moving.load() && MoveDir.Magnitude() > 0.01) {
        prefix = crawling.load() ? "crawl" : "walk";
    } else if (crawling.load()) {
        prefix = "prone";
    } else if (body->Get() == "dead") {
        return;
    } else {
        prefix = "stand";
    }
    (void)body->Set(prefix + Dir());
}

}  // namespace characters
