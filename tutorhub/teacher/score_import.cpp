// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/score_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "runtime/control.h"
#include "runtime/files/folder_files.h"
#include "runtime/files/record_file.h"

namespace tutor::hub {

namespace {

constexpr size_t kRecord = score::kRecordLength;
constexpr size_t kSlot = 4;
constexpr std::string_view kScoreFileName = "Scores.DAT";

std::string_view RecordAt(std::string_view file, size_t index) {
  return file.substr(index * kRecord, kRecord);
}

std::string_view Names(std::string_view record) { return record.substr(0, score::kDigitsOffset); }

// A slot no lesson has written a set into: zeros, blanks or the zero bytes of a torn record.
bool NeverTried(std::string_view slot) {
  return slot.find_first_not_of(std::string_view("0 \0", 3)) == std::string_view::npos;
}

bool HoldsASet(std::string_view slot) { return score::DecodeCount(slot.substr(0, 2)) > 0; }

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The date and the time: the line up to its second comma.
std::string_view Moment(std::string_view line) {
  const size_t first = line.find(',');
  if (first == std::string_view::npos) return line;
  return line.substr(0, line.find(',', first + 1));
}

bool ReadsAsEntry(std::string_view line) {
  bool entry = false;
  history::ForEachEntry(line, [&](const history::HistoryEntryView&) { entry = true; });
  return entry;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return text;
}

std::string_view HeaderOf(std::string_view text) {
  text = WithoutByteOrderMark(text);
  const std::vector<std::string_view> lines = Lines(text.substr(0, text.find('\n')));
  return lines.empty() ? std::string_view() : lines.front();
}

std::string HistoryHeader() {
  const std::string header = history::HeaderLine();
  return header.substr(0, header.find('\r'));
}

}  // namespace

bool LooksLikeScoreFile(std::string_view bytes) {
  if (bytes.size() < kRecord) return false;
  for (size_t i = 0; i < bytes.size() / kRecord; ++i) {
    const std::string_view record = RecordAt(bytes, i);
    for (size_t at = 0; at < kRecord; ++at) {
      const auto c = static_cast<unsigned char>(record[at]);
      const bool fits = at < static_cast<size_t>(score::kDigitsOffset)
                            ? c >= 32 && c < 127
                            : c == ' ' || (c >= '0' && c <= '9');
      if (!fits) return false;
    }
  }
  return true;
}

bool LooksLikeHistory(std::string_view text) { return HeaderOf(text) == HistoryHeader(); }

bool LooksLikeHistoryWithSemicolons(std::string_view text) {
  std::string header = HistoryHeader();
  std::replace(header.begin(), header.end(), ',', ';');
  return HeaderOf(text) == header;
}

ScoreFileMerge MergeScoreFiles(std::string_view here, std::string_view imported) {
  ScoreFileMerge merge{std::string(here)};
  merge.bytes.resize(((here.size() + kRecord - 1) / kRecord) * kRecord, '\0');
  for (size_t i = 0; i < imported.size() / kRecord; ++i) {
    const std::string_view record = RecordAt(imported, i);
    // Records appended from the import count too, so a pupil twice in it is added once.
    const size_t records = merge.bytes.size() / kRecord;
    size_t match = records;
    for (size_t j = 0; j < records; ++j) {
      if (Names(RecordAt(merge.bytes, j)) == Names(record)) {
        match = j;
        break;
      }
    }
    if (match == records) {
      merge.bytes.append(record);
      ++merge.pupilsAdded;
      continue;
    }
    for (size_t offset = score::kDigitsOffset; offset < kRecord; offset += kSlot) {
      const size_t at = match * kRecord + offset;
      const std::string_view theirs = record.substr(offset, kSlot);
      if (NeverTried(std::string_view(merge.bytes).substr(at, kSlot)) && HoldsASet(theirs)) {
        merge.bytes.replace(at, kSlot, theirs);
        ++merge.slotsFilled;
      }
    }
  }
  return merge;
}

HistoryMerge MergeHistories(std::string_view here, std::string_view imported) {
  const std::string header = history::HeaderLine();
  std::vector<std::string_view> lines;
  // Every line here stays, even one that reads like another; an imported line comes in once.
  std::set<std::string_view> seen;
  HistoryMerge merge;
  for (const std::string_view line : Lines(here)) {
    if (LooksLikeHistory(line)) continue;
    lines.push_back(line);
    seen.insert(line);
  }
  // Counted as an editor counts them, blank lines too, so that the teacher finds the line.
  int number = 0;
  for (std::string_view rest = WithoutByteOrderMark(imported); !rest.empty();) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || LooksLikeHistory(line)) continue;
    if (!ReadsAsEntry(line)) {
      if (merge.linesLeftOut++ == 0) merge.firstLeftOut = number;
      continue;
    }
    if (!seen.insert(line).second) continue;
    lines.push_back(line);
    ++merge.linesAdded;
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](std::string_view a, std::string_view b) { return Moment(a) < Moment(b); });
  merge.text = header;
  for (const std::string_view line : lines) merge.text.append(line).append("\r\n");
  return merge;
}

