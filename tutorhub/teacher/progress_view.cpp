// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/progress_view.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "lessonlib/answer_log.h"
#include "lessonlib/keys.h"
#include "lessonlib/score_history.h"
#include "runtime/control.h"
#include "runtime/printout/print_queue.h"
#include "runtime/printout/staged_file.h"
#include "tutorhub/name_field.h"
#include "tutorhub/teacher/progress_reports.h"
#include "tutorhub/teacher/write_fault.h"
#include "tutorhub/tutorhub_texts.h"

namespace tutor::hub {

namespace {

constexpr int kHeadRow = 2;
constexpr int kFirstPupilRow = 3;
constexpr int kLegendRow = 24;
constexpr int kKeysRow = 25;
constexpr int kLineColour = 1;

constexpr std::string_view kNamesHead = "Name    Class/last name Last set   Trend";
constexpr std::string_view kKeys = "C class F facts P print E export Esc";
constexpr std::string_view kFactKeys = "Up Down pupil P print E export Esc";
constexpr std::string_view kEmpty = "No results are recorded yet.";
constexpr std::string_view kUnread = "The results could not be read.";
constexpr std::string_view kTable = "table";
constexpr std::string_view kGrids = "grids";

// The class screen.
constexpr int kAskClassRow = 5;
constexpr int kClassNoteRow = 13;
constexpr NameField kClassField = {10, 11, kSecondNameLength};
constexpr std::string_view kAskClass = "Which class?";
constexpr std::string_view kClassHint1 = "Type its class code and press Enter,";
constexpr std::string_view kClassHint2 = "or press Enter alone for every pupil.";
constexpr std::string_view kClassLabel = "Class:";
constexpr std::string_view kClassKeys = "Esc goes back.";

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string WaitForKey(Runtime& runtime) {
  for (;;) {
    std::string key = runtime.Inkey();
    if (!key.empty()) return key;
  }
}

std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  }
  return shown;
}

}  // namespace

void ClassProgressView::Run() {
  const ImportOffered import(runtime_);
  const KeysOffered teacherKeys(runtime_, KeyPadLayout::kTeacherKeys);
  Load();
  for (;;) {
    if (AskClass() == ClassChoice::kEscaped) return;
    if (Browse() == BrowseEnd::kDone) return;
  }
}

void ClassProgressView::Load() {
  score::ClassRecords read = scores_.ReadClass();
  scoresRead_ = read.scoresRead;
  everyone_ = BuildClassProgress(read.records, read.history);
  notes_ = std::move(read.notes);
  answersText_ = std::move(read.answers);
}

void ClassProgressView::DrawClassScreen() {
  runtime_.Clear();
  runtime_.PrintAt(1, 2, kClassProgressTitle);
  runtime_.PrintAt(kAskClassRow, 3, kAskClass);
  runtime_.PrintAt(kAskClassRow + 2, 3, kClassHint1);
  runtime_.PrintAt(kAskClassRow + 3, 3, kClassHint2);
  runtime_.PrintAt(kClassField.row, kClassField.column - 1 - static_cast<int>(kClassLabel.size()),
                   kClassLabel);
  Say(kClassKeys);
}

// Pupils of several classes share one score file: the teacher picks one, or Enter alone for
// all. A code no pupil has is said at once, and the teacher types again.
ClassProgressView::ClassChoice ClassProgressView::AskClass() {
  DrawClassScreen();
  std::string code = classCode_;
  for (;;) {
    const FieldEnd end = ReadNameField(runtime_, kClassField, code);
    if (end == FieldEnd::kEscaped) return ClassChoice::kEscaped;
    if (end == FieldEnd::kTeacherView) continue;
    code = TrimBlanks(code);
    // Every pupil is the whole table itself, not a copy of it: a million pupils at most.
    std::vector<PupilProgress> chosen =
        code.empty() ? std::vector<PupilProgress>() : PupilsOfClass(everyone_, code);
    if (code.empty() || !chosen.empty()) {
      classCode_ = code;
      pupils_ = std::move(chosen);
      first_ = 0;
      return ClassChoice::kChosen;
    }
    runtime_.Beep();
    runtime_.PrintAt(kClassNoteRow, 1, std::string(kTextColumns - 1, ' '));
    runtime_.PrintAt(kClassNoteRow, 3, "No pupil has the class code " + Shown(code) + ".");
  }
}

