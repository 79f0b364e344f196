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

}  // namespace tutor::factdrill_texts
