// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text factdrill shows of its own, kept apart from the flow that shows it.
#include <array>
#include <string_view>

namespace tutor::factdrill_texts {

// Start-up tables, read once into the program's lists.
inline constexpr std::array<std::string_view, 4> kOptionNames = {
    "Demonstration", "Examples with help", "Do it yourself", "Speed Drill"};
inline constexpr std::array<std::string_view, 4> kPraiseFirstWords = {"", "Good", "Very", "Nice"};
inline constexpr std::array<std::string_view, 4> kPraiseSecondWords = {"Great!", "job!", "good!",
                                                                       "work!"};

// The cue words of the right panel the examples with help have besides the shared ones
// (lessonlib/fact_texts.h).
inline constexpr std::string_view kTry = "Try";
inline constexpr std::string_view kAgain = "again!";

// Said aloud, never shown: a digit of the sum drawn after a second miss.
inline constexpr std::string_view kSaidItIs = "It is ";
inline constexpr std::string_view kSaidFullStop = ".";

// The title picture's words, said when the lesson starts.
inline constexpr std::string_view kSaidTitle = "Addition Facts.";

}  // namespace tutor::factdrill_texts
