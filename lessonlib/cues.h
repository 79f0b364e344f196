// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound cues of the lessons, as music strings for the tune service. "mb" lets the notes play
// while the program goes on.
#include <string_view>

namespace tutor::cues {

constexpr std::string_view kRightAnswer = "mb L30 n35n40n45n40n45";
constexpr std::string_view kWrongAnswer = "mb L15 n45n15n15";
constexpr std::string_view kCountingStep = "mb l35 n45n40";
constexpr std::string_view kWorksheetContinue = "mb L30 n35n40n45";

}  // namespace tutor::cues
