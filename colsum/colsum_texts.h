// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text colsum shows of its own, kept apart from the flow that shows it.
#include <array>
#include <string_view>

namespace tutor::colsum_texts {

// Start-up tables, read once into the program's lists.
inline constexpr std::array<std::string_view, 4> kOptionNames = {
    "Demonstration", "Examples with help", "Step-by-Step Problems", "Answers only"};
inline constexpr std::array<std::string_view, 6> kColumnNames = {
    "ones", "tens", "hundreds", "thousands", "ten-thousands", "hundred-thousands"};
inline constexpr std::string_view kColumnSuffix = " column.";

// Settings screen.
inline constexpr std::string_view kDigitsPrompt = "How many digits? (2-5) ";
inline constexpr std::string_view kAddendsPrompt = "How many addends? (2-3) ";

// Lesson messages.
inline constexpr std::string_view kAddThe = "Add the ";
inline constexpr std::string_view kCarryThe = "Carry the ";
inline constexpr std::string_view kFullStop = ".";
inline constexpr std::string_view kPutInComma = "Put in the comma.";
inline constexpr std::string_view kThatsTheAnswer = "That's the answer!";
inline constexpr std::string_view kIllPutInComma = "I'll put in the comma.";
inline constexpr std::string_view kCorrectAnswerIs = "The correct answer is ";
inline constexpr std::string_view kHintPlus = " + ";
inline constexpr std::string_view kHintEquals = " =";

// Said aloud, never shown: the problem read as its numbers, "345 plus 261" (the voice says the
// numbers as words).
inline constexpr std::string_view kSaidPlus = " plus ";
// The whole answer, said when a walk-through has written it.
inline constexpr std::string_view kSaidAnswerIs = "The answer is ";

// The title picture's words, said when the lesson starts.
inline constexpr std::string_view kSaidTitle = "Column Addition.";

}  // namespace tutor::colsum_texts
