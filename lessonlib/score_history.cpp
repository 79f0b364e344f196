#include "lessonlib/score_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "lessonlib/csv.h"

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

// Where the line that starts at `start` ends: the first line feed outside quotes, or the end.
size_t LineEndOutsideQuotes(std::string_view text, size_t start) {
  bool inQuotes = false;
  for (size_t at = start; at < text.size(); ++at) {
    if (text[at] == '"') inQuotes = !inQuotes;
    if (text[at] == '\n' && !inQuotes) return at;
  }
  return text.size();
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
  std::vector<std::string> fields;
  size_t start = 0;
  while (start < text.size()) {
    // Most lines hold no quotes: they end at the next line feed and their fields are read in
    // place. A line with quotes ends at the first line feed outside them and goes through the
    // full reader. Each byte is looked at a bounded number of times, however the quotes fall.
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    const bool quoted = line.find('"') != std::string_view::npos;
    if (quoted) {
      end = LineEndOutsideQuotes(text, start);
      line = text.substr(start, end - start);
    }
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::array<std::string_view, kFields + 1> views;
    size_t count = 0;
    if (!quoted) {
      size_t fieldStart = 0;
      for (size_t at = 0; at < line.size(); ++at) {
        if (line[at] != ',') continue;
        if (count == views.size()) break;
        views[count++] = line.substr(fieldStart, at - fieldStart);
        fieldStart = at + 1;
      }
      if (count < views.size()) views[count++] = line.substr(fieldStart);
    } else {
      auto parsed = csv::Parse(line);
      if (parsed.size() != 1) continue;
      fields = std::move(parsed.front());
      count = std::min(fields.size(), views.size());
      for (size_t i = 0; i < count; ++i) views[i] = fields[i];
      if (fields.size() > kFields) count = kFields + 1;
    }
    if (count != kFields) continue;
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
  ForEachEntry(text, [&](const HistoryEntryView& entry) {
    entries.push_back({std::string(entry.date), std::string(entry.time),
                       std::string(entry.recordName), std::string(entry.greetName), entry.lesson,
                       entry.modeSlot, entry.problems, entry.right});
  });
  return entries;
}

AppendOutcome AppendEntry(const std::filesystem::path& folder, const HistoryEntry& entry) {
  const std::filesystem::path path = folder / kFileName;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::cerr << "history: cannot open " << path.string() << ": " << std::strerror(errno)
              << " (the result is kept in the score file)\n";
    return AppendOutcome::kFailed;
  }
  struct stat status {};
  std::string bytes;
  const bool known = ::fstat(fd, &status) == 0;
  if (known && status.st_size == 0) bytes = HeaderLine();
  bytes += EntryLine(entry);
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  const int writeError = errno;
  // A torn line would run into the next entry; cut the file back to where it was.
  if (written != static_cast<ssize_t>(bytes.size()) && written > 0 && known) {
    if (::ftruncate(fd, status.st_size) != 0) {
      std::cerr << "history: cannot cut back " << path.string() << "\n";
    }
  }
  ::close(fd);
  if (written != static_cast<ssize_t>(bytes.size())) {
    std::cerr << "history: cannot write " << path.string() << ": "
              << (written < 0 ? std::strerror(writeError) : "the disk is full")
              << " (the result is kept in the score file)\n";
    return AppendOutcome::kFailed;
  }
  return AppendOutcome::kAppended;
}

}  // namespace tutor::history
