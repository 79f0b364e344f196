// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/speech_choice.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "runtime/control.h"
#include "runtime/files/folder_files.h"
#include "runtime/settings/settings.h"

namespace tutor {

namespace {

// Turns the raw speech texts of the settings file and the environment into checked SpeechSettings
// in two steps. ProcessSpeechInputs gathers the texts with their origins and judges none of the
// values; ChooseSpeech then checks each one that is present and throws at the first that does not
// fit. What is absent keeps the default of SpeechSettings.
constexpr std::string_view kSpeechSetting = "speech";
constexpr std::string_view kRateSetting = "speech-rate";
constexpr std::string_view kVoiceSetting = "speech-voice";
constexpr size_t kLongestSettingsFile = 64 * 1024;

SpeechState OnOrOff(const std::string& text, const std::string& origin) {
  if (text == "on") return SpeechState::kOn;
  if (text == "off") return SpeechState::kOff;
  throw SpeechSettingError(origin + ": wants on or off, not \"" + text + "\"");
}

int WordsPerMinute(const std::string& text, const std::string& origin) {
  const std::string range = std::to_string(SpeechSettings::kSlowestWordsPerMinute) + " to " +
                            std::to_string(SpeechSettings::kFastestWordsPerMinute);
  // At most four digits reach std::stoi, so it can neither throw nor overflow. Texts such as
  // "+150", "12a" or "" become -1 and meet the same range test as real numbers.
  const bool digits =
      !text.empty() && text.size() <= 4 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int value = digits ? std::stoi(text) : -1;
  if (value < SpeechSettings::kSlowestWordsPerMinute ||
      value > SpeechSettings::kFastestWordsPerMinute) {
    throw SpeechSettingError(origin + ": speech-rate wants words a minute, " + range + ", not \"" +
                             text + "\"");
  }
  return value;
}

// A voice name as espeak-ng spells them: letters, digits, "-", "_" and one "+" before a variant.
std::string VoiceName(const std::string& text, const std::string& origin) {
  const bool fits = !text.empty() && text.size() <= 40 &&
                    std::all_of(text.begin(), text.end(), [](char c) {
                      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '+';
                    });
  if (!fits) throw SpeechSettingError(origin + ": speech-voice wants a voice name such as en-us+f3");
  // The lessons' texts are English: a voice of another language would read them half in its own.
  const std::string language = text.substr(0, text.find('+'));
  // The part before the first "+" must be en or begin with en- or en_: en-us+f3 passes as en-us,
  // while de+f3 and eng are refused. Capitals are not folded, so EN-us is refused too.
  const bool english = language == "en" || language.rfind("en-", 0) == 0 ||
                       language.rfind("en_", 0) == 0;
  if (!english) {
    throw SpeechSettingError(origin + ": speech-voice \"" + text +
                             "\" is not an English voice; the lessons speak English, so choose "
                             "one such as en-us+f3 or en-gb");
  }
  return text;
}

}  // namespace

SpeechInputs ProcessSpeechInputs() {
  SpeechInputs inputs;
  if (const char* variable = std::getenv(kSpeechVariable)) inputs.variable = variable;
  std::optional<std::string> text;
  try {
    text = ReadSmallFile(TUTOR_SYSTEM_SETTINGS, kLongestSettingsFile);
    // Without a settings file the variable read above still goes back, so it can switch speech for
    // this run.
    if (!text) return inputs;
    const Settings settings = ParseSettings(*text, TUTOR_SYSTEM_SETTINGS);
    const auto value = [&](std::string_view name) -> std::optional<SpeechInputs::Value> {
      const Setting* setting = settings.Find(name);
      if (setting == nullptr) return std::nullopt;
      return SpeechInputs::Value{setting->value, settings.Origin(*setting)};
    };
    inputs.speech = value(kSpeechSetting);
    inputs.rate = value(kRateSetting);
    inputs.voice = value(kVoiceSetting);
  } catch (const ServiceFault& fault) {
    // Both kinds of fault leave as SpeechSettingError with their message unchanged, so that a
    // caller has one type to catch for the file and its values.
    throw SpeechSettingError(fault.what());
  } catch (const SettingsError& fault) {
    throw SpeechSettingError(fault.what());
  }
  return inputs;
}

SpeechSettings ChooseSpeech(const SpeechInputs& inputs) {
  SpeechSettings settings;
  if (inputs.speech) settings.state = OnOrOff(inputs.speech->text, inputs.speech->origin);
  if (inputs.rate) settings.wordsPerMinute = WordsPerMinute(inputs.rate->text, inputs.rate->origin);
  if (inputs.voice) settings.voice = VoiceName(inputs.voice->text, inputs.voice->origin);
  // The variable is judged last and so wins over the file: speech = off with TUTOR_SPEECH=on ends
  // as on. A bad value in the file has already thrown by then, whatever the variable says. An
  // empty variable counts as not set.
  if (inputs.variable && !inputs.variable->empty()) {
    settings.state = OnOrOff(*inputs.variable, kSpeechVariable);
  }
  return settings;
}

}  // namespace tutor
