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
  // A file that yields no bytes leaves by exception, which AddResultsFromFiles does not catch,
  // while its own refusals come back as text for the teacher.
  std::optional<std::string> bytes = ReadSmallFile(path, kMostPickedBytes);
  if (!bytes) throw ServiceFault("cannot read " + path.filename().string());
  // The move matters: returning *bytes plainly would copy the whole file.
  return std::move(*bytes);
}

// Only a count of exactly 1 takes the singular, so 0 would read as "0 results".
std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string AddResultsFromFiles(score::ScoreStore& store,
                                const std::vector<std::filesystem::path>& picked) {
  // Files are gathered here first and the store is touched only after the loop, so a refusal or
  // exception at the third file leaves nothing added from the first two.
  score::ImportedResults imported;
  for (const std::filesystem::path& file : picked) {
    std::error_code unknown;
    // On failure file_size returns the largest value of its type, which would pass for too big.
    // The error is therefore tested after the call has set it, and such a file goes on to
    // ReadPicked.
    if (std::filesystem::file_size(file, unknown) > kMostPickedBytes && !unknown) {
      return file.filename().string() + " is too big for a score file or a history: nothing " +
             "was added.";
    }
    std::string bytes = ReadPicked(file);
    if (score::LooksLikeScoreFile(bytes)) {
      imported.scoreFiles.push_back(std::move(bytes));
    } else if (score::LooksLikeHistory(bytes)) {
      imported.histories.push_back(std::move(bytes));
    } else if (score::LooksLikeHistoryWithSemicolons(bytes)) {
      return file.filename().string() + " was saved by a spreadsheet with semicolons between " +
             "its fields: nothing was added. Pick the history the lessons wrote, or save it " +
             "again as CSV with commas.";
    } else {
      return file.filename().string() + " is not a score file or a history: nothing was added.";
    }
  }
  // Each file either joins a list or ends the import, so both lists are empty only when no file
  // was picked.
  if (imported.scoreFiles.empty() && imported.histories.empty()) {
    return "Pick a score file (" + std::string(kScoreFileName) + "), a history (" +
           std::string(kHistoryFileName) + ") or both.";
  }
  return ImportSaid(store.AddResults(imported));
}

std::string ImportSaid(const score::ImportCounts& counts) {
  std::string leftOut;
  const int linesLeftOut = counts.historyLinesLeftOut;
  if (linesLeftOut > 0) {
    leftOut = " " + Counted(linesLeftOut, "history line", "history lines") +
              (linesLeftOut == 1 ? " could not be read and was left out (line "
                                 : " could not be read and were left out (the first: line ") +
              std::to_string(counts.firstLeftOut) + ").";
  }
  const int pupilsAdded = counts.pupilsAdded;
  const int slotsFilled = counts.slotsFilled;
  const int linesAdded = counts.historyLinesAdded;
  const int updated = counts.resultsUpdated;
  // Lines left out are not in this sum, so they are still told after "Nothing new".
  if (pupilsAdded + slotsFilled + linesAdded + updated == 0) {
    return "Nothing new: every result in those files is here already." + leftOut;
  }
  // A new pupil's record comes with its results, so only what is more than nothing is named.
  std::vector<std::string> added;
  if (pupilsAdded > 0) {
    added.push_back(pupilsAdded == 1
                        ? "1 new pupil with their results"
                        : std::to_string(pupilsAdded) + " new pupils with their results");
  }
  if (slotsFilled > 0) {
    added.push_back(Counted(slotsFilled, "result", "results") +
                    (slotsFilled == 1 ? " of a pupil already here" : " of pupils already here"));
  }
  if (linesAdded > 0) added.push_back(Counted(linesAdded, "history line", "history lines"));
  std::string said;
  for (size_t i = 0; i < added.size(); ++i) {
    // Three parts read "Added A, B and C", two "Added A and B". Testing for the first part before
    // the last gives a lone part its "Added ".
    said += (i == 0 ? "Added " : i + 1 == added.size() ? " and " : ", ") + added[i];
  }
  if (updated > 0) {
    // With updates alone the sentence starts at the count, as in "2 results updated to later
    // sets"; otherwise a semicolon parts it from what was added.
    said += (said.empty() ? "" : "; ") + Counted(updated, "result", "results") +
            (updated == 1 ? " updated to a later set" : " updated to later sets");
  }
  return said + ". Esc, then F2 shows them." + leftOut;
}

}  // namespace tutor::hub
