// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/answer_log.h"

#include <cmath>

#include "lessonlib/csv.h"
#include "lessonlib/csv_lines.h"
#include "lessonlib/score_record.h"

namespace tutor::answers {

namespace {

// Writes timed answers as CSV lines of eleven fields and reads them back. AnswerLine and
// ForEachAnswer share one order of fields, which HeaderLine names, so a new or moved column must
// be changed in all three and in kFields. ForEachAnswer judges each line by itself and hands out
// views into the text; ParseAnswers makes the same pass and copies them. The file work is left to
// the csv functions.
constexpr size_t kFields = 11;
constexpr double kSecondsPerDay = 86400.0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD" and "HH:MM:SS" as we write them: the grid and the practice count days by them.
bool IsOurDate(std::string_view date) {
  // Only the shape is checked, not the calendar: 2024-01-05 passes, 2024-1-5 does not.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!IsDigit(date[i])) return false;
  }
  return true;
}

bool IsOurTime(std::string_view time) {
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
  for (size_t i : {0, 1, 3, 4, 6, 7}) {
    if (!IsDigit(time[i])) return false;
  }
  return true;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

std::string HeaderLine() {
  return csv::Line({"date", "time", "class or last name", "first name", "lesson", "mode",
                    "first addend", "second addend", "answer", "right", "milliseconds"});
}

std::string AnswerLine(const score::AnswerRecord& answer) {
  return csv::Line({csv::Field(answer.date), csv::Field(answer.time),
                    csv::Field(score::StoredKey(answer.pupil.recordName, score::kRecordNameWidth)),
                    csv::Field(score::StoredKey(answer.pupil.greetName, score::kGreetNameWidth)),
                    csv::Field(answer.lesson), csv::Field(answer.mode),
                    csv::Field(answer.firstAddend), csv::Field(answer.secondAddend),
                    csv::Field(answer.answer),
                    csv::Field(answer.mark == score::AnswerMark::kRight ? 1 : 0),
                    csv::Field(answer.milliseconds)});
}

void ForEachAnswer(std::string_view text, const std::function<void(const AnswerView&)>& visit) {
  csv::LineFields fields;
  for (size_t start = 0; start < text.size();) {
    // start moves on before any check, so a refused line cannot hold up the loop.
    start = csv::ReadLine(text, start, fields);
    if (fields.damaged || fields.count != kFields) continue;
    const auto& views = fields.views;
    // The header has eleven fields too and drops out here, since "date" is not ten characters
    // long.
    if (!IsOurDate(views[0]) || !IsOurTime(views[1])) continue;
    const int mode = csv::WholeNumber(views[5]);
    const int firstAddend = csv::WholeNumber(views[6]);
    const int secondAddend = csv::WholeNumber(views[7]);
    const std::string_view answer = views[8];
    const int mark = csv::WholeNumber(views[9]);
    const int milliseconds = csv::WholeNumber(views[10]);
    // A negative WholeNumber drops the line. The mark's length is tested as well, so a longer
    // spelling such as "01" is refused. The answer is checked as a number but handed on as the
    // text that was written.
    if (!InRange(firstAddend, 1, 9) || !InRange(secondAddend, 1, 9) || answer.empty() ||
        answer.size() > 2 || csv::WholeNumber(answer) < 0 || !InRange(mark, 0, 1) ||
        views[9].size() != 1 || mode < 0 || milliseconds < 0) {
      continue;
    }
    visit({views[0], views[1], csv::WithoutFormulaGuard(views[2]),
           csv::WithoutFormulaGuard(views[3]), views[4], mode, firstAddend, secondAddend, answer,
           mark == 1 ? score::AnswerMark::kRight : score::AnswerMark::kWrong, milliseconds});
  }
}

std::vector<score::AnswerRecord> ParseAnswers(std::string_view text) {
  std::vector<score::AnswerRecord> answers;
  ForEachAnswer(text, [&](const AnswerView& view) {
    // The strings are copies, so the records stay good after text is gone.
    answers.push_back({std::string(view.date), std::string(view.time),
                       {std::string(view.recordName), std::string(view.greetName)},
                       std::string(view.lesson), view.mode, view.firstAddend, view.secondAddend,
                       std::string(view.answer), view.mark, view.milliseconds});
  });
  return answers;
}

csv::FolderText ReadAnswerFile(const std::filesystem::path& folder, size_t mostBytes) {
  return csv::ReadTail(folder, kFileName, mostBytes);
}

csv::AppendOutcome AppendAnswer(const std::filesystem::path& folder,
                                const score::AnswerRecord& answer) {
  return csv::AppendLine(folder, kFileName, HeaderLine(), AnswerLine(answer),
                         {"answers", "the lesson goes on"});
}

int ElapsedMilliseconds(double shownAt, double answeredAt) {
  // A clock reading that is not a finite number gives 0, and so never reaches the cast to int,
  // which has no defined result for it.
  if (!std::isfinite(shownAt) || !std::isfinite(answeredAt)) return 0;
  // Shown at 86399.5 and answered at 1.25 gives -86398.25; a day added makes 1.75 seconds, so 1750
  // milliseconds.
  double seconds = answeredAt - shownAt;
  // The clock starts again at midnight; an answer never takes a day.
  if (seconds < 0) seconds += kSecondsPerDay;
  const double milliseconds = std::round(seconds * 1000.0);
  // One added day does not lift a difference of more than a day back: -90000 seconds becomes
  // -3600, and then 0.
  if (milliseconds < 0) return 0;
  // The limit is applied while the value is still a double, as a cast of a number too large for
  // int is undefined. 2000 seconds would be 2000000 and is cut to 999999.
  if (milliseconds > kMostMilliseconds) return kMostMilliseconds;
  return static_cast<int>(milliseconds);
}

}  // namespace tutor::answers