ClassProgressView::BrowseEnd ClassProgressView::Browse() {
  DrawPage();
  for (;;) {
    const std::string key = runtime_.Inkey();
    SayPrintOutcome();
    if (key.empty()) continue;
    if (key == keys::kEsc) return BrowseEnd::kDone;
    if (!notes_.empty()) {
      notes_.erase(notes_.begin());
      Say(notes_.empty() ? kKeys : std::string_view(notes_.front()));
    }
    int first = first_;
    if (key == "c" || key == "C") return BrowseEnd::kOtherClass;
    if (key == "f" || key == "F") {
      BrowseFacts();
      DrawPage();
      continue;
    }
    if (key == key_codes::KeyWithoutCharacter(key_codes::kDown)) first += 1;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kUp)) first -= 1;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kPageDown)) first += kPupilsPerScreenPage;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kPageUp)) first -= kPupilsPerScreenPage;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kHome)) first = 0;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kEnd))
      first = static_cast<int>(Pupils().size());
    if (key == "p" || key == "P") PrintTable();
    if (key == "e" || key == "E") ExportTable();
    first = ClampFirstPupil(first, static_cast<int>(Pupils().size()));
    if (first != first_) {
      first_ = first;
      DrawPage();
    }
  }
}

std::string ClassProgressView::Whose() const {
  return classCode_.empty() ? "all pupils" : "class " + classCode_;
}

void ClassProgressView::DrawPage() {
  runtime_.Clear();
  const int pages = std::max(
      1, (static_cast<int>(Pupils().size()) + kPupilsPerScreenPage - 1) / kPupilsPerScreenPage);
  const int page = std::min(pages, first_ / kPupilsPerScreenPage + 1);
  const std::string title = classCode_.empty() ? "ALL PUPILS" : "CLASS " + Shown(classCode_);
  runtime_.Locate(1, 1);
  runtime_.Print(title, LineEnd::kStayOnLine);
  std::string pageText = "Page " + std::to_string(page) + " of " + std::to_string(pages);
  const std::string withCount = pageText + ", " + std::to_string(Pupils().size()) +
                                (Pupils().size() == 1 ? " pupil" : " pupils");
  if (title.size() + 1 + withCount.size() <= static_cast<size_t>(kTextColumns)) {
    pageText = withCount;
  }
  runtime_.Locate(1, kTextColumns + 1 - static_cast<int>(pageText.size()));
  runtime_.Print(pageText, LineEnd::kStayOnLine);
  runtime_.Locate(kHeadRow, 1);
  runtime_.Print(kNamesHead, LineEnd::kStayOnLine);
  if (Pupils().empty()) {
    runtime_.Locate(kFirstPupilRow + 2, 3);
    // Not "none yet" while the score file is there but unread: its note below says why.
    runtime_.Print(scoresRead_ ? kEmpty : kUnread, LineEnd::kStayOnLine);
  }
  const std::vector<std::string> rows = ScreenPageRows(Pupils(), first_);
  for (size_t i = 0; i < rows.size(); ++i) {
    runtime_.Locate(kFirstPupilRow + static_cast<int>(i), 1);
    runtime_.Print(rows[i], LineEnd::kStayOnLine);
  }
  runtime_.Locate(kLegendRow, 1);
  runtime_.Print(kStandingKey, LineEnd::kStayOnLine);
  // What the teacher must know about the folder stands in place of the keys, a key a note.
  Say(notes_.empty() ? kKeys : std::string_view(notes_.front()));
  // Lines go on last, since printing a cell blanks it whole; they stand on the top pixel row of
  // a text row, which no letter uses: under the heads, between pupils, above the key.
  for (size_t i = 0; i < rows.size(); i += kRowsPerPupil) {
    DrawRule(kFirstPupilRow + static_cast<int>(i));
  }
  DrawRule(kLegendRow);
}

