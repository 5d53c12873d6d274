/*
 * Implements a sound that keeps volume, pan, frequency and looping under one mutex and checks each
 * setter's range. Every Play appends the levels then in force to a list, which WaitForPlays
 * watches through a condition variable. Once FailReads is called, the level getters return errors.
 * Pause and Resume do nothing, and Stop only counts its calls.
 */
#include "support/recording_sound.h"

#include <string>

namespace zarn::testsupport {
namespace {

// Names the refused setting and its value, e.g. SetPan(20000) gives "recording sound: pan 20000
// out of range".
zarn::Error Refused(const char* what, long long value) {
    return zarn::Error(std::string("recording sound: ") + what + " " + std::to_string(value) + " out of range");
}

zarn::Error ReadFailed() { return zarn::Error("recording sound: read failed"); }

}  // namespace

RecordingSound::RecordingSound(std::int32_t volume, std::int32_t pan, std::uint32_t frequency)
    : volume_(volume), pan_(pan), frequency_(frequency) {}

zarn::Result<std::uint32_t> RecordingSound::GetFrequency() {
    std::lock_guard lock(mutex_);
    // Once FailReads has run, each getter returns this error instead of the stored value, while
    // setters still store theirs.
    if (failReads_) return std::unexpected(ReadFailed());
    return frequency_;
}

zarn::Result<std::int32_t> RecordingSound::GetPan() {
    std::lock_guard lock(mutex_);
    if (failReads_) return std::unexpected(ReadFailed());
    return pan_;
}

zarn::Result<std::int32_t> RecordingSound::GetVolume() {
    std::lock_guard lock(mutex_);
    if (failReads_) return std::unexpected(ReadFailed());
    return volume_;
}

zarn::Status RecordingSound::Pause() { return {}; }

zarn::Status RecordingSound::Play() {
    {
        std::lock_guard lock(mutex_);
        // A snapshot of the levels right now, so later setter calls leave earlier records
        // unchanged.
        plays_.push_back({volume_, pan_, frequency_, looping_});
    }
    // Notified after the lock is released, so a waiter in WaitForPlays wakes to a free mutex and
    // finds the new record.
    played_.notify_all();
    return {};
}

zarn::Status RecordingSound::Resume() { return {}; }

zarn::Status RecordingSound::SetFrequency(std::uint32_t hertz) {
    // Checked before locking, and a refused value leaves the frequency as it was: 50 fails, while
    // 100 and 100000 pass.
    if (hertz < 100 || hertz > 100000) return std::unexpected(Refused("frequency", hertz));
    std::lock_guard lock(mutex_);
    frequency_ = hertz;
    return {};
}

void RecordingSound::SetLooping(bool looping) {
    std::lock_guard lock(mutex_);
    looping_ = looping;
}

zarn::Status RecordingSound::SetPan(std::int32_t pan) {
    if (pan < -10000 || pan > 10000) return std::unexpected(Refused("pan", pan));
    std::lock_guard lock(mutex_);
    pan_ = pan;
    return {};
}

zarn::Status RecordingSound::SetVolume(std::int32_t volume) {
    // Only -10000 through 0 is accepted, so any positive volume is refused.
    if (volume < -10000 || volume > 0) return std::unexpected(Refused("volume", volume));
    std::lock_guard lock(mutex_);
    volume_ = volume;
    return {};
}

zarn::Status RecordingSound::Stop() {
    std::lock_guard lock(mutex_);
    ++stops_;
    return {};
}

int RecordingSound::Stops() const {
    std::lock_guard lock(mutex_);
    return stops_;
}

std::vector<RecordingSound::PlayRecord> RecordingSound::Plays() const {
    std::lock_guard lock(mutex_);
    return plays_;
}

bool RecordingSound::WaitForPlays(std::size_t n, std::chrono::seconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate absorbs spurious wakeups, so false means fewer than n plays when the timeout
    // ended.
    return played_.wait_for(lock, timeout, [&] { return plays_.size() >= n; });
}

void RecordingSound::FailReads() {
    std::lock_guard lock(mutex_);
    failReads_ = true;
}

std::int32_t RecordingSound::Volume() const {
    std::lock_guard lock(mutex_);
    return volume_;
}

std::int32_t RecordingSound::Pan() const {
    std::lock_guard lock(mutex_);
    return pan_;
}

std::uint32_t RecordingSound::Frequency() const {
    std::lock_guard lock(mutex_);
    return frequency_;
}

bool RecordingSound::Looping() const {
    std::lock_guard lock(mutex_);
    return looping_;
}

}  // namespace zarn::testsupport
