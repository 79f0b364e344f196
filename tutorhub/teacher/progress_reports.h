// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class progress as the teacher takes it away: screen pages of 40 columns, a printed
// table, and a spreadsheet file.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/printer.h"
#include "tutorhub/teacher/class_progress.h"

namespace tutor::hub {

inline constexpr int kPupilsPerScreenPage = 10;

// First pupil of a page that starts at first, kept inside the list.
int ClampFirstPupil(int first, int pupilCount);

// The 20 text rows of one screen page from the given pupil on: two rows a pupil.
std::vector<std::string> ScreenPageRows(const std::vector<PupilProgress>& pupils, int first);

// The whole table for the line printer, headed by the date; a new page every 50 pupils.
void PrintClassProgress(PrintJob& job, const std::vector<PupilProgress>& pupils,
                        std::string_view isoDate);

// A row a pupil: both names, problems and right of every slot, then the standings of the
// scored modes; RFC 4180 with CR LF, no cell a spreadsheet would take for a formula.
std::string ClassProgressCsv(const std::vector<PupilProgress>& pupils);

}  // namespace tutor::hub
