// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/audio_mixer.h"

#include <algorithm>
#include <limits>

namespace tutor {

void AudioMixer::StartTune(std::vector<int16_t> samples) {
  std::lock_guard lock(mutex_);
  tune_ = std::move(samples);
  // Reset under the same lock as the swap, so the position never passes the tune's end and
  // TuneSamplesLeft's unsigned subtraction cannot wrap.
  tunePosition_ = 0;
}

// Takes no lock here, because StartTune locks the same non-recursive mutex.
void AudioMixer::StopTune() { StartTune({}); }

size_t AudioMixer::TuneSamplesLeft() const {
  std::lock_guard lock(mutex_);
  return tune_.size() - tunePosition_;
}

void AudioMixer::AddSpeech(const int16_t* samples, size_t count) {
  std::lock_guard lock(mutex_);
  speech_.insert(speech_.end(), samples, samples + count);
}

void AudioMixer::StopSpeech() {
  std::lock_guard lock(mutex_);
  speech_.clear();
}

size_t AudioMixer::SpeechSamplesLeft() const {
  std::lock_guard lock(mutex_);
  return speech_.size();
}

void AudioMixer::Mix(int16_t* out, size_t count) {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < count; ++i) {
    const float wanted = speech_.empty() ? 1.0f : kTuneUnderSpeech;
    // One step a sample, stopped at the target: 1.0 down to 0.25 takes about 75 samples, and the
    // way back as many.
    tuneGain_ = wanted < tuneGain_ ? std::max(wanted, tuneGain_ - kDuckStep)
                                   : std::min(wanted, tuneGain_ + kDuckStep);
    int sum = 0;
    if (tunePosition_ < tune_.size()) {
      sum += static_cast<int>(static_cast<float>(tune_[tunePosition_++]) * tuneGain_);
    }
    if (!speech_.empty()) {
      // Leading zero samples are silence and do not count; a time already noted stays until it is
      // taken.
      if (speech_.front() != 0 && !firstSpeechSample_) firstSpeechSample_ = Clock::now();
      sum += speech_.front();
      speech_.pop_front();
    }
    // Summed as int and then clipped: 30000 + 10000 gives 32767 instead of wrapping to a negative
    // sample.
    out[i] = static_cast<int16_t>(std::clamp(sum, int{std::numeric_limits<int16_t>::min()},
                                             int{std::numeric_limits<int16_t>::max()}));
  }
}

std::optional<AudioMixer::Clock::time_point> AudioMixer::TakeFirstSpeechSampleTime() {
  std::lock_guard lock(mutex_);
  std::optional<Clock::time_point> first = firstSpeechSample_;
  // Cleared so that the next non-zero speech sample is timed afresh.
  firstSpeechSample_.reset();
  return first;
}

}  // namespace tutor
