// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/answer_log.h"

#include <cmath>
#include <iostream>

#include "lessonlib/csv.h"
#include "lessonlib/csv_lines.h"
#include "lessonlib/folder_csv.h"

namespace tutor::answers {

namespace {

constexpr size_t kFields = 11;
constexpr std::string_view kYes = "yes";
constexpr std::string_view kNo = "no";
constexpr double kSecondsPerDay = 86400.0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD" and "HH:MM:SS" as we write them: the grid and the practice count days by them.
bool IsOurDate(std::string_view date) {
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
                    "first number", "second number", "answer", "right", "milliseconds"});
}

std::string AnswerLine(const AnswerRecord& record) {
  return csv::Line(
      {csv::Field(record.date), csv::Field(record.time), csv::Field(record.recordName),
       csv::Field(record.greetName), csv::Field(record.lesson), csv::Field(record.mode),
       csv::Field(record.addend1), csv::Field(record.addend2), csv::Field(record.given),
       std::string(record.judgement == Judgement::kRight ? kYes : kNo),
       csv::Field(record.milliseconds)});
}

void ForEachAnswer(std::string_view text, const std::function<void(const AnswerView&)>& visit) {
  csv::LineFields fields;
  for (size_t start = 0; start < text.size();) {
    start = csv::ReadLine(text, start, fields);
    if (fields.damaged || fields.count != kFields) continue;
    const auto& views = fields.views;
    if (!IsOurDate(views[0]) || !IsOurTime(views[1])) continue;
    const int mode = csv::WholeNumber(views[5]);
    const int addend1 = csv::WholeNumber(views[6]);
    const int addend2 = csv::WholeNumber(views[7]);
    const int given = csv::WholeNumber(views[8]);
    const int milliseconds = csv::WholeNumber(views[10]);
    if (!InRange(addend1, 1, 9) || !InRange(addend2, 1, 9) || !InRange(given, 0, 99) ||
        mode < 0 || milliseconds < 0) {
      continue;
    }
    Judgement judgement;
    if (views[9] == kYes) {
      judgement = Judgement::kRight;
    } else if (views[9] == kNo) {
      judgement = Judgement::kWrong;
    } else {
      continue;
    }
    visit({views[0], views[1], csv::WithoutFormulaGuard(views[2]),
           csv::WithoutFormulaGuard(views[3]), views[4], mode, addend1, addend2, given, judgement,
           milliseconds});
  }
}

namespace {

AnswerRecord Copied(const AnswerView& view) {
  return {std::string(view.date), std::string(view.time), std::string(view.recordName),
          std::string(view.greetName), std::string(view.lesson), view.mode, view.addend1,
          view.addend2, view.given, view.judgement, view.milliseconds};
}

}  // namespace

std::vector<AnswerRecord> ParseAnswers(std::string_view text) {
  std::vector<AnswerRecord> records;
  ForEachAnswer(text, [&](const AnswerView& view) { records.push_back(Copied(view)); });
  return records;
}

std::vector<AnswerRecord> AnswersOf(std::string_view text, PupilKey pupil) {
  std::vector<AnswerRecord> records;
  ForEachAnswer(text, [&](const AnswerView& view) {
    if (view.recordName == pupil.recordName && view.greetName == pupil.greetName) {
      records.push_back(Copied(view));
    }
  });
  return records;
}

AnswerText ReadAnswerFile(const std::filesystem::path& folder, size_t mostBytes) {
  csv::FolderText read = csv::ReadFolderCsv(folder, kFileName, mostBytes);
  return {std::move(read.text), std::move(read.notes)};
}

AppendOutcome AppendAnswer(const std::filesystem::path& folder, const AnswerRecord& record) {
  if (const std::optional<std::string> failure =
          csv::AppendToFolderCsv(folder, kFileName, HeaderLine(), AnswerLine(record))) {
    std::cerr << "answers: " << *failure << " (the lesson goes on)\n";
    return AppendOutcome::kFailed;
  }
  return AppendOutcome::kAppended;
}

int ElapsedMilliseconds(double shownAt, double answeredAt) {
  if (!std::isfinite(shownAt) || !std::isfinite(answeredAt)) return 0;
  double seconds = answeredAt - shownAt;
  // The clock starts again at midnight; an answer never takes a day.
  if (seconds < 0) seconds += kSecondsPerDay;
  const double milliseconds = std::round(seconds * 1000.0);
  if (milliseconds < 0) return 0;
  if (milliseconds > kMostMilliseconds) return kMostMilliseconds;
  return static_cast<int>(milliseconds);
}

}  // namespace tutor::answers
