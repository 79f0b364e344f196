// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's view of the score file: every pupil's last result in each scored mode, its
// standing, the date of the pupil's last set and the trend from the history, sorted by name.
// Pure: the caller reads the files once and pages through the rows without touching them again.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson_list.h"  // generated from the program list and the lessons' descriptions
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"

namespace tutor::hub {

struct ScoredMode {
  int lesson;
  int modeSlot;
  std::string_view lessonTitle;
  std::string_view modeName;
  std::string_view shortName;  // for the narrow screen
};

// The modes the lessons record, from their descriptions, in the score record's order: by
// lesson slot, then mode slot. The record's other slots are carried through by every lesson
// and never written.
inline constexpr size_t kScoredModeCount = [] {
  size_t count = 0;
  for (const ListedLesson& lesson : kLessonList) {
    count += static_cast<size_t>(ScoredModeCount(lesson.description));
  }
  return count;
}();

inline constexpr std::array<ScoredMode, kScoredModeCount> kScoredModes = [] {
  std::array<ScoredMode, kScoredModeCount> modes{};
  size_t next = 0;
  for (int slot = 1; slot <= score::kLessons; ++slot) {
    for (const ListedLesson& lesson : kLessonList) {
      const LessonDescription& description = lesson.description;
      if (description.scoreSlot != slot) continue;
      for (int m = 1; m <= score::kModeSlots; ++m) {
        const ScoredModeName& mode = description.scoredModes[static_cast<size_t>(m - 1)];
        if (mode.name.empty()) continue;
        modes[next++] = {slot, m, description.scoredTitle, mode.name, mode.shortName};
      }
    }
  }
  return modes;
}();

enum class SlotReading { kClean, kDamaged };

struct SlotResult {
  int problems = 0;
  int right = 0;
  score::SlotStatus status = score::SlotStatus::kNotTried;
  SlotReading reading = SlotReading::kClean;
};

enum class Trend { kUnknown, kRising, kSteady, kFalling };

struct PupilProgress {
  std::string recordName;  // as stored, trailing blanks gone
  std::string greetName;
  std::array<SlotResult, score::kLessons * score::kModeSlots> slots{};
  std::string lastSetDate;        // YYYY-MM-DD of the pupil's latest set in the history, or ""
  Trend trend = Trend::kUnknown;  // of the latest set against the one before in its mode

  const SlotResult& Slot(int lesson, int modeSlot) const {
    return slots[static_cast<size_t>((lesson - 1) * score::kModeSlots + modeSlot - 1)];
  }
};

// Four characters of a slot: read as the lessons read them, and marked damaged when they are
// not four decimal digits.
SlotResult ReadSlot(std::string_view fourCharacters);

// A whole 54-byte record as a pupil; nothing for a torn tail shorter than a record.
std::optional<PupilProgress> ReadPupil(std::string_view recordBytes);

// Every whole record of the score file, with each pupil's last set and trend from the history,
// sorted by first name and then by the second name, letter case aside. One pass over the
// history, which is not copied.
std::vector<PupilProgress> BuildClassProgress(const std::vector<std::string>& records,
                                              std::string_view historyText);

// The pupils whose class (the record's second name) is the code, letter case and outer blanks
// aside; every pupil for an empty code. The order stays.
std::vector<PupilProgress> PupilsOfClass(const std::vector<PupilProgress>& pupils,
                                         std::string_view classCode);

// A slot's standing, named once for the screen, the paper and the export: M mastered, T tried,
// - not tried, ? damaged, a mark that needs no colour, and the same in a word.
struct StandingName {
  char mark;              // on the screen and on paper
  std::string_view word;  // in the export
};
const StandingName& StandingOf(const SlotResult& slot);
std::string_view TrendWord(Trend trend);

}  // namespace tutor::hub
