/*
 * Plays cached sounds through a font and builds channels over them. PlayWav and MakeChannel fetch
 * the sounds by name from the cache. They log a missing name only while soundsExpected is true,
 * and wrap each loaded sound in an Audio that holds the font. The two channel kinds differ only in
 * the dropping flag passed to StartWavChannel. The overloads without a font use defFont.
 */
#include "zarn/audio/font.h"

#include <atomic>
#include <utility>

#include "zarn/audio/audio.h"
#include "zarn/audio/cache.h"
#include "zarn/dlog/dlog.h"

namespace zarn::audio {
namespace {

// Read where a sound is found missing: whether that is worth a line.
std::atomic<bool> soundsExpected{true};

// On a missing sound the result holds a channel with no player, so callers can still Send on it
// without blocking.
ChannelResult MakeChannel(std::shared_ptr<const Font> font, intrange::RangePtr delay,
                          const std::vector<std::string>& names, bool dropping) {
    auto sounds = GetSounds(names);
    if (!sounds) {
        // The error is returned whether or not it is logged. The flag only changes the logging.
        if (soundsExpected.load(std::memory_order_relaxed)) dlog::Error("Channel not made:", sounds.error(), names);
        return {WavChannel(), std::unexpected(sounds.error())};
    }
    std::vector<Audio> audios;
    audios.reserve(sounds->size());
    // Each Audio keeps the shared font pointer rather than a copy, so ears given to the font later
    // reach this channel.
    for (auto& data : *sounds) audios.push_back(Audio{std::move(data), font, nullptr, nullptr});
    return {StartWavChannel(std::move(audios), std::move(delay), dropping), {}};
}

}  // namespace

// Built once and shared by every overload that takes no font.
const std::shared_ptr<const Font> defFont = std::make_shared<const Font>();

Status PlayWav(std::shared_ptr<const Font> font, const std::string& name) {
    auto sounds = GetSounds({name});
    if (!sounds) {
        if (soundsExpected.load(std::memory_order_relaxed)) dlog::Error(sounds.error(), name);
        return std::unexpected(sounds.error());
    }
    // The cache was asked for one name, so the first entry is that sound. The play's own status is
    // returned.
    return Audio{sounds->front(), std::move(font), nullptr, nullptr}.Play();
}

ChannelResult GetActiveWavChannel(std::shared_ptr<const Font> font, intrange::RangePtr delay,
                                  const std::vector<std::string>& names) {
    // Passing false makes a waiting channel, so a sender blocks until the player takes its signal.
    return MakeChannel(std::move(font), std::move(delay), names, false);
}

ChannelResult GetWavChannel(std::shared_ptr<const Font> font, intrange::RangePtr delay,
                            const std::vector<std::string>& names) {
    // Passing true makes a dropping channel, so a signal is dropped while the player is busy or
    // pausing.
    return MakeChannel(std::move(font), std::move(delay), names, true);
}

void SetSoundsExpected(bool expected) { soundsExpected.store(expected, std::memory_order_relaxed); }

Status PlayWav(const std::string& name) { return PlayWav(defFont, name); }

ChannelResult GetWavChannel(intrange::RangePtr delay, const std::vector<std::string>& names) {
    return GetWavChannel(defFont, std::move(delay), names);
}

}  // namespace zarn::audio
