// The levels of a seed, pinned: a digest of the level dump's JSON (cells,
// weights, rooms, patrols, enemies, pickups, doors, encoders, collision
// boxes) for a catalogue of requests, against the digests in
// level_digests.txt beside this file. A change that moves anything in a
// level (which of two equal corridors comes back, say) fails here, naming
// the request. To take a deliberate change, write the file anew from the
// build and commit it with the change:
//
//   ZARN_WRITE_LEVEL_DIGESTS=1 build/dev/tests/leveltools_tests --gtest_filter=LevelDigests.WriteWhenAsked
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "level_json.h"
#include "level_options.h"
#include "level_scene.h"
#include "level_scene_fixture.h"
#include "structure/level.h"
#include "structure/request_bounds.h"
#include "support/fnv1a.h"
#include "zarn/collision/tree.h"

namespace leveldump {
namespace {

// The request as the level dump's flags, so that a failing one can be
// dumped and looked at.
std::string Flags(const LevelOptions& o) {
    std::ostringstream out;
    out << "--seed " << o.seed << " --climate " << o.climate;
    if (o.hub) {
        out << " --hub";
    } else {
        out << " --type " << o.type << " --difficulty " << o.difficulty;
        if (o.keycard != 0) out << " --keycard " << o.keycard;
    }
    return out.str();
}

// Every level type in every climate, the seeds and difficulties turning
// over between them; a few more seeds, the harder offers and keycards on
// the types a run meets first; and the hub in every climate.
std::vector<LevelOptions> Catalogue() {
    std::vector<LevelOptions> requests;
    for (int type = structure::MinLevelType; type <= structure::MaxLevelType; ++type) {
        for (int climate = 0; climate <= structure::MaxClimate; ++climate) {
            LevelOptions& o = requests.emplace_back();
            o.type = type;
            o.climate = climate;
            o.seed = 1 + static_cast<std::uint64_t>((type + climate) % 4);
            o.difficulty = (type + 2 * climate) % 3;
        }
    }
    for (const std::uint64_t seed : {7u, 42u}) {
        for (int type = 1; type <= 3; ++type) {
            LevelOptions& o = requests.emplace_back();
            o.seed = seed;
            o.type = type;
            o.climate = static_cast<int>(seed % 2);
            o.difficulty = 2;
            o.keycard = type;
        }
    }
    for (int climate = 0; climate <= structure::MaxClimate; ++climate) {
        LevelOptions& o = requests.emplace_back();
        o.seed = 5;
        o.climate = climate;
        o.hub = true;
    }
    return requests;
}

std::string Hex(std::uint64_t value) {
    std::ostringstream out;
    out << std::hex << std::setw(16) << std::setfill('0') << value;
    return out.str();
}

// Lines "<digest> <flags>"; blank lines and lines from '#' on are notes.
std::map<std::string, std::string> ReadDigests(const std::string& path) {
    std::map<std::string, std::string> digests;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        digests[line.substr(space + 1)] = line.substr(0, space);
    }
    return digests;
}

class LevelDigests : public testing::LevelSceneTest {
protected:
    static std::string Digest(const LevelOptions& options) {
        zarn::collision::Clear();
        const auto made = GenerateRequested(options);
        if (!made) return "error: " + made.error().Message();
        std::ostringstream json;
        WriteJSON(json, *made);
        zarn::testsupport::Fnv1a hash;
        hash.Mix(json.str());
        return Hex(hash.Hash());
    }
};

TEST_F(LevelDigests, WriteWhenAsked) {
    if (std::getenv("ZARN_WRITE_LEVEL_DIGESTS") == nullptr) GTEST_SKIP() << "ZARN_WRITE_LEVEL_DIGESTS is not set";
    const std::vector<LevelOptions> requests = Catalogue();
    std::ofstream out(LEVEL_DIGESTS_FILE);
    out << "# FNV-1a of the level dump's JSON for each request; written by level_digests_test.cpp\n";
    for (const LevelOptions& o : requests) out << Digest(o) << " " << Flags(o) << "\n";
    ASSERT_TRUE(out.flush()) << "cannot write " << LEVEL_DIGESTS_FILE;
}

// The catalogue in shards, which the test run checks side by side.
constexpr int Shards = 4;

class PinnedLevels : public LevelDigests, public ::testing::WithParamInterface<int> {};

TEST_P(PinnedLevels, EveryRequestMakesItsPinnedLevel) {
    if (std::getenv("ZARN_WRITE_LEVEL_DIGESTS") != nullptr) GTEST_SKIP() << "the digests are being written";
    const std::vector<LevelOptions> requests = Catalogue();
    const std::map<std::string, std::string> pinned = ReadDigests(LEVEL_DIGESTS_FILE);
    ASSERT_EQ(pinned.size(), requests.size()) << LEVEL_DIGESTS_FILE << " does not list the catalogue's requests";
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < requests.size(); i += Shards) {
        const std::string flags = Flags(requests[i]);
        const auto found = pinned.find(flags);
        if (found == pinned.end()) {
            ADD_FAILURE() << "no pinned digest for " << flags;
            continue;
        }
        EXPECT_EQ(Digest(requests[i]), found->second) << "the level of " << flags << " changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, PinnedLevels, ::testing::Range(0, Shards));

}  // namespace
}  // namespace leveldump
