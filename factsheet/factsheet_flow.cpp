// SPDX-License-Identifier: GPL-3.0-or-later
// factsheet's screens: start screen, menu and confirmation, round and round until the menu's
// third option hands back to the menu program.
#include <string>

#include "factsheet/factsheet_lesson.h"
#include "factsheet/factsheet_texts.h"
#include "lessonlib/keys.h"

namespace tutor {

namespace {

namespace texts = factsheet_texts;

// Takes the user from the start screen through the menu to a confirmed print job, then starts
// again. ShowMenu leaves the choice in MenuChoice, and ConfirmSheet reads it to pick the text and
// the sheet. The tables are built once beforehand, so repeated prints in one run share their
// problem order.
constexpr int kAboutRow = 11;
constexpr int kMenuClearRow = 11;
constexpr int kQuestionRow = 12, kQuestionColumn = 10;
constexpr int kFirstOptionRow = 14, kOptionColumn = 13;
constexpr int kChoiceRow = 18, kChoiceColumn = 10;
constexpr int kReturnOption = 3;
constexpr int kMenuRow = 21, kMenuColumn = 1;
constexpr int kAfterChoiceClearRow = 9;

constexpr int kConfirmRow = 12;
constexpr int kRestartNoteRow = 16;

}  // namespace

void Factsheet::BuildProgramTables() {
  BuildFactTable();
  BuildProblemOrder();
}

// The loop has no exit of its own; the way out is ReturnToMenu inside ShowMenu.
void Factsheet::MainEntry() {
  for (;;) {
    ShowStartScreen();
    ShowMenu();
    ClearFromRow(kAfterChoiceClearRow);
    ConfirmSheet();
  }
}

void Factsheet::ShowStartScreen() {
  ShowWorksheetStart(texts::kAbout, texts::kPrinterNote, kAboutRow);
}

void Factsheet::ShowMenu() {
  ClearFromRow(kMenuClearRow);
  runtime_.Locate(kQuestionRow, kQuestionColumn);
  runtime_.Print(texts::kWhichDoYouWant);
  // Options count from 1, so option 1 stands on row 14 and option 3 on row 16.
  for (int option = 1; option <= 3; ++option) {
    runtime_.Locate(kFirstOptionRow + option - 1, kOptionColumn);
    runtime_.Print(block_.OptionKeys[option] + std::string(texts::kOptionSeparator) +
                   OptionNames[option]);
  }
  runtime_.Locate(kChoiceRow, kChoiceColumn);
  runtime_.Print(texts::kChoicePrompt, LineEnd::kStayOnLine);
  // The limits must be set before ReadDigit, as this program's variant accepts only keys from low
  // to high and ignores others.
  LowKeyText = "1";
  HighKeyText = "3";
  ReadDigit();
  runtime_.Print(KeyText);
  MenuChoice = KeyValue;
  // Option 3 must leave here, because ConfirmSheet takes any choice other than 1 as subtraction.
  if (MenuChoice == kReturnOption) ReturnToMenu(kMenuRow, kMenuColumn);
}

void Factsheet::ConfirmSheet() {
  const bool addition = MenuChoice == 1;
  ClearFromRow(kConfirmRow);
  ShowWorksheetText(addition ? texts::kAdditionCount : texts::kSubtractionCount, kConfirmRow,
                    WrappedLines::kOnEveryRow);
  ShowWorksheetText(texts::kRestartNote, kRestartNoteRow, WrappedLines::kOnEveryRow);
  ContinuePause();
  // Nothing has been sent yet, so Esc simply leads back to the start screen.
  if (KeyText == keys::kEsc) return;
  if (addition) {
    PrintAdditionFacts();
  } else {
    PrintSubtractionFacts();
  }
}

// The worksheet and its answers go into one job, which is submitted only when both are in it.
void Factsheet::PrintAdditionFacts() {
  PrintJob job(texts::kAdditionJobName);
  Sheets.PrintAdditionFacts(job, runtime_.Date());
  runtime_.SubmitPrintJob(job);
}

void Factsheet::PrintSubtractionFacts() {
  PrintJob job(texts::kSubtractionJobName);
  Sheets.PrintSubtractionFacts(job, runtime_.Date());
  runtime_.SubmitPrintJob(job);
}

}  // namespace tutor
