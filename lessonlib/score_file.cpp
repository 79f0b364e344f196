// The score file "Scores.DAT": one 54-byte record per pupil, shared by both tutors. Each step
// opens the file for one read or one write under a POSIX advisory lock and closes it at once,
// so two programs recording at the same time, here or on a network folder, never append at
// the same record number. The write-back reads the pupil's record again under its own lock and
// changes only the slots this lesson changed, so a result another lesson recorded for the same
// pupil since the load stands.
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lessonlib/lesson.h"
#include "lessonlib/routine_variants.h"
#include "lessonlib/score_record.h"
#include "runtime/control.h"

namespace tutor {

namespace {

constexpr std::string_view kLoadName = "Scores.DAT";
constexpr std::string_view kSaveName = "scores.DAT";
// Both opens reach the file spelled as the load names it whenever it is there.
constexpr size_t kSlotLength = 4;

// The number of the first record, whole or torn, that holds the pupil's names; 0 when none.
int64_t FindPupil(const RecordFile& file, std::string_view recordName, std::string_view greetName) {
  return file.FindRecord([&](std::string_view record) {
    return score::RecordBelongsTo(record, recordName, greetName);
  });
}

// A record's score digits as the slots read: a damaged slot becomes the digits of its value.
std::string SlotDigits(std::string_view record) {
  const std::string stored = score::DecodeRecord(record).scoreDigits;
  std::string digits;
  for (size_t offset = 0; offset < stored.size(); offset += 2) {
    digits += score::EncodeCount(score::DecodeCount(std::string_view(stored).substr(offset, 2)));
  }
  return digits;
}

int AsRecordNumber(const RecordFile& file, int64_t number) {
  if (number > INT_MAX) throw ServiceFault(file.Path().filename().string() + ": too many records");
  return static_cast<int>(number);
}

}  // namespace

void Lesson::RecordLessonResult(int lesson, int modeSlot, int problems, int right) {
  RequireRoutine(variant_, Routine::kScoreFile);
  LoadScoreRecord();
  block_.ScoreTable.at(lesson).at(modeSlot)[score::kProblemsField] = static_cast<int16_t>(problems);
  block_.ScoreTable.at(lesson).at(modeSlot)[score::kRightField] = static_cast<int16_t>(right);
  pendingHistory_ =
      history::HistoryEntry{history::IsoDate(runtime_.Date()),
                            history::TimeOfDay(runtime_.Timer()),
                            std::string(score::StoredKey(RecordName, score::kRecordNameWidth)),
                            std::string(score::StoredKey(GreetName, score::kGreetNameWidth)),
                            lesson,
                            modeSlot,
                            problems,
                            right};
  SaveScoreRecord();
}

void Lesson::LoadScoreRecord() {
  RequireRoutine(variant_, Routine::kScoreFile);
  // The lock covers the search and the append, so no other program appends in between.
  RecordFile file =
      runtime_.OpenRecordFile(kLoadName, score::kRecordLength, FileLock::kExclusive, kLoadName);
  int64_t number = FindPupil(file, RecordName, GreetName);
  std::string digits(score::kDigitsLength, '0');
  if (number > 0) {
    digits = SlotDigits(*file.Read(number));
  } else {
    number = file.RecordsHeld() + 1;
    file.Write(number, score::EncodeRecord({RecordName, GreetName, digits}));
  }
  file.Close();
  RecordNumber = AsRecordNumber(file, number);
  loadedScoreDigits_ = digits;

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
  RecordFile file =
      runtime_.OpenRecordFile(kSaveName, score::kRecordLength, FileLock::kExclusive, kLoadName);
  // The record as it is now: another lesson may have changed it since the load, or the file
  // may have been replaced, so the pupil is searched again when the record is not theirs.
  int64_t number = RecordNumber;
  std::optional<std::string> current;
  if (number > 0) current = file.Read(number);
  if (!current || !score::RecordBelongsTo(*current, RecordName, GreetName)) {
    number = FindPupil(file, RecordName, GreetName);
    current = number > 0 ? file.Read(number) : std::nullopt;
    if (number == 0) number = file.RecordsHeld() + 1;
  }
  std::string merged = current ? SlotDigits(*current) : std::string(score::kDigitsLength, '0');
  const bool loaded = loadedScoreDigits_.size() == digits.size();
  for (size_t offset = 0; offset < digits.size(); offset += kSlotLength) {
    const std::string_view slot = std::string_view(digits).substr(offset, kSlotLength);
    if (!loaded || slot != std::string_view(loadedScoreDigits_).substr(offset, kSlotLength)) {
      merged.replace(offset, kSlotLength, slot);
    }
  }
  file.Write(number, score::EncodeRecord({RecordName, GreetName, merged}));
  // Under the same lock, so the history's lines stand in the order the results were recorded.
  if (pendingHistory_) {
    history::AppendEntry(file.Path().parent_path(), *pendingHistory_);
    pendingHistory_.reset();
  }
  file.Close();
  RecordNumber = AsRecordNumber(file, number);
}

}  // namespace tutor
