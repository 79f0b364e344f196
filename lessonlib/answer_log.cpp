// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/answer_log.h"

#include "lessonlib/csv.h"
#include "lessonlib/score_record.h"
#include "runtime/files/class_folder_names.h"

namespace tutor::answers {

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

csv::AppendOutcome AppendAnswer(const std::filesystem::path& folder,
                                const score::AnswerRecord& answer) {
  return csv::AppendLine(folder, kAnswersFileName, HeaderLine(), AnswerLine(answer),
                         {"answers", "the set goes on"});
}

}  // namespace tutor::answers
