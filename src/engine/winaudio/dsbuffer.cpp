/*
 * Adapts a mixer buffer to the Audio interface: values and volume, pan and frequency changes pass
 * straight through, while the looping choice waits in an atomic flag word that only Play and
 * Resume read when they start the buffer.
 */
#include "winaudio/dsbuffer.h"

namespace winaudio {

zarn::Result<std::uint32_t> DSbuffer::GetFrequency() { return buffer_->GetFrequency(); }

zarn::Result<std::int32_t> DSbuffer::GetPan() { return buffer_->GetPan(); }

zarn::Result<std::int32_t> DSbuffer::GetVolume() { return buffer_->GetVolume(); }

zarn::Status DSbuffer::Pause() {
    // Stopping without a rewind leaves the cursor in place, which is where Resume continues from.
    buffer_->Stop();
    return {};
}

zarn::Status DSbuffer::Play() {
    buffer_->Play(flags_.load() & DSBPLAY_LOOPING, /*fromStart=*/true);
    return {};
}

zarn::Status DSbuffer::Resume() {
    buffer_->Play(flags_.load() & DSBPLAY_LOOPING);
    return {};
}

zarn::Status DSbuffer::SetFrequency(std::uint32_t hertz) { return buffer_->SetFrequency(hertz); }

void DSbuffer::SetLooping(bool looping) { flags_.store(looping ? DSBPLAY_LOOPING : 0); }

zarn::Status DSbuffer::SetPan(std::int32_t pan) { return buffer_->SetPan(pan); }

zarn::Status DSbuffer::SetVolume(std::int32_t volume) { return buffer_->SetVolume(volume); }

zarn::Status DSbuffer::Stop() {
    buffer_->Stop(/*rewind=*/true);
    return {};
}

}  // namespace winaudio
