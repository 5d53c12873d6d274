/*
 * Adjusts and plays one sound through its font. The setters clamp each level and pass it to the
 * sound's data; the shift and scale methods read the current level and go through those setters.
 * Play holds the sound's shared play state for the whole call, restores the levels the previous
 * play recorded, and records the current ones. It then applies the font's shifts, looping and
 * listener position and starts the sound, putting the recorded levels back if any step fails.
 */
#include "zarn/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "zarn/audio/play_state.h"
#include "zarn/audio/played.h"
#include "zarn/dlog/dlog.h"

namespace zarn::audio {
namespace {

// Truncation toward zero that saturates instead of overflowing; NaN is 0.
std::int64_t Trunc(double d) {
    if (std::isnan(d)) return 0;
    // Just below the int64 maximum, so the cast stays defined; larger magnitudes saturate here.
    constexpr double limit = 9.0e18;
    if (d >= limit) return static_cast<std::int64_t>(limit);
    if (d <= -limit) return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(d);
}

const Font kPlain{};

Status NoSound() { return std::unexpected(Error("audio: no sound to play")); }

void PutBack(Data& data, const detail::Levels& levels) {
    // Best effort: the sound has just given these very values.
    auto v = data.SetVolume(levels.volume);
    auto f = data.SetFrequency(levels.frequency);
    auto p = data.SetPan(levels.pan);
    if (!v || !f || !p) dlog::Error("audio: could not restore the levels of a sound");
}

}  // namespace

Status Audio::SetVolume(std::int64_t volume) {
    if (!Data) return NoSound();
    return Data->SetVolume(static_cast<std::int32_t>(std::clamp<std::int64_t>(volume, -10000, 0)));
}

Status Audio::SetPan(std::int64_t pan) {
    if (!Data) return NoSound();
    return Data->SetPan(static_cast<std::int32_t>(std::clamp<std::int64_t>(pan, -10000, 10000)));
}

Status Audio::SetFrequency(std::int64_t hertz) {
    if (!Data) return NoSound();
    return Data->SetFrequency(static_cast<std::uint32_t>(std::clamp<std::int64_t>(hertz, 100, 100000)));
}

Status Audio::ShiftVolume(double shift) {
    if (!Data) return NoSound();
    auto v = Data->GetVolume();
    if (!v) return std::unexpected(v.error());
    return SetVolume(*v + Trunc(shift));
}

Status Audio::ShiftPan(double shift) {
    if (!Data) return NoSound();
    auto p = Data->GetPan();
    if (!p) return std::unexpected(p.error());
    return SetPan(*p + Trunc(shift));
}

Status Audio::ShiftFrequency(double shift) {
    if (!Data) return NoSound();
    auto f = Data->GetFrequency();
    if (!f) return std::unexpected(f.error());
    // Signed, so that a shift below zero meets the floor instead of wrapping
    // round to the top of the range.
    return SetFrequency(static_cast<std::int64_t>(*f) + Trunc(shift));
}

Status Audio::ScaleVolume(double scale) {
    if (!Data) return NoSound();
    auto v = Data->GetVolume();
    if (!v) return std::unexpected(v.error());
    // Maps the volume to 0..10000 before scaling: v = -2000 with scale 0.5 gives 0.5 * 8000 -
    // 10000 = -6000.
    return SetVolume(Trunc(scale * (static_cast<double>(*v) + 10000)) - 10000);
}

Status Audio::Play() {
    if (!Data) return NoSound();
    auto state = detail::PlayStateOf(Data);
    std::lock_guard lock(state->mutex);
    // Undoes the previous play's font and listener changes, so this play starts from the sound's
    // own levels.
    if (state->own) {
        PutBack(*Data, *state->own);
        state->own.reset();
    }
    auto volume = Data->GetVolume();
    if (!volume) return std::unexpected(volume.error());
    auto frequency = Data->GetFrequency();
    if (!frequency) return std::unexpected(frequency.error());
    auto pan = Data->GetPan();
    if (!pan) return std::unexpected(pan.error());
    const detail::Levels own{*volume, *frequency, *pan};
    // Recorded before any change, so that the next play or a failure below can return to them.
    state->own = own;

    // Every failure after the levels are touched restores them and forgets the record, leaving the
    // sound as it was before this play.
    auto fail = [&](Status st) {
        PutBack(*Data, own);
        state->own.reset();
        return st;
    };
    const Font& font = F ? *F : kPlain;
    if (font.Volume != 0) {
        if (auto st = ShiftVolume(font.Volume); !st) return fail(st);
    }
    if (font.Frequency != 0) {
        if (auto st = ShiftFrequency(font.Frequency); !st) return fail(st);
    }
    if (font.ForceLoop == LoopType::Loop) Data->SetLooping(true);
    if (font.ForceLoop == LoopType::NoLoop) Data->SetLooping(false);
    // Read once: the font may be given new ears while this plays.
    const auto ears = font.Ears.Get();
    // Positional volume and pan need both ears and both coordinates; otherwise the font's fixed
    // pan is applied as a shift.
    if (ears && X && Y) {
        if (auto st = ScaleVolume(ears->CalculateVolume(physics::Vector(X, Y))); !st) return fail(st);
        // Pan follows only the horizontal coordinate.
        if (auto st = SetPan(ears->CalculatePan(X->load())); !st) return fail(st);
    } else if (auto st = ShiftPan(font.Pan); !st) {
        return fail(st);
    }
    if (auto st = Data->Play(); !st) return fail(st);
    detail::NotePlayed(*Data);
    return {};
}

Status Audio::Stop() {
    if (!Data) return NoSound();
    return Data->Stop();
}

}  // namespace zarn::audio
