// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/tune_synth.h"

#include <cmath>

namespace tutor {

namespace {

// Loud enough to hear, soft enough not to startle: about a fifth of full scale.
constexpr int16_t kAmplitude = 6000;
constexpr double kBeepHertz = 800.0;
constexpr double kBeepSeconds = 0.15;
// The part of a note that sounds; the rest of it is a short gap before the next note.
constexpr double kSoundingPart = 7.0 / 8.0;

size_t SampleCount(double seconds, int sampleRate) {
  if (seconds <= 0.0 || sampleRate <= 0) return 0;
  return static_cast<size_t>(std::lround(seconds * sampleRate));
}

// Appends count samples of a square wave that starts on a rising half period.
void AppendSquare(std::vector<int16_t>& samples, double hertz, size_t count, int sampleRate) {
  const double cyclesPerSample = hertz / sampleRate;
  for (size_t i = 0; i < count; ++i) {
    const double phase = std::fmod(static_cast<double>(i) * cyclesPerSample, 1.0);
    samples.push_back(phase < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude));
  }
}

}  // namespace

std::vector<int16_t> RenderTone(double hertz, double seconds, int sampleRate) {
  std::vector<int16_t> samples;
  const size_t count = SampleCount(seconds, sampleRate);
  samples.reserve(count);
  AppendSquare(samples, hertz, count, sampleRate);
  return samples;
}

std::vector<int16_t> RenderNotes(const std::vector<Note>& notes, int sampleRate) {
  size_t total = 0;
  for (const Note& note : notes) total += SampleCount(note.seconds, sampleRate);
  std::vector<int16_t> samples;
  samples.reserve(total);
  for (const Note& note : notes) {
    const size_t count = SampleCount(note.seconds, sampleRate);
    size_t sounding = 0;
    if (note.semitone > 0) {
      sounding = static_cast<size_t>(static_cast<double>(count) * kSoundingPart);
      AppendSquare(samples, SemitoneHertz(note.semitone), sounding, sampleRate);
    }
    samples.insert(samples.end(), count - sounding, int16_t{0});
  }
  return samples;
}

std::vector<int16_t> RenderBeep(int sampleRate) {
  return RenderTone(kBeepHertz, kBeepSeconds, sampleRate);
}

}  // namespace tutor