namespace {

// Far more than years of a school's results; a bigger file picked by mistake is refused.
constexpr size_t kMostPickedBytes = size_t{256} << 20;

std::string ReadPicked(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadSmallFile(path, kMostPickedBytes);
  if (!bytes) throw ServiceFault("cannot read " + path.filename().string());
  return std::move(*bytes);
}

std::string ReadHistoryHere(const std::filesystem::path& folder) {
  const std::optional<UniqueFd> fd = OpenFolderFile(folder, history::kFileName, FileAccess::kRead);
  if (!fd) return "";
  return ReadTailOf(fd->Get(), std::string::npos, std::string(history::kFileName)).text;
}

// Written whole under a temporary name with the folder's modes, then put in the history's
// place, so a history is never half written.
void ReplaceHistory(const std::filesystem::path& folder, const std::string& text) {
  const std::string name(history::kFileName);
  const TemporaryFile file = CreateTemporaryFile(folder / name);
  bool written = true;
  for (size_t at = 0; written && at < text.size();) {
    const ssize_t wrote = write(file.fd.Get(), text.data() + at, text.size() - at);
    written = wrote > 0;
    if (written) at += static_cast<size_t>(wrote);
  }
  const int error = errno;
  if (!written || fsync(file.fd.Get()) != 0 ||
      renameat(file.folder.Get(), file.name.c_str(), file.folder.Get(), name.c_str()) != 0) {
    const int reason = written ? errno : error;
    unlinkat(file.folder.Get(), file.name.c_str(), 0);
    throw ServiceFault("cannot write " + name + ": " + std::strerror(reason));
  }
}

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string AddResultsFromFiles(const std::filesystem::path& dataFolder,
                                const std::vector<std::filesystem::path>& picked) {
  std::vector<std::string> scoreFiles;
  std::vector<std::string> histories;
  for (const std::filesystem::path& file : picked) {
    std::error_code unknown;
    if (std::filesystem::file_size(file, unknown) > kMostPickedBytes && !unknown) {
      return file.filename().string() + " is too big for a score file or a history: nothing " +
             "was added.";
    }
    std::string bytes = ReadPicked(file);
    if (LooksLikeScoreFile(bytes)) {
      scoreFiles.push_back(std::move(bytes));
    } else if (LooksLikeHistory(bytes)) {
      histories.push_back(std::move(bytes));
    } else if (LooksLikeHistoryWithSemicolons(bytes)) {
      return file.filename().string() + " was saved by a spreadsheet with semicolons between " +
             "its fields: nothing was added. Pick the history the lessons wrote, or save it " +
             "again as CSV with commas.";
    } else {
      return file.filename().string() + " is not a score file or a history: nothing was added.";
    }
  }
  if (scoreFiles.empty() && histories.empty()) {
    return "Pick a score file (Scores.DAT), a history (history.csv) or both.";
  }
  // The lessons write the score file and then the history line under this lock.
  RecordFile file(dataFolder, kScoreFileName, score::kRecordLength, FileLock::kExclusive,
                  kDefaultLockWait, kScoreFileName);
  int linesAdded = 0;
  int linesLeftOut = 0;
  int firstLeftOut = 0;
  if (!histories.empty()) {
    std::string text = ReadHistoryHere(dataFolder);
    for (const std::string& imported : histories) {
      HistoryMerge merge = MergeHistories(text, imported);
      linesAdded += merge.linesAdded;
      if (linesLeftOut == 0) firstLeftOut = merge.firstLeftOut;
      linesLeftOut += merge.linesLeftOut;
      text = std::move(merge.text);
    }
    if (linesAdded > 0) ReplaceHistory(dataFolder, text);
  }
  int pupilsAdded = 0;
  int slotsFilled = 0;
  const int64_t held = file.RecordsHeld();
  std::string here;
  for (int64_t n = 1; n <= held; ++n) here += file.Read(n).value_or("");
  std::string merged = here;
  for (const std::string& imported : scoreFiles) {
    ScoreFileMerge merge = MergeScoreFiles(merged, imported);
    pupilsAdded += merge.pupilsAdded;
    slotsFilled += merge.slotsFilled;
    merged = std::move(merge.bytes);
  }
  // Only the records that changed are written, each in its place.
  for (size_t at = 0; at < merged.size(); at += kRecord) {
    const std::string_view record = std::string_view(merged).substr(at, kRecord);
    if (std::string_view(here).substr(std::min(at, here.size()), kRecord) != record) {
      file.Write(static_cast<int64_t>(at / kRecord) + 1, record);
    }
  }
  file.Close();
  return ImportSaid(pupilsAdded, slotsFilled, linesAdded, linesLeftOut, firstLeftOut);
}

std::string ImportSaid(int pupilsAdded, int slotsFilled, int linesAdded, int linesLeftOut,
                       int firstLeftOut) {
  std::string leftOut;
  if (linesLeftOut > 0) {
    leftOut = " " + Counted(linesLeftOut, "history line", "history lines") +
              (linesLeftOut == 1 ? " could not be read and was left out (line "
                                 : " could not be read and were left out (the first: line ") +
              std::to_string(firstLeftOut) + ").";
  }
  if (pupilsAdded + slotsFilled + linesAdded == 0) {
    return "Nothing new: every result in those files is here already." + leftOut;
  }
  // A new pupil's record comes with its results, so only what is more than nothing is named.
  std::vector<std::string> added;
  if (pupilsAdded > 0) {
    added.push_back(pupilsAdded == 1 ? "1 new pupil with their results"
                                     : std::to_string(pupilsAdded) + " new pupils with their results");
  }
  if (slotsFilled > 0) {
    added.push_back(Counted(slotsFilled, "result", "results") +
                    (slotsFilled == 1 ? " of a pupil already here" : " of pupils already here"));
  }
  if (linesAdded > 0) added.push_back(Counted(linesAdded, "history line", "history lines"));
  std::string said = "Added ";
  for (size_t i = 0; i < added.size(); ++i) {
    said += (i == 0 ? "" : i + 1 == added.size() ? " and " : ", ") + added[i];
  }
  return said + ". Esc, then F2 shows them." + leftOut;
}

}  // namespace tutor::hub
