// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the programs speak: on or off, how fast, in which voice. The defaults are chosen for
// children of five to seven who are listening rather than reading (README: Read aloud).
#include <string>

namespace tutor {

enum class SpeechState { kOn, kOff };

struct SpeechSettings {
  SpeechState state = SpeechState::kOn;
  // Words a minute; the synthesiser's own default is 175, a teacher reading to young children
  // is nearer 130 to 140.
  int wordsPerMinute = 140;
  // espeak-ng's American English with its third female variant: the lessons' own spelling, and a
  // higher, softer voice than the default.
  std::string voice = "en-us+f3";

  static constexpr int kSlowestWordsPerMinute = 80;
  static constexpr int kFastestWordsPerMinute = 450;
};

}  // namespace tutor
