// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's class progress screen: first the class to show (Enter alone: every pupil), then
// pages of its pupils with the arrow and page keys, a printout and a spreadsheet file, C for
// another class, Esc back to the caller. It reads the class's records and history from the score
// store once and never changes them.
#include <filesystem>
#include <string>
#include <vector>

#include "lessonlib/score_store.h"
#include "runtime/runtime.h"
#include "tutorhub/teacher/class_progress.h"
#include "tutorhub/teacher/fact_reports.h"
#include "tutorhub/teacher/write_fault.h"

namespace tutor::hub {

class ClassProgressView {
 public:
  ClassProgressView(Runtime& runtime, score::ScoreStore& scores)
      : runtime_(runtime), scores_(scores) {}

  // Returns when the teacher presses Esc.
  void Run();

 private:
  enum class ClassChoice { kChosen, kEscaped };
  enum class BrowseEnd { kDone, kOtherClass };

  void Load();
  ClassChoice AskClass();
  void DrawClassScreen();
  BrowseEnd Browse();
  void DrawPage();
  void Say(std::string_view text);
  void DrawRule(int row);  // a line along the top pixel row of the text row
  void PrintTable();
  // Asks first, then sends the job; "the table", "the grids": what it is, said to the teacher.
  void PrintSheet(const PrintJob& job, std::string_view what);
  // Says what became of the sheet sent to the printer, once that is known.
  void SayPrintOutcome();
  void ExportTable();
  // Saves the text as stem.csv (or -2 ...) in the data folder and says where it went.
  void ExportFile(const std::string& stem, std::string_view text, std::string_view what);

  // The facts each pupil of the class knows (F in the table), a pupil a screen; back on Esc.
  void BrowseFacts();
  void DrawFactsPage();
  // Says why the table could not be written, and stays.
  void SayWriteFault(TableWrite write, const std::string& fault);
  // "class 4B" or "all pupils".
  std::string Whose() const;

  Runtime& runtime_;
  score::ScoreStore& scores_;
  std::vector<PupilProgress> everyone_;
  std::vector<PupilProgress> pupils_;  // the chosen class; none when it is every pupil
  // The pupils shown: the chosen class, or everyone.
  const std::vector<PupilProgress>& Pupils() const {
    return classCode_.empty() ? everyone_ : pupils_;
  }
  std::string classCode_;              // "" for every pupil
  std::vector<std::string> notes_;  // about the folder's files, shown before the keys
  bool scoresRead_ = true;          // false when the score file stands there but was not read
  std::shared_ptr<const PrintTicket> printing_;  // the sheet on its way to the printer
  std::string printingWhat_;                     // "the table", "the grids"
  int first_ = 0;
  std::string answersText_;                        // answers.csv as Load read it
  std::vector<PupilFactGrid> factGrids_;  // of the chosen class, while the facts are shown
  size_t factPupil_ = 0;
};

// Where the class table is exported: the class folder's folder "teacher", which only the
// teachers' group may enter (tutorhub --make-class-folder --teachers), when it is there and
// this account may write in it; else the data folder itself.
inline constexpr std::string_view kTeachersFolder = "teacher";
std::filesystem::path ExportFolder(const std::filesystem::path& dataFolder);

// Writes text as folder/stem.csv, or stem-2.csv, stem-3.csv ... when that name is taken: an
// earlier file is never replaced, and a file is seen only once it is whole. Only the account
// that writes it may read it (0600): the table names every pupil of the class, and the class
// folder is open to every pupil's account. Returns the name used; throws ServiceFault when it
// cannot be written.
std::filesystem::path SaveNewFile(const std::filesystem::path& folder, const std::string& stem,
                                  std::string_view text);

}  // namespace tutor::hub
