// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's sound device, shared by the speaker and the voice. It is opened the first time
// either has something to play, so a program that stays silent never starts the audio
// machinery; without a device both stay silent.
#include <SDL.h>

#include <memory>

#include "runtime/window/audio_mixer.h"

namespace tutor {

class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Samples a second the tunes are rendered and the speech is made at.
  static constexpr int kSampleRate = 22050;

  // Opens the device the first time; false when there is none.
  bool EnsureOpen();
  AudioMixer& mixer() { return mixer_; }

 private:
  static void Fill(void* self, Uint8* stream, int bytes);

  enum class DeviceState { kNotOpened, kOpen, kMissing };
  DeviceState state_ = DeviceState::kNotOpened;
  SDL_AudioDeviceID device_ = 0;
  AudioMixer mixer_;
};

}  // namespace tutor