void ClassProgressView::DrawRule(int row) {
  runtime_.Line(0, 8 * (row - 1), kScreenWidth - 1, 8 * (row - 1), kLineColour);
}

void ClassProgressView::Say(std::string_view text) {
  runtime_.Locate(kKeysRow, 1);
  runtime_.Print(Padded(std::string(text.substr(0, 39)), 39), LineEnd::kStayOnLine);
}

// A key pressed by mistake must not send the whole class to the printer again.
void ClassProgressView::PrintSheet(const PrintJob& job, std::string_view what) {
  Say("Print the " + std::string(what) + "? (Y/N)");
  for (;;) {
    const std::string key = WaitForKey(runtime_);
    if (key == "y" || key == "Y") break;
    if (key == "n" || key == "N" || key == keys::kEsc) {
      Say(factGrids_.empty() ? kKeys : kFactKeys);
      return;
    }
  }
  printingWhat_ = std::string(what);
  try {
    printing_ = runtime_.SubmitPrintJob(job);
  } catch (const ServiceFault& fault) {
    // A printout that cannot be saved (a full disk) is the teacher's to mend: the view stays.
    SayWriteFault(TableWrite::kPrint, fault.what());
    return;
  }
  Say("Sending the " + printingWhat_ + " to the printer...");
  SayPrintOutcome();
}

void ClassProgressView::PrintTable() {
  PrintJob job("class-progress");
  PrintClassProgress(job, Pupils(), Whose(), history::IsoDate(runtime_.Date()));
  PrintSheet(job, kTable);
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
      Say("The " + printingWhat_ + " went to the printer.");
      return;
    case PrintState::kSavedOnly:
      Say("Not printed: the " + printingWhat_ + " is saved.");
      return;
    case PrintState::kNothing:
    case PrintState::kSending:
      Say(factGrids_.empty() ? kKeys : kFactKeys);
      return;
  }
}

void ClassProgressView::ExportTable() {
  // The rows name each pupil's class; the name stays short enough to be said in full here.
  ExportFile("class-progress-" + history::IsoDate(runtime_.Date()), ClassProgressCsv(Pupils()),
             kTable);
}

void ClassProgressView::ExportFile(const std::string& stem, std::string_view text,
                                   std::string_view what) {
  const std::string thing(what);
  try {
    const std::filesystem::path folder = ExportFolder(runtime_.DataFolder());
    const std::filesystem::path saved = SaveNewFile(folder, stem, text);
    // In a browser these become downloads: the spreadsheet, and the score file, the history and
    // the answers, which is how a class's results move to another browser or to the desktop.
    if (runtime_.OfferFile(saved) == FileOffer::kDownloaded) {
      // The download holds it now: the stored folder keeps only the class's own files.
      std::error_code ignored;
      std::filesystem::remove(saved, ignored);
      std::vector<std::string> names = {saved.filename().string()};
      for (const std::filesystem::path& file : scores_.FilesToCarry()) {
        runtime_.OfferFile(file);
        names.push_back(file.filename().string());
      }
      std::string said = "Downloaded " + names[0];
      for (size_t i = 1; i < names.size(); ++i) {
        said += (i + 1 == names.size() ? " and " : ", ") + names[i];
      }
      Say("The " + thing + " is downloaded.");
      runtime_.ShowNotice(said);
      return;
    }
    Say("Saved " + saved.filename().string());
    runtime_.ShowNotice("The " + thing + " is saved as " + saved.filename().string() + " in " +
                        FolderAsShown(std::filesystem::absolute(folder)));
  } catch (const ServiceFault& fault) {
    // The view is the teacher's, not a lesson: say so and stay; no other file is touched.
    SayWriteFault(TableWrite::kExport, fault.what());
  }
}

