// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the addition-facts lessons say around a fact, kept apart from the flow that shows it.
#include <string_view>

namespace tutor::fact_texts {

// The cue words of the right panel.
inline constexpr std::string_view kCount = "Count!";
inline constexpr std::string_view kAdd = "Add!";
inline constexpr std::string_view kNot = "Not";
inline constexpr std::string_view kQuite = "quite!";

// Said aloud, never shown: the problem and the answer in words for a pupil who cannot read yet
// (numbers as digits; the voice says them as words).
inline constexpr std::string_view kSaidPlus = " plus ";
inline constexpr std::string_view kSaidIs = " is ";
inline constexpr std::string_view kSaidAnswerIs = "The answer is ";
inline constexpr std::string_view kSaidFullStop = ".";

}  // namespace tutor::fact_texts
