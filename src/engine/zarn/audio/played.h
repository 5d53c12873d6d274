#pragma once

#include <functional>
#include <string>

#include "zarn/audio/data.h"

// Sounds that start, reported by their cached file name: the game harness
// listens to know what a scene played without a speaker. Nobody listens
// while the game runs, and then a play costs one atomic read more.
//
//   audio::SetPlayObserver([&](const std::string& name) { heard.push_back(name); });
namespace zarn::audio {

// Called on the playing task after a sound has started; an empty function
// stops the reports. A sound that was never cached by name reports "".
using PlayObserver = std::function<void(const std::string& name)>;
void SetPlayObserver(PlayObserver observer);

namespace detail {
// Reports a started play to the observer, if there is one.
void NotePlayed(const Data& data);
}  // namespace detail

}  // namespace zarn::audio
