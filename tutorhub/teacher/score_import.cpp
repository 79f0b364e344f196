// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/score_import.h"

#include <optional>
#include <system_error>
#include <vector>

#include "lessonlib/score_merge.h"
#include "runtime/control.h"
#include "runtime/files/class_folder_names.h"
#include "runtime/files/folder_files.h"

namespace tutor::hub {

namespace {

// Far more than years of a school's results; a bigger file picked by mistake is refused.
constexpr size_t kMostPickedBytes = size_t{256} << 20;

// A file the teacher picked, wherever it is: the teacher's own choice, not the class folder.
std::string ReadPicked(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadSmallFile(path, kMostPickedBytes);
  if (!bytes) throw ServiceFault("cannot read " + path.filename().string());
  return std::move(*bytes);
}

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string AddResultsFromFiles(score::ScoreStore& store,
                                const std::vector<std::filesystem::path>& picked) {
  score::ImportedResults imported;
  for (const std::filesystem::path& file : picked) {
    std::error_code unknown;
    if (std::filesystem::file_size(file, unknown) > kMostPickedBytes && !unknown) {
      return file.filename().string() + " is too big for a score file or a history: nothing " +
             "was added.";
    }
    std::string bytes = ReadPicked(file);
    if (score::LooksLikeScoreFile(bytes)) {
      imported.scoreFiles.push_back(std::move(bytes));
    } else if (score::LooksLikeHistory(bytes)) {
      imported.histories.push_back(std::move(bytes));
    } else {
      return file.filename().string() + " is not a score file or a history: nothing was added.";
    }
  }
  if (imported.scoreFiles.empty() && imported.histories.empty()) {
    return "Pick a score file (" + std::string(kScoreFileName) + "), a history (" +
           std::string(kHistoryFileName) + ") or both.";
  }
  const score::ImportCounts counts = store.AddResults(imported);
  if (counts.pupilsAdded + counts.slotsFilled + counts.historyLinesAdded == 0) {
    return "Nothing new: every result in those files is here already.";
  }
  std::vector<std::string> added;
  if (!imported.scoreFiles.empty()) {
    added.push_back(Counted(counts.pupilsAdded, "pupil", "pupils"));
    added.push_back(Counted(counts.slotsFilled, "result", "results"));
  }
  if (!imported.histories.empty()) {
    added.push_back(Counted(counts.historyLinesAdded, "history line", "history lines"));
  }
  std::string said = "Added ";
  for (size_t i = 0; i < added.size(); ++i) {
    said += (i == 0 ? "" : i + 1 == added.size() ? " and " : ", ") + added[i];
  }
  return said + ". Esc, then F2 shows them.";
}

}  // namespace tutor::hub
