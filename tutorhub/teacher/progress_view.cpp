// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/progress_view.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "lessonlib/keys.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "runtime/control.h"
#include "runtime/folder_files.h"
#include "runtime/printout/print_queue.h"
#include "runtime/printout/staged_file.h"
#include "tutorhub/teacher/progress_reports.h"

namespace tutor::hub {

namespace {

constexpr int kHeadRow = 3;
constexpr int kFirstPupilRow = 4;
constexpr int kLegendRow = 24;
constexpr int kKeysRow = 25;
constexpr int kLineColour = 1;

constexpr std::string_view kTitle = "CLASS PROGRESS";
constexpr std::string_view kNamesHead = "Name    Class or last name      Trend";
// Over the middle of each result, as the page rows place them.
constexpr std::string_view kResultsHead = "    Facts    Drill    Steps    Sums";
constexpr std::string_view kLegend = "M mastered T tried - not yet ? damaged";
constexpr std::string_view kKeys = "Arrows PgUp PgDn  P print E export Esc";
constexpr std::string_view kEmpty = "No results are recorded yet.";
constexpr std::string_view kScoreFileName = "Scores.DAT";

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

std::vector<std::string> ReadScoreRecords(Runtime& runtime) {
  std::vector<std::string> records;
  if (CaseBlindSpellings(runtime.DataFolder(), kScoreFileName).empty()) return records;
  RecordFile file = runtime.OpenRecordFile(kScoreFileName, score::kRecordLength, FileLock::kShared,
                                           kScoreFileName);
  const int64_t whole = file.LengthBytes() / score::kRecordLength;
  for (int64_t number = 1; number <= whole; ++number) {
    std::optional<std::string> bytes = file.Read(number);
    if (!bytes) break;
    records.push_back(std::move(*bytes));
  }
  file.Close();
  return records;
}

std::vector<std::string> SpellingNotes(const std::filesystem::path& folder) {
  std::vector<std::string> notes;
  const std::vector<std::string> spellings = CaseBlindSpellings(folder, kScoreFileName);
  const std::string used = ChooseSpelling(spellings, kScoreFileName);
  for (const std::string& spelling : spellings) {
    if (spelling != used) notes.push_back(spelling + " is also here: not used");
  }
  return notes;
}

void ClassProgressView::Run() {
  Load();
  DrawPage();
  for (;;) {
    const std::string key = runtime_.Inkey();
    SayPrintOutcome();
    if (key.empty()) continue;
    if (key == keys::kEsc) return;
    if (!notes_.empty()) {
      notes_.erase(notes_.begin());
      Say(notes_.empty() ? kKeys : std::string_view(notes_.front()));
    }
    int first = first_;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kDown)) first += 1;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kUp)) first -= 1;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kPageDown)) first += kPupilsPerScreenPage;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kPageUp)) first -= kPupilsPerScreenPage;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kHome)) first = 0;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kEnd))
      first = static_cast<int>(pupils_.size());
    if (key == "p" || key == "P") PrintTable();
    if (key == "e" || key == "E") ExportTable();
    first = ClampFirstPupil(first, static_cast<int>(pupils_.size()));
    if (first != first_) {
      first_ = first;
      DrawPage();
    }
  }
}

void ClassProgressView::Load() {
  history::HistoryText history = history::ReadHistoryFile(runtime_.DataFolder());
  std::vector<std::string> records;
  std::string refused;
  try {
    records = ReadScoreRecords(runtime_);
  } catch (const ServiceFault& fault) {
    // The teacher's view stays: it says what it could not read, and the teacher can mend it.
    std::cerr << "class progress: " << fault.what() << "\n";
    refused = NotReadNote(
        runtime_.DataFolder(),
        ChooseSpelling(CaseBlindSpellings(runtime_.DataFolder(), kScoreFileName), kScoreFileName));
  }
  pupils_ = BuildClassProgress(records, history.text);
  notes_ = SpellingNotes(runtime_.DataFolder());
  if (!refused.empty()) notes_.insert(notes_.begin(), refused);
  notes_.insert(notes_.end(), history.notes.begin(), history.notes.end());
  first_ = 0;
}

