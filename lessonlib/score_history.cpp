// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/score_history.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "lessonlib/csv.h"
#include "lessonlib/csv_file.h"
#include "lessonlib/csv_lines.h"

namespace tutor::history {

namespace {

// Turns finished problem sets into lines of comma-separated text and reads such lines back.
// AppendEntry formats an entry with EntryLine, checks its length and hands it on with the header
// for a new file. On the way back ReadHistoryFile fetches the text, ForEachEntry walks its lines,
// and ParseHistory copies what it visits. The order of the fields in HeaderLine, EntryLine and
// ForEachEntry must stay the same, since the reader picks fields by position.
constexpr size_t kFields = 8;

std::string TwoDigits(long value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02ld", value);
  return text;
}

}  // namespace

std::string IsoDate(std::string_view monthDayYear) {
  // Rearranges by position alone: "03-09-2024" becomes "2024-03-09". A text of another length is
  // passed on as it stands, and SetMoment later finds no moment in it.
  if (monthDayYear.size() != 10) return std::string(monthDayYear);
  return std::string(monthDayYear.substr(6, 4)) + "-" + std::string(monthDayYear.substr(0, 2)) +
         "-" + std::string(monthDayYear.substr(3, 2));
}

std::string TimeOfDay(double secondsSinceMidnight) {
  // The remainder wraps midnight itself, 86400, to 00:00:00, and an infinite or NaN value counts
  // as 0. For 3725.9 the floor is 3725, which gives 01:02:05.
  const long seconds = std::isfinite(secondsSinceMidnight)
                           ? static_cast<long>(std::floor(secondsSinceMidnight)) % 86400
                           : 0;
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
         TwoDigits(seconds % 60);
}

namespace {

// Digits where the pattern has '9', the pattern's own character elsewhere.
bool Fits(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool fits = pattern[i] == '9' ? text[i] >= '0' && text[i] <= '9' : text[i] == pattern[i];
    if (!fits) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> SetMoment(std::string_view date, std::string_view time) {
  // Checks the shape, not the calendar. Fixed widths with the largest unit first are what let
  // callers compare two moments as plain text.
  if (!Fits(date, "9999-99-99") || !Fits(time, "99:99:99")) return std::nullopt;
  std::string moment(date);
  moment += ' ';
  moment += time;
  return moment;
}

std::string HeaderLine() {
  return csv::Line(
      {"date", "time", "class or last name", "first name", "lesson", "mode", "problems", "right"});
}

std::string EntryLine(const HistoryEntry& entry) {
  return csv::Line({csv::Field(entry.date), csv::Field(entry.time), csv::Field(entry.recordName),
                    csv::Field(entry.greetName), csv::Field(entry.lesson),
                    csv::Field(entry.modeSlot), csv::Field(entry.problems),
                    csv::Field(entry.right)});
}


void ForEachEntry(std::string_view text,
                  const std::function<void(const HistoryEntryView&)>& visit) {
  csv::LineFields fields;
  for (size_t start = 0; start < text.size();) {
    // The start moves on before the checks below, so a skipped line cannot stall the loop. The
    // fields are reused from line to line, which is why a visitor must copy what it keeps.
    start = csv::ReadLine(text, start, fields);
    if (fields.damaged || fields.count != kFields) continue;
    const auto& views = fields.views;
    const int lesson = csv::WholeNumber(views[4]);
    const int modeSlot = csv::WholeNumber(views[5]);
    const int problems = csv::WholeNumber(views[6]);
    const int right = csv::WholeNumber(views[7]);
    // Upper limits are not checked here; a visitor that turns lesson and mode slot into an offset
    // has to check them first, as ResultDates::Add does.
    if (lesson < 0 || modeSlot < 0 || problems < 0 || right < 0) continue;
    visit({views[0], views[1], csv::WithoutFormulaGuard(views[2]),
           csv::WithoutFormulaGuard(views[3]), lesson, modeSlot, problems, right});
  }
}

std::vector<HistoryEntry> ParseHistory(std::string_view text) {
  std::vector<HistoryEntry> entries;
  entries.reserve(text.size() / 48);  // about the length of a line with short names
  ForEachEntry(text, [&](const HistoryEntryView& entry) {
    entries.push_back({std::string(entry.date), std::string(entry.time),
                       std::string(entry.recordName), std::string(entry.greetName), entry.lesson,
                       entry.modeSlot, entry.problems, entry.right});
  });
  return entries;
}

HistoryText ReadHistoryFile(const std::filesystem::path& folder, size_t mostBytes) {
  csv::FolderText read = csv::ReadTail(folder, kFileName, mostBytes);
  return {std::move(read.text), std::move(read.notes)};
}

AppendOutcome AppendEntry(const std::filesystem::path& folder, const HistoryEntry& entry) {
  const std::string line = EntryLine(entry);
  // Refused before the file is touched. ScoreFile has written the record by then, so the result
  // itself is kept.
  if (line.size() > kLongestLine) {
    std::cerr << "history: an entry of " << line.size() << " bytes is longer than the "
              << kLongestLine << " a line of " << (folder / kFileName).string()
              << " may have; not written (the result is kept in the score file)\n";
    return AppendOutcome::kFailed;
  }
  return csv::AppendLine(folder, kFileName, HeaderLine(), line,
                         {"history", "the result is kept in the score file"});
}

}  // namespace tutor::history
