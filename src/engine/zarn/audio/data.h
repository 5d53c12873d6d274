#pragma once

#include <memory>

#include "winaudio/audio.h"

namespace zarn::audio {

// The controls of one loaded sound, as the sound layer gives them. One Data
// per file name is shared by everything that plays it.
using Data = winaudio::Audio;
using DataPtr = std::shared_ptr<Data>;

}  // namespace zarn::audio
