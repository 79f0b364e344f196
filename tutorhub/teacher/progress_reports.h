// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class progress as the teacher takes it away: screen pages of 40 columns, a printed
// table, and a spreadsheet file. A result reads "4 of 5": right of problems done.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/printer/printer.h"
#include "tutorhub/teacher/class_progress.h"

namespace tutor::hub {

// On the screen, a pupil's first text row holds the names, last set and trend; then two scored
// modes a row. The pupils of a page share the rows between the heads and the key.
inline constexpr int kPupilRowsPerScreen = 21;
inline constexpr int kRowsPerPupil = 1 + static_cast<int>(kScoredModeCount + 1) / 2;
inline constexpr int kPupilsPerScreenPage = kPupilRowsPerScreen / kRowsPerPupil;
static_assert(kPupilsPerScreenPage >= 1, "a pupil's results fit one screen page");

// What the marks mean, on the screen and on paper alike.
inline constexpr std::string_view kStandingKey = "M mastered T tried - not tried ? damaged";

// First pupil of a page that starts at first, kept inside the list.
int ClampFirstPupil(int first, int pupilCount);

// A result in ten characters: " 4 of 5  M", "12 of 20 T"; " -" when not tried.
std::string ResultCell(const SlotResult& slot);

// The last set's date as the view writes every date, YYYY-MM-DD; "-" without one, "?" for a
// date the history holds damaged.
std::string LastSetText(const PupilProgress& pupil);

// The text rows of one screen page from the given pupil on, kRowsPerPupil a pupil.
std::vector<std::string> ScreenPageRows(const std::vector<PupilProgress>& pupils, int first);

// The whole table for the line printer, headed by whose it is ("class 4B", "all pupils") and
// the date; a new page every 50 lines of pupils.
void PrintClassProgress(PrintJob& job, const std::vector<PupilProgress>& pupils,
                        std::string_view whose, std::string_view isoDate);

// A row a pupil: both names, the last set's date, then problems, right and standing of each
// mode the lessons record, every column named in words; RFC 4180 with CR LF, no cell a
// spreadsheet would take for a formula.
std::string ClassProgressCsv(const std::vector<PupilProgress>& pupils);

// The text cut or padded with blanks to the width: one cell of a screen row or a printed line.
std::string PaddedTo(std::string text, size_t width);
// The screen font draws codes 32 to 126; anything else in a name shows as "?".
std::string Displayable(std::string_view name);

}  // namespace tutor::hub