// The pupil on the table's first row first; Up and Down, the page keys, Home and End go from
// pupil to pupil.
void ClassProgressView::BrowseFacts() {
  factGrids_ = FactGridsOf(Pupils(), answersText_);
  if (factGrids_.empty()) return;
  factPupil_ = static_cast<size_t>(std::clamp(first_, 0, static_cast<int>(Pupils().size()) - 1));
  DrawFactsPage();
  const int last = static_cast<int>(factGrids_.size()) - 1;
  for (;;) {
    const std::string key = runtime_.Inkey();
    SayPrintOutcome();
    if (key.empty()) continue;
    if (key == keys::kEsc) break;
    int pupil = static_cast<int>(factPupil_);
    if (key == key_codes::KeyWithoutCharacter(key_codes::kDown) ||
        key == key_codes::KeyWithoutCharacter(key_codes::kPageDown)) {
      pupil += 1;
    }
    if (key == key_codes::KeyWithoutCharacter(key_codes::kUp) ||
        key == key_codes::KeyWithoutCharacter(key_codes::kPageUp)) {
      pupil -= 1;
    }
    if (key == key_codes::KeyWithoutCharacter(key_codes::kHome)) pupil = 0;
    if (key == key_codes::KeyWithoutCharacter(key_codes::kEnd)) pupil = last;
    if (key == "p" || key == "P") {
      PrintJob job("class-facts");
      PrintFactGrids(job, factGrids_, Whose(), history::IsoDate(runtime_.Date()));
      PrintSheet(job, kGrids);
    }
    if (key == "e" || key == "E") {
      ExportFile("class-facts-" + history::IsoDate(runtime_.Date()), FactGridsCsv(factGrids_),
                 kGrids);
    }
    pupil = std::clamp(pupil, 0, last);
    if (static_cast<size_t>(pupil) != factPupil_) {
      factPupil_ = static_cast<size_t>(pupil);
      DrawFactsPage();
    }
  }
  first_ = ClampFirstPupil(static_cast<int>(factPupil_), static_cast<int>(Pupils().size()));
  factGrids_.clear();
}

void ClassProgressView::DrawFactsPage() {
  runtime_.Clear();
  const std::vector<std::string> rows = FactScreenRows(factGrids_, factPupil_, Whose());
  for (size_t i = 0; i < rows.size(); ++i) {
    runtime_.Locate(static_cast<int>(i) + 1, 1);
    runtime_.Print(rows[i], LineEnd::kStayOnLine);
  }
  runtime_.Locate(kLegendRow, 1);
  runtime_.Print(kFactKey, LineEnd::kStayOnLine);
  Say(kFactKeys);
  DrawRule(3);
  DrawRule(kLegendRow);
}

void ClassProgressView::SayWriteFault(TableWrite write, const std::string& fault) {
  std::cerr << fault << "\n";
  const WriteFaultWords words = DescribeWriteFault(write, fault, runtime_.DataFolder());
  Say(words.row);
  runtime_.ShowNotice(words.note);
}

std::filesystem::path ExportFolder(const std::filesystem::path& dataFolder) {
  const std::filesystem::path teachers = dataFolder / kTeachersFolder;
  struct stat status {};
  // Never through a link: a pupil's account may have put one there.
  if (::lstat(teachers.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
      ::access(teachers.c_str(), W_OK | X_OK) == 0) {
    return teachers;
  }
  return dataFolder;
}

// The one place the export touches the folder.
std::filesystem::path SaveNewFile(const std::filesystem::path& folder, const std::string& stem,
                                  std::string_view text) {
  const std::filesystem::path intended = folder / (stem + ".csv");
  StagedFile file(intended, "class progress");
  file.OwnerOnly();
  file.Write(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  file.Close();
  std::filesystem::path name = intended;
  for (int copy = 2; file.PlaceAs(name) == Placing::kNameTaken; ++copy) {
    name = folder / (stem + "-" + std::to_string(copy) + ".csv");
  }
  return name;
}

}  // namespace tutor::hub
