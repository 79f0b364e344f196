// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answers beside the score file: one line a timed answer, so that a teacher can see which
// facts each pupil knows. Kept with the history's rules (lessonlib/csv_file.h).
#include <filesystem>
#include <string>

#include "lessonlib/csv_file.h"
#include "lessonlib/score_store.h"

namespace tutor::answers {

std::string HeaderLine();
// The pupil's names as the score record keeps them, so that a line joins its record.
std::string AnswerLine(const score::AnswerRecord& answer);

// Adds the answer at the end of the folder's answers; a failure is said on standard error.
csv::AppendOutcome AppendAnswer(const std::filesystem::path& folder,
                                const score::AnswerRecord& answer);

}  // namespace tutor::answers
