// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The facts-worksheet printer: the start screen, the menu of the two sheets, the confirmation
// before each print job, and the print jobs themselves.

#include "factsheet/fact_sheets.h"
#include "lessonlib/lesson.h"

namespace tutor {

class Factsheet : public Lesson {
 public:
  Factsheet(Runtime& runtime, SharedBlock& block);

  // The title, what the program makes, and the continue pause; Space and Esc both go on.
  void ShowStartScreen();
  // The three options; leaves for the menu program on option 3, else sets MenuChoice 1 or 2.
  void ShowMenu();
  // The sheet's problem count and the way out; Space prints the sheet, Esc prints nothing.
  void ConfirmSheet();

  void BuildFactTable() { Sheets.BuildFactTable(); }
  void BuildProblemOrder() { Sheets.BuildProblemOrder(runtime_.random()); }
  // Each sends one print job: the worksheet page and its answer page.
  void PrintAdditionFacts();
  void PrintSubtractionFacts();

  int MenuChoice = 0;
  FactWorksheets Sheets;

 protected:
  // After the seeding, so the problem order is the run's own.
  void BuildProgramTables() override;
  void MainEntry() override;
};

}  // namespace tutor
