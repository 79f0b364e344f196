// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The door to the class progress: with a teacher code set, F2 asks for it (masked) first.
// Three wrong codes close F2 for a minute, counted across runs in the data folder's
// teacher-code-tries where it can be written; a right code opens it and starts the count
// again. With no code set F2 opens at once; a damaged code setting keeps it closed and says so.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace tutor::hub {

// The settings file's line that holds the code's hash.
inline constexpr std::string_view kTeacherCodeSetting = "teacher-code";

struct TeacherCodeSetting {
  std::string hash;    // the value of the teacher-code line
  std::string origin;  // where it stands, for messages: "/etc/tutorhub.conf:5"
};

inline constexpr int kWrongCodesBeforeRest = 3;
inline constexpr double kRestSeconds = 60;

enum class Access { kOpen, kRefused };

// Asks for the code when one is set, on screens of its own; kRefused after Esc, a third wrong
// code, while F2 rests, or for a damaged setting.
Access AskTeacherCode(Runtime& runtime, const std::optional<TeacherCodeSetting>& setting);

}  // namespace tutor::hub
