// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/score_history.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "lessonlib/csv.h"
#include "lessonlib/csv_file.h"
#include "runtime/control.h"
#include "runtime/files/folder_files.h"

namespace tutor::history {

namespace {

constexpr size_t kFields = 8;

std::optional<int> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string TwoDigits(long value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02ld", value);
  return text;
}

}  // namespace

std::string IsoDate(std::string_view monthDayYear) {
  if (monthDayYear.size() != 10) return std::string(monthDayYear);
  return std::string(monthDayYear.substr(6, 4)) + "-" + std::string(monthDayYear.substr(0, 2)) +
         "-" + std::string(monthDayYear.substr(3, 2));
}

std::string TimeOfDay(double secondsSinceMidnight) {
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

namespace {

// The fields of one line: in place where the line holds them as they are, else unquoted here.
struct LineFields {
  std::array<std::string_view, kFields + 1> views;
  std::array<std::string, kFields + 1> unquoted;
  size_t count = 0;
  bool damaged = false;
};

size_t NextLineStart(std::string_view text, size_t from) {
  const size_t end = text.find('\n', from);
  return end == std::string_view::npos ? text.size() : end + 1;
}

// A quoted field from the opening quote at `open`: its text, and the place after its closing
// quote; nullopt when no closing quote comes within `window`.
std::optional<size_t> ReadQuoted(std::string_view window, size_t open, std::string& unquoted,
                                 std::string_view& field) {
  const size_t from = open + 1;
  bool doubled = false;
  for (size_t at = from;;) {
    const size_t quote = window.find('"', at);
    if (quote == std::string_view::npos) return std::nullopt;
    if (quote + 1 < window.size() && window[quote + 1] == '"') {
      if (!doubled) unquoted.clear();
      doubled = true;
      unquoted.append(window.substr(at, quote + 1 - at));
      at = quote + 2;
      continue;
    }
    if (doubled) {
      unquoted.append(window.substr(at, quote - at));
      field = unquoted;
    } else {
      field = window.substr(from, quote - from);
    }
    return quote + 1;
  }
}

size_t ReadFields(std::string_view text, size_t start, LineFields& fields);

// Reads the line that starts at `start` into fields; returns where the next line starts. A
// quoted field may hold line ends, but no line runs past kLongestLine bytes: a quote left open
// (a stray one) marks its own line damaged and the next line is read as usual, so the whole
// text is read in one pass whatever its quotes. A longer line is damaged too: the writer never
// writes one.
size_t ReadLine(std::string_view text, size_t start, LineFields& fields) {
  const size_t next = ReadFields(text, start, fields);
  if (next - start > kLongestLine) fields.damaged = true;
  return next;
}

size_t ReadFields(std::string_view text, size_t start, LineFields& fields) {
  fields.count = 0;
  fields.damaged = false;
  // Most lines hold no quote at all: their fields are read in place, comma by comma.
  const size_t lineEnd = std::min(text.find('\n', start), text.size());
  std::string_view line = text.substr(start, lineEnd - start);
  if (line.find('"') == std::string_view::npos) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (size_t from = 0;;) {
      const size_t comma = line.find(',', from);
      if (fields.count <= kFields) fields.views[fields.count] = line.substr(from, comma - from);
      ++fields.count;
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    return lineEnd + (lineEnd < text.size() ? 1 : 0);
  }
  const std::string_view window = text.substr(0, std::min(text.size(), start + kLongestLine));
  size_t at = start;
  for (;;) {
    std::string_view field;
    std::string& unquoted = fields.unquoted[std::min(fields.count, kFields)];
    if (at < text.size() && text[at] == '"') {
      const std::optional<size_t> after = ReadQuoted(window, at, unquoted, field);
      if (!after) {
        fields.damaged = true;
        return NextLineStart(text, start);
      }
      at = *after;
    } else {
      const size_t end = std::min(text.find_first_of(",\n", at), text.size());
      field = text.substr(at, end - at);
      if (!field.empty() && field.back() == '\r' && (end == text.size() || text[end] == '\n')) {
        field.remove_suffix(1);
      }
      at = end;
    }
    if (fields.count <= kFields) fields.views[fields.count] = field;
    ++fields.count;
    if (at >= text.size()) return text.size();
    if (text[at] == ',') {
      ++at;
      continue;
    }
    if (text[at] == '\n') return at + 1;
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
    // Something after a closing quote: not a line this program wrote.
    fields.damaged = true;
    return NextLineStart(text, at);
  }
}

}  // namespace

void ForEachEntry(std::string_view text,
                  const std::function<void(const HistoryEntryView&)>& visit) {
  LineFields fields;
  for (size_t start = 0; start < text.size();) {
    start = ReadLine(text, start, fields);
    if (fields.damaged || fields.count != kFields) continue;
    std::array<std::string_view, kFields + 1>& views = fields.views;
    const auto lesson = WholeNumber(views[4]);
    const auto modeSlot = WholeNumber(views[5]);
    const auto problems = WholeNumber(views[6]);
    const auto right = WholeNumber(views[7]);
    if (!lesson || !modeSlot || !problems || !right) continue;
    // The guard apostrophe belongs to the file, not to the name.
    for (size_t i : {size_t{2}, size_t{3}}) {
      if (views[i].size() > 1 && views[i][0] == '\'' &&
          std::string_view("=+-@\t\r").find(views[i][1]) != std::string_view::npos) {
        views[i].remove_prefix(1);
      }
    }
    visit({views[0], views[1], views[2], views[3], *lesson, *modeSlot, *problems, *right});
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
  HistoryText history;
  const std::string name(kFileName);
  try {
    std::optional<UniqueFd> fd = OpenFolderFile(folder, kFileName, FileAccess::kRead);
    if (!fd) return history;
    BoundedText read = ReadTailOf(fd->Get(), mostBytes, name);
    history.text = std::move(read.text);
    if (read.cut) {
      const std::string most = mostBytes >= (size_t{1} << 20)
                                   ? std::to_string(mostBytes >> 20) + " MB"
                                   : std::to_string(mostBytes) + " bytes";
      // One line of the teacher's view, 39 columns.
      history.notes.push_back(name + ": only its newest " + most + " read");
    }
  } catch (const ServiceFault& fault) {
    std::cerr << "history: " << fault.what() << "\n";
    history.notes.push_back(NotReadNote(folder, kFileName));
  }
  return history;
}

AppendOutcome AppendEntry(const std::filesystem::path& folder, const HistoryEntry& entry) {
  const std::string line = EntryLine(entry);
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