void ClassProgressView::DrawPage() {
  runtime_.Clear();
  const int pages = std::max(
      1, (static_cast<int>(pupils_.size()) + kPupilsPerScreenPage - 1) / kPupilsPerScreenPage);
  const int page = std::min(pages, first_ / kPupilsPerScreenPage + 1);
  runtime_.Locate(1, 2);
  runtime_.Print(kTitle, LineEnd::kStayOnLine);
  const std::string pageText = "Page " + std::to_string(page) + " of " + std::to_string(pages) +
                               ", " + std::to_string(pupils_.size()) + " pupils";
  runtime_.Locate(1, std::max(17, 40 - static_cast<int>(pageText.size())));
  runtime_.Print(pageText, LineEnd::kStayOnLine);
  runtime_.Locate(kHeadRow - 1, 1);
  runtime_.Print(kNamesHead, LineEnd::kStayOnLine);
  runtime_.Locate(kHeadRow, 1);
  runtime_.Print(kResultsHead, LineEnd::kStayOnLine);
  if (pupils_.empty()) {
    runtime_.Locate(kFirstPupilRow + 2, 3);
    runtime_.Print(kEmpty, LineEnd::kStayOnLine);
  }
  const std::vector<std::string> rows = ScreenPageRows(pupils_, first_);
  for (size_t i = 0; i < rows.size(); ++i) {
    runtime_.Locate(kFirstPupilRow + static_cast<int>(i), 1);
    runtime_.Print(rows[i], LineEnd::kStayOnLine);
  }
  runtime_.Locate(kLegendRow, 1);
  runtime_.Print(kLegend, LineEnd::kStayOnLine);
  // What the teacher must know about the folder stands in place of the keys, a key a note.
  Say(notes_.empty() ? kKeys : std::string_view(notes_.front()));
  // Lines go on last, since printing a cell blanks it whole; they stand on the top pixel row of
  // a text row, which no letter uses: under the heads, between pupils, above the legend.
  DrawRule(kFirstPupilRow);
  for (size_t i = 1; i < rows.size(); i += 2) DrawRule(kFirstPupilRow + static_cast<int>(i) + 1);
  DrawRule(kLegendRow);
}

void ClassProgressView::DrawRule(int row) {
  runtime_.Line(0, 8 * (row - 1), kScreenWidth - 1, 8 * (row - 1), kLineColour);
}

void ClassProgressView::Say(std::string_view text) {
  runtime_.Locate(kKeysRow, 1);
  runtime_.Print(Padded(std::string(text.substr(0, 39)), 39), LineEnd::kStayOnLine);
}

void ClassProgressView::PrintTable() {
  PrintJob job("class-progress");
  PrintClassProgress(job, pupils_, history::IsoDate(runtime_.Date()));
  printing_ = runtime_.SubmitPrintJob(job);
  Say("Sending the table to the printer...");
  SayPrintOutcome();
}

void ClassProgressView::SayPrintOutcome() {
  if (!printing_) return;
  const PrintOutcome outcome = printing_->Outcome();
  if (outcome.state == PrintState::kSending) return;
  printing_.reset();
  // The notice over the screen tells where the sheet is when it was not printed.
  switch (outcome.state) {
    case PrintState::kPrinted:
    case PrintState::kHandedOver:
      Say("The table went to the printer.");
      return;
    case PrintState::kSavedOnly:
      Say("Not printed: the table is saved.");
      return;
    case PrintState::kNothing:
    case PrintState::kSending:
      Say(kKeys);
      return;
  }
}

void ClassProgressView::ExportTable() {
  const std::string name = "class-progress-" + history::IsoDate(runtime_.Date()) + ".csv";
  const std::filesystem::path path = runtime_.DataFolder() / name;
  const std::string text = ClassProgressCsv(pupils_);
  // The view is the teacher's, not a lesson: a fault is said and the view stays. The file is
  // written under a name nobody can guess and moved into place whole, never over anything.
  try {
    StagedFile file(path, "class progress");
    file.Write(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    file.Close();
    if (file.PlaceAs(path) == Placing::kNameTaken) {
      std::cerr << "class progress: cannot save " << path.string() << ": the name is taken\n";
      Say("Not saved: the name is taken.");
      return;
    }
  } catch (const ServiceFault& fault) {
    std::cerr << fault.what() << "\n";
    Say("Could not save the file.");
    return;
  }
  Say("Saved " + name);
  runtime_.ShowNotice("The table is saved as " + name + " in " +
                      FolderAsShown(std::filesystem::absolute(runtime_.DataFolder())));
  runtime_.OfferFile(path);  // in a browser: downloaded
}

}  // namespace tutor::hub
