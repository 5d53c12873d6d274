#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "zarn/audio/data.h"

// What a play changed on a shared sound, so that the next play can put the
// sound's own levels back first.
namespace zarn::audio::detail {

struct Levels {
    std::int32_t volume = 0;
    std::uint32_t frequency = 0;
    std::int32_t pan = 0;
};

struct PlayState {
    std::mutex mutex;
    // The sound's own levels while a play's shifted levels are applied.
    std::optional<Levels> own;
};

// One state per sound, for as long as the sound lives.
std::shared_ptr<PlayState> PlayStateOf(const DataPtr& data);

}  // namespace zarn::audio::detail
