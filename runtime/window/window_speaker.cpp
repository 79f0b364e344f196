// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/window_speaker.h"

#include "runtime/window/tune_synth.h"

namespace tutor {

WindowSpeaker::WindowSpeaker(std::shared_ptr<AudioOutput> output,
                             std::shared_ptr<SoundSwitch> sound)
    : output_(std::move(output)), sound_(std::move(sound)) {
  if (sound_) sound_->silenceNow = [this] { output_->mixer().StopTune(); };
}

WindowSpeaker::~WindowSpeaker() {
  if (sound_) sound_->silenceNow = nullptr;
}

void WindowSpeaker::Play(std::vector<int16_t> samples) {
  if (!output_->EnsureOpen()) return;
  if (sound_ && sound_->muted) samples.clear();
  output_->mixer().StartTune(std::move(samples));
}

uint32_t WindowSpeaker::QueuedBytes() const {
  return static_cast<uint32_t>(output_->mixer().TuneSamplesLeft() * sizeof(int16_t));
}

void WindowSpeaker::PlayNotes(const std::vector<Note>& notes, const std::string&) {
  Play(RenderNotes(notes, kSampleRate));
}

void WindowSpeaker::Beep() { Play(RenderBeep(kSampleRate)); }

}  // namespace tutor
