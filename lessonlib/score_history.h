// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history beside the score file: one line a recorded problem set, so a teacher can see how
// a pupil's results changed. The score file itself keeps only the last set of each slot.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lessonlib/csv_file.h"
#include "lessonlib/csv_lines.h"
#include "runtime/files/class_folder_names.h"

namespace tutor::history {

inline constexpr std::string_view kFileName = kHistoryFileName;

struct HistoryEntry {
  std::string date;        // YYYY-MM-DD
  std::string time;        // HH:MM:SS
  std::string recordName;  // the pupil's keys as the score record stores them
  std::string greetName;
  int lesson = 0;
  int modeSlot = 0;
  int problems = 0;
  int right = 0;
};

// "MM-DD-YYYY" from the clock service as "YYYY-MM-DD"; seconds since midnight as "HH:MM:SS".
std::string IsoDate(std::string_view monthDayYear);
std::string TimeOfDay(double secondsSinceMidnight);

// The longest line, its line end included, that the history holds: far longer than any entry
// of two names of at most 24 and 12 characters. The writer refuses a longer entry and the
// reader takes a longer line for damage, so that whatever is written reads back.
inline constexpr size_t kLongestLine = csv::kLongestLine;

// When a set ended, as "YYYY-MM-DD HH:MM:SS": the later of two sets has the greater text. None
// for a date or a time not written so (a line edited by hand), which then dates nothing, so
// that it never stands for the newest set of its slot.
std::optional<std::string> SetMoment(std::string_view date, std::string_view time);

std::string HeaderLine();
std::string EntryLine(const HistoryEntry& entry);
// An entry as it stands in the text, without copies: the views are good for the call only.
struct HistoryEntryView {
  std::string_view date;
  std::string_view time;
  std::string_view recordName;
  std::string_view greetName;
  int lesson = 0;
  int modeSlot = 0;
  int problems = 0;
  int right = 0;
};

// Calls visit for every line of a history file that reads as an entry, in the file's order;
// the header and damaged lines are left out.
void ForEachEntry(std::string_view text, const std::function<void(const HistoryEntryView&)>& visit);
// The same entries, copied.
std::vector<HistoryEntry> ParseHistory(std::string_view text);

// The most of the history the teacher's view reads: years of a large school's results.
inline constexpr size_t kMostHistoryBytes = size_t{64} << 20;

// The history file's text for the teacher's view, read without following a link or opening
// anything but a regular file, and at most kMostHistoryBytes of it: beyond that the oldest lines
// are left out. Each note is one short line for the screen, saying what was left out or why
// the file was not read; "" and no note when there is no history yet.
struct HistoryText {
  std::string text;
  std::vector<std::string> notes;
};
HistoryText ReadHistoryFile(const std::filesystem::path& folder,
                            size_t mostBytes = kMostHistoryBytes);

using AppendOutcome = csv::AppendOutcome;
// Adds the entry as one write at the end of the folder's history, with the header first when the
// file is new, and on a line of its own when the file's last line has no line end (an editor
// saved it so). An entry whose line would be longer than kLongestLine is not written. A failure
// is said in one line on standard error and never stops a lesson: the result is in the score
// file already.
AppendOutcome AppendEntry(const std::filesystem::path& folder, const HistoryEntry& entry);

}  // namespace tutor::history
