// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text sumsheet shows or prints of its own, kept apart from the flow.
#include <string_view>

namespace tutor::sumsheet_texts {

// Start screen.
inline constexpr std::string_view kAbout = "This program makes Addition Worksheets.";
inline constexpr std::string_view kPrinterNote = "Your printer must be on to print the worksheet.";

// Questions.
inline constexpr std::string_view kDigitsQuestion = "How many digits? (2-5)";
inline constexpr std::string_view kAddendsQuestion = "How many addends? (2-4)";
inline constexpr std::string_view kProblemsQuestion = "How many problems? (3-18) ";
inline constexpr std::string_view kMultiplesNote = "(Multiples of 3 please!)";
inline constexpr std::string_view kConfirmQuestion = "Is this correct? (Y/N) ";
inline constexpr std::string_view kAnswerMark = "?";
inline constexpr std::string_view kWorking = "Working on Addition Worksheet";

// Worksheet page.
inline constexpr std::string_view kWorksheetTitle = "ADDITION WORKSHEET -";
inline constexpr std::string_view kWorksheetTitleEnd = " Digit Numbers)";
inline constexpr std::string_view kNameLine = "Name___________________";

// Answer page.
inline constexpr std::string_view kAnswersTitle = "ADDITION WORKSHEET";
inline constexpr std::string_view kAnswersLabel = "ANSWERS:";
inline constexpr std::string_view kAnswerDash = " - ";

// What the print jobs are called; printouts are named after them.
inline constexpr std::string_view kWorksheetJobName = "addition-worksheet";
inline constexpr std::string_view kAnswersJobName = "addition-worksheet-answers";

// The title picture's words, said when the lesson starts.
inline constexpr std::string_view kSaidTitle = "Addition Sheets.";

}  // namespace tutor::sumsheet_texts
