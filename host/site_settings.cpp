// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/site_settings.h"

#include "host/speech_choice.h"
#include "runtime/settings/settings.h"

namespace tutor {

namespace {

constexpr std::string_view kTeacherCodeSetting = "teacher-code";
// Stands for the teacher code of a file that could not be read: never a hash, so the teacher's
// view says its setting is damaged and stays shut.
constexpr std::string_view kUnreadableCode = "unreadable";
// As the desktop's settings file: far more than any settings need.
constexpr size_t kLongestSettingsFile = 64 * 1024;

std::optional<SpeechInputs::Value> Value(const Settings& settings, std::string_view name) {
  const Setting* setting = settings.Find(name);
  if (setting == nullptr) return std::nullopt;
  return SpeechInputs::Value{setting->value, settings.Origin(*setting)};
}

}  // namespace

SiteSettings ReadSiteSettings(const std::optional<std::string>& text) {
  SiteSettings site;
  if (!text) return site;
  const std::string file(kSiteSettingsFile);
  Settings settings;
  try {
    if (text->size() > kLongestSettingsFile) {
      throw SettingsError(file + " is longer than " + std::to_string(kLongestSettingsFile) +
                          " bytes");
    }
    settings = ParseSettings(*text, file);
  } catch (const SettingsError& fault) {
    site.teacherCode = SystemSetting{std::string(kUnreadableCode), file};
    site.trouble = std::string("The site's settings cannot be read (") + fault.what() +
                   "), so the teacher's view stays shut. Ask who looks after the site.";
    return site;
  }
  if (const Setting* code = settings.Find(kTeacherCodeSetting)) {
    site.teacherCode = SystemSetting{code->value, settings.Origin(*code)};
  }
  // The voice names are the desktop synthesiser's: the browser speaks with its own voices.
  SpeechInputs speech;
  speech.speech = Value(settings, "speech");
  speech.rate = Value(settings, "speech-rate");
  try {
    site.speech = ChooseSpeech(speech);
  } catch (const SpeechSettingError& fault) {
    site.trouble = std::string("A reading aloud setting of the site cannot be used (") +
                   fault.what() + "), so reading aloud is as usual.";
  }
  return site;
}

}  // namespace tutor
