// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/audio_output.h"

#include <cstdint>

#include "runtime/window/alsa_messages.h"

namespace tutor {

namespace {
constexpr Uint16 kBufferSamples = 1024;  // about 46 ms: short enough for a prompt beep
}  // namespace

AudioOutput::~AudioOutput() {
  if (state_ != DeviceState::kOpen) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::EnsureOpen() {
  if (state_ == DeviceState::kNotOpened) {
    state_ = DeviceState::kMissing;
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &AudioOutput::Fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts, so the mixer always works at kSampleRate in one channel.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    state_ = DeviceState::kOpen;
    SDL_PauseAudioDevice(device_, 0);
  }
  return state_ == DeviceState::kOpen;
}

void AudioOutput::Fill(void* self, Uint8* stream, int bytes) {
  static_cast<AudioOutput*>(self)->mixer_.Mix(reinterpret_cast<int16_t*>(stream),
                                              static_cast<size_t>(bytes) / sizeof(int16_t));
}

}  // namespace tutor
