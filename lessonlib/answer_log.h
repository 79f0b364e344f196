// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// answers.csv beside the score file: one line a timed answer to an addition fact, so that a
// teacher can see which facts each pupil knows and the practice can work on the others. Kept as
// the history is kept (lessonlib/csv_file.h): added a line at a time, read within a bound, and
// read back in one pass whatever a damaged or planted file holds.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lessonlib/csv_file.h"
#include "lessonlib/score_store.h"
#include "runtime/files/class_folder_names.h"

namespace tutor::answers {

inline constexpr std::string_view kFileName = kAnswersFileName;

// The longest time kept: longer waits are the same "slow" for every purpose (a pupil who went
// away), and the number stays short.
inline constexpr int kMostMilliseconds = 999999;

std::string HeaderLine();
// The pupil's names as the score record keeps them, so that a line joins its record; right is
// 1 or 0, so that a spreadsheet sums the right answers.
std::string AnswerLine(const score::AnswerRecord& answer);

// An answer as it stands in the text, without copies: the views are good for the call only.
struct AnswerView {
  std::string_view date;
  std::string_view time;
  std::string_view recordName;
  std::string_view greetName;
  std::string_view lesson;
  int mode = 0;
  int firstAddend = 0;
  int secondAddend = 0;
  std::string_view answer;  // one or two digits
  score::AnswerMark mark = score::AnswerMark::kWrong;
  int milliseconds = 0;
};

// Calls visit for every line that reads as an answer, in the file's order, in one pass; the
// header and damaged lines (a fact outside 1 to 9, an answer of other than one or two digits, a
// mark other than 1 or 0, a date or time not written as ours) are left out.
void ForEachAnswer(std::string_view text, const std::function<void(const AnswerView&)>& visit);
// The same answers, copied.
std::vector<score::AnswerRecord> ParseAnswers(std::string_view text);

// The most of the answers a reader takes in: a large school's years of answers.
inline constexpr size_t kMostAnswerBytes = size_t{64} << 20;

// The file's newest kMostAnswerBytes at most, with notes for the screen (csv::ReadTail).
csv::FolderText ReadAnswerFile(const std::filesystem::path& folder,
                               size_t mostBytes = kMostAnswerBytes);

// Adds the answer at the end of the folder's answers; a failure is said on standard error and
// the lesson goes on.
csv::AppendOutcome AppendAnswer(const std::filesystem::path& folder,
                                const score::AnswerRecord& answer);

// Milliseconds between two readings of the clock in seconds since midnight, across midnight
// too, within 0 and kMostMilliseconds.
int ElapsedMilliseconds(double shownAt, double answeredAt);

}  // namespace tutor::answers
