// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text the facts practice shows of its own, kept apart from the flow that shows it.
#include <array>
#include <string_view>

namespace tutor::factpractice_texts {

// The lesson's one option, as the score record and the results know it.
inline constexpr std::array<std::string_view, 1> kOptionNames = {"Practise my facts"};
inline constexpr std::array<std::string_view, 4> kPraiseFirstWords = {"", "Good", "Very", "Nice"};
inline constexpr std::array<std::string_view, 4> kPraiseSecondWords = {"Great!", "job!", "good!",
                                                                       "work!"};

// The first screen: the pupil's name goes between the first two parts.
inline constexpr std::string_view kHello = "Hello, ";
inline constexpr std::string_view kHelloEnd = "!";
inline constexpr std::string_view kSetStart = "Here are ";
inline constexpr std::string_view kSetEnd = " facts";
inline constexpr std::string_view kSetSecondLine = "for you to practise.";
inline constexpr std::string_view kStartHint = "Press Space to start.";
inline constexpr std::string_view kLeaveHint = "Esc goes back to the menu.";

// Right, but not yet from memory: the fact comes back later in the set.
inline constexpr std::string_view kRight = "Right!";

// The pupil's grid at the end.
inline constexpr std::string_view kYouKnow = "You know ";
inline constexpr std::string_view kOf = " of ";
inline constexpr std::string_view kFacts = " facts";
inline constexpr std::string_view kKnownKey = "I know it";
inline constexpr std::string_view kSlowKey = "Nearly";
inline constexpr std::string_view kWrongKey = "Not yet";
inline constexpr std::string_view kNewKey = "New";

// The title picture's words, said when the lesson starts.
inline constexpr std::string_view kSaidTitle = "Practise my facts.";

}  // namespace tutor::factpractice_texts
