/*
 * Plays cached sounds through a font and makes sound channels from them. Both paths fetch the
 * sounds with GetSounds and wrap each one in an Audio that carries the font. A waiting channel is
 * built as not dropping and a plain channel as dropping. The free functions route through defFont.
 */
#include "zarn/audio/font.h"

#include <utility>

#include "zarn/audio/audio.h"
#include "zarn/audio/cache.h"
#include "zarn/dlog/dlog.h"

namespace zarn::audio {
namespace {

ChannelResult MakeChannel(const Font& font, intrange::RangePtr delay, const std::vector<std::string>& names,
                          bool dropping) {
    // One missing name fails the whole channel.
    auto sounds = GetSounds(names);
    if (!sounds) {
        dlog::Error("Channel not made:", sounds.error(), names);
        // A default channel comes back together with the error, so callers always get a channel.
        return {WavChannel(), std::unexpected(sounds.error())};
    }
    std::vector<Audio> audios;
    audios.reserve(sounds->size());
    // Each Audio carries the font, so its shifts and ears apply to every play on the channel.
    for (auto& data : *sounds) audios.push_back(Audio{std::move(data), font, nullptr, nullptr});
    // The sounds keep the order of names.
    return {StartWavChannel(std::move(audios), std::move(delay), dropping), {}};
}

}  // namespace

// Value-initialised: no ears, zero shifts and looping left unchanged.
const Font defFont{};

Status Font::PlayWav(const std::string& name) const {
    auto sounds = GetSounds({name});
    if (!sounds) {
        dlog::Error(sounds.error(), name);
        return std::unexpected(sounds.error());
    }
    return Audio{sounds->front(), *this, nullptr, nullptr}.Play();
}

ChannelResult Font::GetActiveWavChannel(intrange::RangePtr delay, const std::vector<std::string>& names) const {
    // false means not dropping, so a sender waits for the channel.
    return MakeChannel(*this, std::move(delay), names, false);
}

ChannelResult Font::GetWavChannel(intrange::RangePtr delay, const std::vector<std::string>& names) const {
    return MakeChannel(*this, std::move(delay), names, true);
}

Status PlayWav(const std::string& name) { return defFont.PlayWav(name); }

ChannelResult GetWavChannel(intrange::RangePtr delay, const std::vector<std::string>& names) {
    return defFont.GetWavChannel(std::move(delay), names);
}

}  // namespace zarn::audio
