// The score file "Scores.DAT": one 54-byte record per pupil, shared by both tutors. Each step
// opens the file for one read or one write under a POSIX advisory lock and closes it at once,
// so two programs recording at the same time, here or on a network folder, never append at
// the same record number.
#include <cstdint>
#include <string>
#include <string_view>

#include "lessonlib/lesson.h"
#include "lessonlib/routine_variants.h"
#include "lessonlib/score_record.h"

namespace tutor {

namespace {

constexpr std::string_view kLoadName = "Scores.DAT";
constexpr std::string_view kSaveName = "scores.DAT";
constexpr size_t kRecordBytes = score::kRecordLength;

// The number of the first record, whole or torn, that holds the pupil's names; 0 when none.
int64_t FindPupil(std::string_view file, std::string_view recordName, std::string_view greetName) {
  int64_t number = 1;
  for (size_t offset = 0; offset < file.size(); offset += kRecordBytes, ++number) {
    std::string_view bytes = file.substr(offset, kRecordBytes);
    std::string torn;
    if (bytes.size() < kRecordBytes) {
      torn = std::string(bytes);
      torn.resize(kRecordBytes, '\0');
      bytes = torn;
    }
    if (score::RecordBelongsTo(bytes, recordName, greetName)) return number;
  }
  return 0;
}

// Records the file holds, a torn last one counted, so a new record never overwrites it.
int64_t RecordsHeld(size_t fileBytes) {
  return static_cast<int64_t>((fileBytes + kRecordBytes - 1) / kRecordBytes);
}

}  // namespace

void Lesson::RecordLessonResult(int lesson, int modeSlot, int problems, int right) {
  RequireRoutine(variant_, Routine::kScoreFile);
  LoadScoreRecord();
  block_.ScoreTable.at(lesson).at(modeSlot)[score::kProblemsField] = static_cast<int16_t>(problems);
  block_.ScoreTable.at(lesson).at(modeSlot)[score::kRightField] = static_cast<int16_t>(right);
  SaveScoreRecord();
}

void Lesson::LoadScoreRecord() {
  RequireRoutine(variant_, Routine::kScoreFile);
  // The lock covers the search and the append, so no other program appends in between.
  RecordFile file = runtime_.OpenRecordFile(kLoadName, score::kRecordLength, FileLock::kExclusive);
  const std::string contents = file.ReadAll();
  std::string digits;
  RecordNumber = static_cast<int>(FindPupil(contents, RecordName, GreetName));
  if (RecordNumber > 0) {
    digits = score::DecodeRecord(std::string_view(contents).substr(
                                     (static_cast<size_t>(RecordNumber) - 1) * kRecordBytes))
                 .scoreDigits;
  } else {
    digits = std::string(score::kDigitsLength, '0');
    RecordNumber = static_cast<int>(RecordsHeld(contents.size()) + 1);
    file.Write(RecordNumber, score::EncodeRecord({RecordName, GreetName, digits}));
  }
  file.Close();

  const std::string_view slots = digits;
  for (int lesson = 1; lesson <= score::kLessons; ++lesson) {
    for (int modeSlot = 1; modeSlot <= score::kModeSlots; ++modeSlot) {
      const auto offset = static_cast<size_t>(score::SlotOffset(lesson, modeSlot));
      const int problems = score::DecodeCount(slots.substr(offset, 2));
      const int right = score::DecodeCount(slots.substr(offset + 2, 2));
      auto& slot = block_.ScoreTable[lesson][modeSlot];
      slot[score::kProblemsField] = static_cast<int16_t>(problems);
      slot[score::kRightField] = static_cast<int16_t>(right);
      slot[score::kStatusField] = static_cast<int16_t>(score::StatusOf(problems, right));
    }
  }
}

void Lesson::SaveScoreRecord() {
  RequireRoutine(variant_, Routine::kScoreFile);
  std::string digits;
  for (int lesson = 1; lesson <= score::kLessons; ++lesson) {
    for (int modeSlot = 1; modeSlot <= score::kModeSlots; ++modeSlot) {
      const auto& slot = block_.ScoreTable[lesson][modeSlot];
      digits += score::EncodeCount(slot[score::kProblemsField]);
      digits += score::EncodeCount(slot[score::kRightField]);
    }
  }
  RecordFile file = runtime_.OpenRecordFile(kSaveName, score::kRecordLength, FileLock::kExclusive);
  file.Write(RecordNumber, score::EncodeRecord({RecordName, GreetName, digits}));
  file.Close();
}

}  // namespace tutor
