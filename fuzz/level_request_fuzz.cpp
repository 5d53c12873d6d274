// The level generator's entries (GetLevelSelectInfo, GetLevelInfo and
// GenerateLevelSelectRoom) over any seed and request, headless over the
// real libraries and the game's bundle as the level dump runs them: a
// request within the bounds gives a level, one outside them the entry's
// own error, and neither crashes, overflows or leaks.
//
// An input is one byte of choices, an 8-byte seed and five 4-byte values
// (level type, levels cleared, size, climate, keycard), little-endian;
// missing bytes read as 0. Choice bit 0 asks for the hub. Bit 1 keeps the
// values as they are, any int; otherwise each is folded into its bounds
// widened by two on either side, so most inputs make a level and the edges
// are tried. A level grows slow to make with the levels cleared and the
// size (a minute at their top under the sanitizers), so those two are
// folded near a run of the game's (up to 4 cleared, 14 rooms) unless bit 3
// asks for their whole range. Bit 2 takes the size of the offer rolled for
// the request, as the game does, in place of the third value.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "check.h"
#include "level_scene.h"
#include "structure/announcements.h"
#include "structure/level_info.h"
#include "structure/level_requests.h"
#include "structure/request_bounds.h"
#include "zarn/collision/tree.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/rng/rng.h"

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <class T>
    T Next() {
        unsigned char bytes[sizeof(T)] = {};
        for (std::size_t i = 0; i < sizeof(T) && at_ < size_; ++i) bytes[i] = data_[at_++];
        T value{};
        std::memcpy(&value, bytes, sizeof(T));  // the fuzz machines are little-endian
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// value folded into [first, last].
int Fold(std::int32_t value, int first, int last) {
    const std::int64_t span = std::int64_t{last} - first + 1;
    const std::int64_t offset = ((std::int64_t{value} % span) + span) % span;
    return static_cast<int>(first + offset);
}

// What a run of the game reaches, with room above it.
constexpr int kNearClearedTop = 4;
constexpr int kNearSizeTop = 14;

bool Within(int value, int low, int high) { return value >= low && value <= high; }

void CheckRefusal(const zarn::Error& error) {
    fuzz::Check(error.Message().starts_with("level request: "), "a refusal is the entry's own error");
}

// A scene end between levels, as the level scene's would, so that one
// input's entities, boxes and pictures do not pile up under the next.
void EndLevelScene() {
    zarn::EndSceneEpoch();
    zarn::event::ResetBus();
    zarn::event::ResetEntities();
    zarn::collision::Clear();
    leveldump::SetLevelDrawStack();
    structure::SetTriggerChan(std::make_shared<structure::DoodadMailbox>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!leveldump::PrepareLevelScene()) std::abort();
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace structure;
    Input in(data, size);
    const auto choices = in.Next<std::uint8_t>();
    const auto seed = in.Next<std::uint64_t>();
    const bool hub = (choices & 1) != 0;
    const bool raw = (choices & 2) != 0;
    const bool offeredSize = (choices & 4) != 0;
    const bool wholeRange = (choices & 8) != 0;
    const auto value = [&](int low, int high) {
        const auto v = in.Next<std::int32_t>();
        return raw ? v : Fold(v, low - 2, high + 2);
    };
    const int levelType = value(MinLevelType, MaxLevelType);
    const int cleared = value(0, wholeRange ? MaxDifficulty : kNearClearedTop - 2);
    int levelSize = value(MinLevelSize, wholeRange ? MaxLevelSize : kNearSizeTop - 2);
    const int climate = value(0, MaxClimate);
    const int keycard = value(0, MaxKeycard);
    zarn::rng::Generator source(seed);

    if (hub) {
        auto made = GenerateLevelSelectRoom(climate, source);
        if (Within(climate, 0, MaxClimate)) {
            fuzz::Check(made.has_value() && *made && (*made)->Width() > 0, "a hub in its bounds is made");
        } else {
            fuzz::Check(!made.has_value(), "a hub beyond its bounds is refused");
            CheckRefusal(made.error());
        }
        EndLevelScene();
        return 0;
    }

    const auto offer = GetLevelSelectInfo(levelType, cleared, source);
    const bool offerValid = Within(levelType, MinLevelType, MaxLevelType) && Within(cleared, 0, MaxDifficulty);
    fuzz::Check(offer.has_value() == offerValid, "an offer is refused exactly when beyond its bounds");
    if (!offer) {
        CheckRefusal(offer.error());
    } else {
        fuzz::Check(Within(offer->size, MinLevelSize, MaxLevelSize), "an offer's size is one the entry takes");
        if (offeredSize) levelSize = offer->size;
    }

    const auto info = GetLevelInfo(levelType, cleared, levelSize, climate, keycard, source);
    const bool levelValid = Within(levelType, MinLevelType, MaxLevelType) && Within(cleared, 0, MaxDifficulty) &&
                            Within(levelSize, MinLevelSize, MaxLevelSize) && Within(climate, 0, MaxClimate) &&
                            Within(keycard, 0, MaxKeycard);
    fuzz::Check(info.has_value() == levelValid, "a level is refused exactly when beyond its bounds");
    if (!info) {
        CheckRefusal(info.error());
    } else {
        const GeneratedLevel& made = info->made;
        fuzz::Check(made.level && made.level->Width() > 0 && made.level->Height() > 0, "a level is made");
        fuzz::Check(!made.rooms.empty(), "a level has rooms");
    }
    EndLevelScene();
    return 0;
}
