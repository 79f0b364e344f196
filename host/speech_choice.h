// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How this run speaks: the speech settings of the system-wide settings file (speech = on|off,
// speech-rate, speech-voice), then TUTOR_SPEECH = on|off for one run, over the defaults of
// runtime/voice/speech_settings.h.
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/voice/speech_settings.h"

namespace tutor {

inline constexpr const char* kSpeechVariable = "TUTOR_SPEECH";

struct SpeechInputs {
  // The settings file's values as written, with where each stands ("/etc/tutorhub.conf:4").
  struct Value {
    std::string text;
    std::string origin;
  };
  std::optional<Value> speech, rate, voice;
  std::optional<std::string> variable;  // TUTOR_SPEECH
};

// A speech setting that cannot be used; the message names the setting and why.
class SpeechSettingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws SpeechSettingError.
SpeechSettings ChooseSpeech(const SpeechInputs& inputs);

// The inputs of this process: its environment and the system-wide settings file.
SpeechInputs ProcessSpeechInputs();

}  // namespace tutor
