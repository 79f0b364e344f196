// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns notes into the samples of a square-wave voice. Kept apart from the sound device so the
// sound a tune makes can be checked without one.
#include <cstdint>
#include <vector>

#include "runtime/sound/tune.h"

namespace tutor {

// Mono signed 16-bit samples at sampleRate (samples a second). Each note lasts exactly its
// length; a sounding note is silent for its last eighth so repeated notes stay apart. A rest
// (semitone 0) is silence.
std::vector<int16_t> RenderNotes(const std::vector<Note>& notes, int sampleRate);

// One square-wave tone of the given pitch (hertz) and length (seconds), sounding all through.
std::vector<int16_t> RenderTone(double hertz, double seconds, int sampleRate);

// The beep of character 7: about 0.15 s at about 800 Hz.
std::vector<int16_t> RenderBeep(int sampleRate);

}  // namespace tutor
