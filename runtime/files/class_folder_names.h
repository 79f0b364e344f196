// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of what the lessons keep in a class folder, spelled here and nowhere else. Names in
// a data folder are matched without regard to letter case (runtime/files/record_file.h); these
// are the spellings the programs create and prefer.
#include <string_view>

namespace tutor {

// The pupils' score records, 54 bytes each.
inline constexpr std::string_view kScoreFileName = "Scores.DAT";
// The spelling the lessons' write-back opens the score file by; as names are case-blind it is
// the same file, found under the spelling above whenever that is there.
inline constexpr std::string_view kScoreFileSaveSpelling = "scores.DAT";
// One line a recorded problem set.
inline constexpr std::string_view kHistoryFileName = "history.csv";
// One line a timed answer.
inline constexpr std::string_view kAnswersFileName = "answers.csv";
// The printed sheets, as PDF files.
inline constexpr std::string_view kPrintoutsFolderName = "printouts";

}  // namespace tutor
