// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/score_file_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "lesson_list.h"
#include "lessonlib/score_record.h"
#include "runtime/files/class_folder_names.h"
#include "runtime/files/record_file.h"

namespace tutor {

// The bytes ahead of the digits serve as the pupil's identity. A record cut short inside the names
// yields just the bytes it has.
std::string NamesOf(std::string_view record) {
  return std::string(record.substr(0, score::kDigitsOffset));
}

namespace {

// Whether a lesson's description names this slot of the score record.
bool SlotIsWritten(int lesson) {
  for (const ListedLesson& listed : kLessonList) {
    if (listed.description.scoreSlot == lesson) return true;
  }
  return false;
}

// A file that cannot be opened reads as empty, so a vanished spelling that used to hold bytes
// shows up as changed.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Compares the folder with the state taken before the run and returns the first fault found, or an
// empty string if there is none. The count of recorded runs rises as soon as the reached file's
// bytes differ, even if a later check then fails.
std::string CheckScoreFiles(const std::filesystem::path& folder, const ScoreFiles& before,
                            long& recorded) {
  constexpr size_t kLength = score::kRecordLength;
  for (const auto& [spelling, bytes] : before.bytes) {
    if (spelling != before.reached && ReadBytes(folder / spelling) != bytes) {
      return spelling + " changed, but every open reaches " + before.reached;
    }
  }
  // At least one spelling is expected, since a run that found no score file may create the first.
  // The count is judged only if the reached file exists; its absence is dealt with below.
  if (CaseBlindSpellings(folder, kScoreFileName).size() !=
          std::max<size_t>(before.bytes.size(), 1) &&
      std::filesystem::exists(folder / before.reached)) {
    return "a new spelling of the score file appeared";
  }
  const auto found = before.bytes.find(before.reached);
  const bool existed = found != before.bytes.end();
  const std::string old = existed ? found->second : std::string();
  std::error_code error;
  // The link itself is examined, not its target, so a score file replaced by a symbolic link is
  // reported as not regular.
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(folder / before.reached, error);
  if (!std::filesystem::exists(status)) {
    // No file is right only for a run that found none and recorded nothing.
    return existed ? before.reached + " vanished" : std::string();
  }
  if (!std::filesystem::is_regular_file(status)) {
    return before.reached + " is no longer a regular file";
  }
  const std::string now = ReadBytes(folder / before.reached);
  if (now == old) return {};
  ++recorded;
  // The old size rounded up to whole records: if a record were 100 bytes, 250 would become 300,
  // and a grown file could end at 300 or 400 but not at 350.
  const size_t held = (old.size() + kLength - 1) / kLength * kLength;
  if (now.size() < old.size()) return "the file shrank from " + std::to_string(old.size());
  if (now.size() > old.size() && (now.size() - held) % kLength != 0) {
    return "the file grew to " + std::to_string(now.size()) + " bytes, not by whole records";
  }
  // Only whole old records enter the set; a torn tail does not claim its pupil, who may still be
  // appended.
  std::set<std::string> pupils;
  for (size_t offset = 0; offset + kLength <= old.size(); offset += kLength) {
    pupils.insert(NamesOf(std::string_view(old).substr(offset, kLength)));
  }
  for (size_t offset = 0; offset < now.size(); offset += kLength) {
    const std::string record = now.substr(offset, kLength);
    const std::string number = "record " + std::to_string(offset / kLength + 1);
    if (offset < old.size()) {
      const std::string was = old.substr(offset, kLength);
      if (before.otherPupils.count(NamesOf(was)) != 0 || was.size() < kLength) {
        // The old bytes must survive unchanged. For a torn record the rest may only be zero
        // padding; a whole one has no rest, so the next test finds nothing.
        if (record.substr(0, was.size()) != was) return number + " of another pupil changed";
        if (record.find_first_not_of('\0', was.size()) != std::string::npos) {
          return number + ", a torn one, was filled with more than zero bytes";
        }
        // Skips the digit check too, as padding or another pupil's old contents need not be
        // digits.
        continue;
      }
      if (NamesOf(record) != NamesOf(was)) return number + " changed its names";
      for (int lesson = 1; lesson <= score::kLessons; ++lesson) {
        if (SlotIsWritten(lesson)) continue;
        const size_t slot = score::kDigitsOffset + static_cast<size_t>(score::SlotOffset(lesson, 1));
        if (record.substr(slot, 8) != was.substr(slot, 8)) {
          return number + " changed the slots of lesson " + std::to_string(lesson) +
                 ", which no lesson records";
        }
      }
    } else if (!pupils.insert(NamesOf(record)).second) {
      // Newly appended names join the set as well, so two new records for one pupil are also
      // caught.
      return number + " was appended for a pupil the file already held";
    }
    if (record.find_first_not_of("0123456789", score::kDigitsOffset) != std::string::npos) {
      return number + " holds a slot that is not digits";
    }
  }
  return {};
}

}  // namespace tutor
