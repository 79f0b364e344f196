// SPDX-License-Identifier: GPL-3.0-or-later
// The score file's load and write-back. The write-back reads the pupil's record again under its
// own lock and changes only the slots this lesson changed, so a result another lesson recorded
// for the same pupil since the load stands.
#include "lessonlib/score_file.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lessonlib/score_record.h"
#include "runtime/control.h"
#include "runtime/files/class_folder_names.h"

namespace tutor::score {

namespace {

// The load opens the file under one spelling and the write-back under another; file names are
// matched without regard to letter case, and both opens reach the file spelled as the load
// names it whenever it is there.
constexpr std::string_view kLoadName = kScoreFileName;
constexpr std::string_view kSaveName = kScoreFileSaveSpelling;
constexpr size_t kSlotLength = 4;

// The number of the first record, whole or torn, that holds the pupil's names; 0 when none.
int64_t FindPupil(const RecordFile& file, const Pupil& pupil) {
  return file.FindRecord([&](std::string_view record) {
    return RecordBelongsTo(record, pupil.recordName, pupil.greetName);
  });
}

// A record's score digits as the slots read: a damaged slot becomes the digits of its value.
std::string SlotDigits(std::string_view record) {
  const std::string stored = DecodeRecord(record).scoreDigits;
  std::string digits;
  for (size_t offset = 0; offset < stored.size(); offset += 2) {
    digits += EncodeCount(DecodeCount(std::string_view(stored).substr(offset, 2)));
  }
  return digits;
}

int AsRecordNumber(const RecordFile& file, int64_t number) {
  if (number > INT_MAX) throw ServiceFault(file.Path().filename().string() + ": too many records");
  return static_cast<int>(number);
}

}  // namespace

LoadedRecord ScoreFile::Load(const Pupil& pupil) {
  // The lock covers the search and the append, so no other program appends in between.
  RecordFile file = folder_.OpenScoreFile(kLoadName, FileLock::kExclusive);
  int64_t number = FindPupil(file, pupil);
  std::string digits(kDigitsLength, '0');
  if (number > 0) {
    digits = SlotDigits(*file.Read(number));
  } else {
    number = file.RecordsHeld() + 1;
    file.Write(number, EncodeRecord({pupil.recordName, pupil.greetName, digits}));
  }
  file.Close();
  return {AsRecordNumber(file, number), digits};
}

int ScoreFile::Save(const Pupil& pupil, const LoadedRecord& loaded, std::string_view digits) {
  return WriteBack(pupil, loaded, digits, nullptr);
}

RecordedSet ScoreFile::Record(const SetResult& set) {
  if (set.lesson < 1 || set.lesson > kLessons || set.modeSlot < 1 || set.modeSlot > kModeSlots) {
    throw std::out_of_range("no score slot for lesson " + std::to_string(set.lesson) +
                            ", mode slot " + std::to_string(set.modeSlot));
  }
  const Pupil& pupil = set.pupil;
  const LoadedRecord loaded = Load(pupil);
  std::string digits = loaded.digits;
  digits.replace(static_cast<size_t>(SlotOffset(set.lesson, set.modeSlot)), kSlotLength,
                 EncodeCount(set.problems) + EncodeCount(set.right));
  const history::HistoryEntry entry{set.date,
                                    set.time,
                                    std::string(StoredKey(pupil.recordName, kRecordNameWidth)),
                                    std::string(StoredKey(pupil.greetName, kGreetNameWidth)),
                                    set.lesson,
                                    set.modeSlot,
                                    set.problems,
                                    set.right};
  return {loaded, WriteBack(pupil, loaded, digits, &entry)};
}

int ScoreFile::WriteBack(const Pupil& pupil, const LoadedRecord& loaded, std::string_view digits,
                         const history::HistoryEntry* entry) {
  RecordFile file = folder_.OpenScoreFile(kSaveName, FileLock::kExclusive);
  // The record as it is now: another lesson may have changed it since the load, or the file
  // may have been replaced, so the pupil is searched again when the record is not theirs.
  int64_t number = loaded.number;
  std::optional<std::string> current;
  if (number > 0) current = file.Read(number);
  if (!current || !RecordBelongsTo(*current, pupil.recordName, pupil.greetName)) {
    number = FindPupil(file, pupil);
    current = number > 0 ? file.Read(number) : std::nullopt;
    if (number == 0) number = file.RecordsHeld() + 1;
  }
  std::string merged = current ? SlotDigits(*current) : std::string(kDigitsLength, '0');
  const bool wasLoaded = loaded.digits.size() == digits.size();
  for (size_t offset = 0; offset < digits.size(); offset += kSlotLength) {
    const std::string_view slot = digits.substr(offset, kSlotLength);
    if (!wasLoaded || slot != std::string_view(loaded.digits).substr(offset, kSlotLength)) {
      merged.replace(offset, kSlotLength, slot);
    }
  }
  file.Write(number, EncodeRecord({pupil.recordName, pupil.greetName, merged}));
  if (entry != nullptr) history::AppendEntry(file.Path().parent_path(), *entry);
  file.Close();
  return AsRecordNumber(file, number);
}

}  // namespace tutor::score
