// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/folder_score_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <system_error>

#include "lessonlib/answer_log.h"
#include "lessonlib/score_file.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_merge.h"
#include "lessonlib/score_record.h"
#include "runtime/control.h"
#include "runtime/files/class_folder_names.h"
#include "runtime/files/folder_check.h"
#include "runtime/files/folder_files.h"
#include "runtime/files/record_file.h"

namespace tutor::score {

namespace {

constexpr size_t kRecord = kRecordLength;

std::string ReadWholeHistory(const std::filesystem::path& folder) {
  const std::optional<UniqueFd> fd = OpenFolderFile(folder, kHistoryFileName, FileAccess::kRead);
  if (!fd) return "";
  return ReadTailOf(fd->Get(), std::string::npos, std::string(kHistoryFileName)).text;
}

// Written whole under a temporary name with the folder's modes, then put in the history's
// place, so a history is never half written.
void ReplaceHistory(const std::filesystem::path& folder, const std::string& text) {
  const std::string name(kHistoryFileName);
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

}  // namespace

KeepingCheck FolderScoreStore::CheckKeeping() {
  const std::filesystem::path& folder = folder_.Path();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return {};
  KeepingCheck check{FolderWriteProblems(folder), "", ""};
  if (!check.problems.empty()) check.advice = FolderRepairAdvice(folder);
  if (!check.problems.empty() && ResultsKeptDespite(folder)) {
    // A class history not made yet is such a new file: the sets are then in the score file only.
    const bool noHistory = !std::filesystem::exists(folder / history::kFileName, error);
    check.kept = std::string(noHistory ? "New files, such as printouts, exports and the class "
                                         "history, cannot be made in "
                                       : "New files, such as printouts and exports, cannot be "
                                         "made in ") +
                 folder.string() + ".";
  }
  return check;
}

LoadedRecord FolderScoreStore::LoadRecord(const Pupil& pupil) {
  return ScoreFile(folder_).Load(pupil);
}

int FolderScoreStore::SaveRecord(const Pupil& pupil, const LoadedRecord& loaded,
                                 std::string_view digits) {
  return ScoreFile(folder_).Save(pupil, loaded, digits);
}

RecordedSet FolderScoreStore::RecordSet(const SetResult& set) {
  return ScoreFile(folder_).Record(set);
}

void FolderScoreStore::RecordAnswer(const AnswerRecord& answer) {
  folder_.Refresh();  // a browser's folder is written back at the backend's next call
  answers::AppendAnswer(folder_.Path(), answer);
}

AnswersRead FolderScoreStore::ReadAnswers(const Pupil&) {
  folder_.Refresh();  // another tab or machine may have answered since
  csv::FolderText read = answers::ReadAnswerFile(folder_.Path());
  return {std::move(read.text), std::move(read.notes)};
}

std::vector<std::string> FolderScoreStore::ReadScoreRecords() {
  std::vector<std::string> records;
  if (CaseBlindSpellings(folder_.Path(), kScoreFileName).empty()) return records;
  RecordFile file = folder_.OpenScoreFile(kScoreFileName, FileLock::kShared);
  const int64_t whole = file.LengthBytes() / kRecordLength;
  records.reserve(static_cast<size_t>(whole));
  // The search reads the file in blocks; visiting every record with it is one read a block
  // instead of one a record. It stops before a torn tail.
  file.FindRecord([&](std::string_view record) {
    if (static_cast<int64_t>(records.size()) == whole) return true;
    records.emplace_back(record);
    return false;
  });
  file.Close();
  return records;
}

std::vector<std::string> FolderScoreStore::SpellingNotes() const {
  std::vector<std::string> notes;
  const std::vector<std::string> spellings = CaseBlindSpellings(folder_.Path(), kScoreFileName);
  const std::string used = ChooseSpelling(spellings, kScoreFileName);
  for (const std::string& spelling : spellings) {
    if (spelling != used) notes.push_back(spelling + " is also here: not used");
  }
  return notes;
}

ClassRecords FolderScoreStore::ReadClass() {
  const std::filesystem::path& folder = folder_.Path();
  folder_.Refresh();  // a browser's other tabs may have recorded since it loaded
  history::HistoryText history = history::ReadHistoryFile(folder);
  ClassRecords read;
  std::string refused;
  try {
    read.records = ReadScoreRecords();
  } catch (const ServiceFault& fault) {
    // The teacher's view stays: it says what it could not read, and the teacher can mend it.
    std::cerr << "class progress: " << fault.what() << "\n";
    refused = NotReadNote(
        folder, ChooseSpelling(CaseBlindSpellings(folder, kScoreFileName), kScoreFileName));
  }
  read.history = std::move(history.text);
  read.scoresRead = refused.empty();
  csv::FolderText answers = answers::ReadAnswerFile(folder);
  read.answers = std::move(answers.text);
  read.notes = SpellingNotes();
  if (!refused.empty()) read.notes.insert(read.notes.begin(), refused);
  read.notes.insert(read.notes.end(), history.notes.begin(), history.notes.end());
  read.notes.insert(read.notes.end(), answers.notes.begin(), answers.notes.end());
  return read;
}

ImportCounts FolderScoreStore::AddResults(const ImportedResults& imported) {
  const std::filesystem::path& folder = folder_.Path();
  // The lessons write the score file and then the history line under this lock.
  RecordFile file = folder_.OpenScoreFile(kScoreFileName, FileLock::kExclusive);
  ImportCounts counts;
  // The history dates the results held here, also when only score files came.
  std::string text;
  try {
    text = ReadWholeHistory(folder);
  } catch (const ServiceFault& fault) {
    if (!imported.histories.empty()) throw;
    // Undated, the results here stay as they are.
    std::cerr << "adding results: " << fault.what() << "\n";
  }
  ResultHistories dates;
  dates.here.Add(text);
  dates.all = dates.here;
  for (const std::string& history : imported.histories) {
    dates.all.Add(history);
    HistoryMerge merge = MergeHistories(text, history);
    counts.historyLinesAdded += merge.linesAdded;
    if (counts.historyLinesLeftOut == 0) counts.firstLeftOut = merge.firstLeftOut;
    counts.historyLinesLeftOut += merge.linesLeftOut;
    text = std::move(merge.text);
  }
  if (counts.historyLinesAdded > 0) ReplaceHistory(folder, text);
  const int64_t held = file.RecordsHeld();
  std::string here;
  for (int64_t n = 1; n <= held; ++n) here += file.Read(n).value_or("");
  const ScoreFileMerge merged = MergeScoreFiles(
      here, std::vector<std::string_view>(imported.scoreFiles.begin(), imported.scoreFiles.end()),
      dates);
  counts.pupilsAdded = merged.pupilsAdded;
  counts.slotsFilled = merged.slotsFilled;
  counts.resultsUpdated = merged.resultsUpdated;
  // Only the records that changed are written, each in its place.
  for (size_t at = 0; at < merged.bytes.size(); at += kRecord) {
    const std::string_view record = std::string_view(merged.bytes).substr(at, kRecord);
    if (std::string_view(here).substr(std::min(at, here.size()), kRecord) != record) {
      file.Write(static_cast<int64_t>(at / kRecord) + 1, record);
    }
  }
  file.Close();
  return counts;
}

std::vector<std::filesystem::path> FolderScoreStore::FilesToCarry() {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& file :
       {FindFileCaseBlind(folder_.Path(), kScoreFileName, kScoreFileName),
        folder_.Path() / kHistoryFileName}) {
    if (std::filesystem::is_regular_file(file)) files.push_back(file);
  }
  return files;
}

}  // namespace tutor::score
