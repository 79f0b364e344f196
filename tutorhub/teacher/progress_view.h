// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's class progress screen: pages of pupils with the arrow and page keys, a
// printout and a spreadsheet file, Esc back to the caller. It reads the score file and the
// history once and never writes the score file.
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "tutorhub/teacher/class_progress.h"

namespace tutor::hub {

class ClassProgressView {
 public:
  explicit ClassProgressView(Runtime& runtime) : runtime_(runtime) {}

  // Returns when the teacher presses Esc.
  void Run();

 private:
  void Load();
  void DrawPage();
  void Say(std::string_view text);
  void DrawRule(int row);  // a line along the top pixel row of the text row
  void PrintTable();
  // Says what became of the table sent to the printer, once that is known.
  void SayPrintOutcome();
  void ExportTable();

  Runtime& runtime_;
  std::vector<PupilProgress> pupils_;
  std::vector<std::string> notes_;  // about the folder's files, shown before the keys
  std::shared_ptr<const PrintTicket> printing_;  // the table on its way to the printer
  int first_ = 0;
};

// Every record of the score file in the folder, in order, with a torn tail as it stands;
// nothing when there is no score file yet. The file is neither created nor changed.
std::vector<std::string> ReadScoreRecords(Runtime& runtime);

// A note for each other spelling of the score file in the folder, which the lessons do not use.
std::vector<std::string> SpellingNotes(const std::filesystem::path& folder);

}  // namespace tutor::hub
