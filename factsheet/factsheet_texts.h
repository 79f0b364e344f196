// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// factsheet's constant tables and texts, kept apart from the flow that uses them.
#include <array>
#include <string_view>

namespace tutor::factsheet_texts {

// The hundred basic facts as pairs of addends, first addend 0 to 9 (outer) and second addend
// 0 to 9 (inner).
inline constexpr std::array<int, 200> kFactPairs = {
    0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 1, 0, 1, 1, 1, 2, 1, 3, 1,
    4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 2, 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8,
    2, 9, 3, 0, 3, 1, 3, 2, 3, 3, 3, 4, 3, 5, 3, 6, 3, 7, 3, 8, 3, 9, 4, 0, 4, 1, 4, 2, 4,
    3, 4, 4, 4, 5, 4, 6, 4, 7, 4, 8, 4, 9, 5, 0, 5, 1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 6, 5, 7,
    5, 8, 5, 9, 6, 0, 6, 1, 6, 2, 6, 3, 6, 4, 6, 5, 6, 6, 6, 7, 6, 8, 6, 9, 7, 0, 7, 1, 7,
    2, 7, 3, 7, 4, 7, 5, 7, 6, 7, 7, 7, 8, 7, 9, 8, 0, 8, 1, 8, 2, 8, 3, 8, 4, 8, 5, 8, 6,
    8, 7, 8, 8, 8, 9, 9, 0, 9, 1, 9, 2, 9, 3, 9, 4, 9, 5, 9, 6, 9, 7, 9, 8, 9, 9,
};

inline constexpr std::array<std::string_view, 3> kOptionNames = {
    "Addition Facts", "Subtraction Facts", "Return to Menu"};

// Start screen.
inline constexpr std::string_view kAbout =
    "This program makes Worksheets for the Basic Addition Facts and Basic Subtraction Facts.";
inline constexpr std::string_view kPrinterNote = "Your printer must be on to use this program.";

// Menu.
inline constexpr std::string_view kWhichDoYouWant = "Which do you want:";
inline constexpr std::string_view kOptionSeparator = ". ";
inline constexpr std::string_view kChoicePrompt = "Your choice (1-3) ";

// Confirmation.
inline constexpr std::string_view kAdditionCount =
    "The Addition Facts Worksheet will have 72 problems on it.";
inline constexpr std::string_view kSubtractionCount =
    "The Subtraction Facts Worksheet will have 81 problems on it.";
inline constexpr std::string_view kRestartNote =
    "If this is not what you want, press <ESC> to restart the program.";

// Pages.
inline constexpr std::string_view kAdditionWorksheetTitle = "ADDITION FACTS WORKSHEET";
inline constexpr std::string_view kAdditionAnswersTitle = "ADDITION FACTS ANSWERS";
inline constexpr std::string_view kSubtractionWorksheetTitle = "SUBTRACTION FACTS WORKSHEET";
inline constexpr std::string_view kSubtractionAnswersTitle = "SUBTRACTION FACTS ANSWERS";
inline constexpr std::string_view kNameLineStart = "Name_______________    (";
inline constexpr std::string_view kNameLineEnd = ")";

// What the print jobs are called; printouts are named after them.
inline constexpr std::string_view kAdditionJobName = "addition-facts";
inline constexpr std::string_view kSubtractionJobName = "subtraction-facts";

// The title picture's words, said when the lesson starts.
inline constexpr std::string_view kSaidTitle = "Fact Sheets, plus and minus.";

}  // namespace tutor::factsheet_texts
