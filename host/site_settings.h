// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The school's settings for the browser's site: a settings file beside the site's page
// (tutorhub.conf, as the desktop's /etc/tutorhub.conf: speech, speech-rate, teacher-code), read
// by the page and handed over as text. A file that cannot be used is said on the page, and
// never opens the teacher's view: its teacher code then reads as damaged.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/runtime.h"
#include "runtime/voice/speech_settings.h"

namespace tutor {

inline constexpr std::string_view kSiteSettingsFile = "tutorhub.conf";

struct SiteSettings {
  SpeechSettings speech;
  std::optional<SystemSetting> teacherCode;  // the hash as written, with where it stands
  std::string trouble;  // for the page, in a teacher's words; "" when the file is fine or absent
};

// text is the file's, or nothing when the site has none.
SiteSettings ReadSiteSettings(const std::optional<std::string>& text);

}  // namespace tutor
