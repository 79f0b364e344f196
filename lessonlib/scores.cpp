// SPDX-License-Identifier: GPL-3.0-or-later
// The lessons' score routines: thin steps over the score store that keep RecordNumber and
// ScoreTable as the lessons read them.
#include <string>
#include <string_view>

#include "lessonlib/folder_score_store.h"
#include "lessonlib/lesson.h"
#include "lessonlib/routine_variants.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"

namespace tutor {

namespace {

// ScoreTable from a record's 32 digits: the counts of every slot, and its status as loaded.
void FillScoreTable(ScoreTableArray& table, std::string_view digits) {
  // The digits must reach the last slot, since substr throws when its offset lies past the end of
  // the text.
  for (int lesson = 1; lesson <= score::kLessons; ++lesson) {
    for (int modeSlot = 1; modeSlot <= score::kModeSlots; ++modeSlot) {
      // Lesson 3, mode slot 2 begins at 8 * 2 + 4 * 1 = 20, so its problems are digits 20 and 21
      // and its right answers 22 and 23.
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

// Leaves the status field as FillScoreTable set it, so a slot loaded as 5 problems with 4 right
// stays mastered in the table even when the new counts are 10 and 3. An index past the table
// throws std::out_of_range.
void SetSlotCounts(ScoreTableArray& table, int lesson, int modeSlot, int problems, int right) {
  table.at(lesson).at(modeSlot)[score::kProblemsField] = static_cast<int16_t>(problems);
  table.at(lesson).at(modeSlot)[score::kRightField] = static_cast<int16_t>(right);
}

// The 32 digits of ScoreTable's counts, slot by slot.
std::string TableDigits(const ScoreTableArray& table) {
  std::string digits;
  // Lessons outside, mode slots inside gives the order SlotOffset counts on: 8 slots of 4 digits
  // make 32. A count of 100 is written as "00".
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

score::ScoreStore& Lesson::scores() {
  // The folder store is made at the first use and only when no store is set; ownScores_ keeps it
  // alive for the plain pointer.
  if (scores_ == nullptr) {
    ownScores_ = std::make_unique<score::FolderScoreStore>(runtime_);
    scores_ = ownScores_.get();
  }
  return *scores_;
}

void Lesson::RecordLessonResult(int lesson, int modeSlot, int problems, int right) {
  RequireRoutine(variant_, Routine::kScoreFile);
  const score::SetResult set{.pupil = CurrentPupil(),
                             .lesson = lesson,
                             .modeSlot = modeSlot,
                             .problems = problems,
                             .right = right,
                             .date = history::IsoDate(runtime_.Date()),
                             .time = history::TimeOfDay(runtime_.Timer()),
                             .setId = ""};  // a lesson hands each set on once
  // Comes before the table is touched, so a store that throws leaves ScoreTable and RecordNumber
  // as they were.
  const score::RecordedSet recorded = scores().RecordSet(set);
  FillScoreTable(block_.ScoreTable, recorded.loaded.digits);
  // The loaded digits date from before this set, so its counts must be laid over them afterwards.
  SetSlotCounts(block_.ScoreTable, lesson, modeSlot, problems, right);
  RecordNumber = recorded.number;
}

void Lesson::LoadScoreRecord() {
  RequireRoutine(variant_, Routine::kScoreFile);
  // Kept whole because SaveScoreRecord needs these digits to tell which slots the lesson changed.
  loadedRecord_ = scores().LoadRecord(CurrentPupil());
  RecordNumber = loadedRecord_.number;
  FillScoreTable(block_.ScoreTable, loadedRecord_.digits);
}

void Lesson::SaveScoreRecord() {
  RequireRoutine(variant_, Routine::kScoreFile);
  // Pairs the current RecordNumber, which RecordLessonResult may have moved since the load, with
  // the digits as loaded.
  const score::LoadedRecord loaded{RecordNumber, loadedRecord_.digits};
  RecordNumber = scores().SaveRecord(CurrentPupil(), loaded, TableDigits(block_.ScoreTable));
}

void Lesson::RecordAnswer(facts::Fact fact, std::string_view typed, int milliseconds) {
  RequireRoutine(variant_, Routine::kScoreFile);
  // Compares text, not values: for 3 + 4 only "7" is right, while "07" counts as wrong.
  const bool right = typed == std::to_string(fact.addend1 + fact.addend2);
  scores().RecordAnswer({.date = history::IsoDate(runtime_.Date()),
                         .time = history::TimeOfDay(runtime_.TimingClock()),
                         .pupil = CurrentPupil(),
                         .lesson = variant_.name,
                         .mode = LessonMode.Number(),
                         .firstAddend = fact.addend1,
                         .secondAddend = fact.addend2,
                         .answer = std::string(typed),
                         .mark = right ? score::AnswerMark::kRight : score::AnswerMark::kWrong,
                         .milliseconds = milliseconds});
}

}  // namespace tutor
