// SPDX-License-Identifier: GPL-3.0-or-later
// The lessons' score routines: thin steps over the score file that keep RecordNumber and
// ScoreTable as the lessons read them.
#include <string>
#include <string_view>

#include "lessonlib/answer_log.h"
#include "lessonlib/lesson.h"
#include "lessonlib/routine_variants.h"
#include "lessonlib/score_file.h"
#include "lessonlib/score_record.h"

namespace tutor {

namespace {

// ScoreTable from a record's 32 digits: the counts of every slot, and its status as loaded.
void FillScoreTable(ScoreTableArray& table, std::string_view digits) {
  for (int lesson = 1; lesson <= score::kLessons; ++lesson) {
    for (int modeSlot = 1; modeSlot <= score::kModeSlots; ++modeSlot) {
      const auto offset = static_cast<size_t>(score::SlotOffset(lesson, modeSlot));
      const int problems = score::DecodeCount(digits.substr(offset, 2));
      const int right = score::DecodeCount(digits.substr(offset + 2, 2));
      auto& slot = table[lesson][modeSlot];
      slot[score::kProblemsField] = static_cast<int16_t>(problems);
      slot[score::kRightField] = static_cast<int16_t>(right);
      slot[score::kStatusField] = static_cast<int16_t>(score::StatusOf(problems, right));
    }
  }
}

void SetSlotCounts(ScoreTableArray& table, int lesson, int modeSlot, int problems, int right) {
  table.at(lesson).at(modeSlot)[score::kProblemsField] = static_cast<int16_t>(problems);
  table.at(lesson).at(modeSlot)[score::kRightField] = static_cast<int16_t>(right);
}

// The 32 digits of ScoreTable's counts, slot by slot.
std::string TableDigits(const ScoreTableArray& table) {
  std::string digits;
  for (int lesson = 1; lesson <= score::kLessons; ++lesson) {
    for (int modeSlot = 1; modeSlot <= score::kModeSlots; ++modeSlot) {
      const auto& slot = table[lesson][modeSlot];
      digits += score::EncodeCount(slot[score::kProblemsField]);
      digits += score::EncodeCount(slot[score::kRightField]);
    }
  }
  return digits;
}

}  // namespace

void Lesson::RecordLessonResult(int lesson, int modeSlot, int problems, int right) {
  RequireRoutine(variant_, Routine::kScoreFile);
  const score::RecordedSet recorded =
      score::ScoreFile(runtime_).Record(CurrentPupil(), lesson, modeSlot, problems, right);
  FillScoreTable(block_.ScoreTable, recorded.loaded.digits);
  SetSlotCounts(block_.ScoreTable, lesson, modeSlot, problems, right);
  RecordNumber = recorded.number;
}

void Lesson::LoadScoreRecord() {
  RequireRoutine(variant_, Routine::kScoreFile);
  loadedRecord_ = score::ScoreFile(runtime_).Load(CurrentPupil());
  RecordNumber = loadedRecord_.number;
  FillScoreTable(block_.ScoreTable, loadedRecord_.digits);
}

void Lesson::SaveScoreRecord() {
  RequireRoutine(variant_, Routine::kScoreFile);
  const score::LoadedRecord loaded{RecordNumber, loadedRecord_.digits};
  RecordNumber =
      score::ScoreFile(runtime_).Save(CurrentPupil(), loaded, TableDigits(block_.ScoreTable));
}

void Lesson::RecordAnswer(facts::Fact fact, int given, int milliseconds) {
  RequireRoutine(variant_, Routine::kScoreFile);
  const answers::AnswerRecord record{
      history::IsoDate(runtime_.Date()),
      history::TimeOfDay(runtime_.TimingClock()),
      std::string(score::StoredKey(RecordName, score::kRecordNameWidth)),
      std::string(score::StoredKey(GreetName, score::kGreetNameWidth)),
      variant_.name,
      LessonMode.Number(),
      fact.addend1,
      fact.addend2,
      given,
      given == fact.addend1 + fact.addend2 ? answers::Judgement::kRight
                                           : answers::Judgement::kWrong,
      milliseconds};
  runtime_.RefreshDataFolder();  // a browser's folder: up to date first, written back after
  answers::AppendAnswer(runtime_.DataFolder(), record);
}

}  // namespace tutor
