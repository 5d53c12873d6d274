#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "winaudio/device.h"
#include "winaudio/dsbuffer.h"
#include "winaudio/mixer.h"
#include "zarn/zarnerr/zarnerr.h"

// The sound layer under the engine's sound package: one process-wide mixer,
// an output device that plays it, and WAV files loaded into its buffers.
//
//   winaudio::InitWinAudio();                       // once, at engine start
//   auto sound = winaudio::LoadWav("assets/audio/Footstep_1.wav");
//   if (sound) (*sound)->Play();
namespace winaudio {

// The mixer every loaded sound plays on. It exists before any device, so
// sounds can be loaded first; it is never destroyed.
Mixer& DefaultMixer();

// Opens the default SDL audio device on the default mixer.
zarn::Result<std::unique_ptr<Device>> InitializeDirectSound();

using DeviceOpener = std::function<zarn::Result<std::unique_ptr<Device>>(Mixer&)>;

// The device the opener gives, or, when it fails, a silent device and a WARN
// naming the reason: the game runs the same without speakers.
std::unique_ptr<Device> OpenOutput(Mixer& mixer, const DeviceOpener& open);

// Starts output for the default mixer once; later calls do nothing. Never
// fails: without a sound device the output is silent.
zarn::Status InitWinAudio();

// The output InitWinAudio started; null before.
const Device* CurrentDevice();

// A new buffer on the mixer holding `size` bytes (the samples' length when
// size is 0), filled from the samples and zero beyond them.
// Takes the samples' memory over: pass them moved to avoid a copy.
std::shared_ptr<SecondaryBuffer> writeBuffer(Mixer& mixer, zarn::Bytes samples, std::size_t size);

// Reads the WAV file and loads its samples into a buffer on the default
// mixer, with looping off.
zarn::Result<std::shared_ptr<DSbuffer>> LoadWav(const std::string& path);

}  // namespace winaudio
