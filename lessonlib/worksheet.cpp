// SPDX-License-Identifier: GPL-3.0-or-later
// What the worksheet printers' screens share: their word-wrapped texts and their start screen.
#include "lessonlib/lesson.h"

namespace tutor {

namespace {

constexpr int kWorksheetWrapColumn = 4;
constexpr int kWorksheetWrapWidth = 36;
constexpr int kRowsBelowAbout = 3;

}  // namespace

int Lesson::ShowWorksheetText(std::string_view text, int row, WrappedLines lines) {
  TextToShow = text;
  MessageRow = row;
  WrapLeftColumn = kWorksheetWrapColumn;
  WrapWidth = kWorksheetWrapWidth;
  SingleSpacing = lines == WrappedLines::kOnEveryRow ? 1 : 0;
  ShowText();
  return SavedRow;
}

void Lesson::ShowWorksheetStart(std::string_view about, std::string_view printerNote,
                                int aboutRow) {
  DrawMainScreen();
  const int aboutEnd = ShowWorksheetText(about, aboutRow, WrappedLines::kOnEveryOtherRow);
  ShowWorksheetText(printerNote, aboutEnd + kRowsBelowAbout, WrappedLines::kOnEveryOtherRow);
  ContinuePause();
}

}  // namespace tutor
