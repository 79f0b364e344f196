// SPDX-License-Identifier: GPL-3.0-or-later
// tutorhub's name screens: the first name, then a class or last name that keeps two pupils of
// the same first name apart. Esc here only ever goes back a screen, never out of the program.
#include <optional>
#include <string>

#include "tutorhub/teacher/progress_view.h"
#include "tutorhub/teacher/teacher_gate.h"
#include "tutorhub/tutorhub_lesson.h"

namespace tutor::hub {

namespace {
constexpr int kTextColumn = 3;
constexpr int kLabelRightColumn = kFieldColumn - 2;  // labels end one cell before the frame
constexpr int kAskSecondNameColumn = 2;              // its sentence needs the width

int LabelColumn(std::string_view label) {
  return kLabelRightColumn - static_cast<int>(label.size()) + 1;
}
}  // namespace

void Tutorhub::AskPupilNames() {
  std::string first, second;
  for (;;) {
    ReadFirstName(first);
    // Esc in the second field goes back to the first name.
    if (ReadSecondName(first, second) == FieldEnd::kEntered) break;
  }
  // Without a code the first name is the record's second key too.
  HandOverPupil(block_, Pupil{second.empty() ? first : second, first});
}

void Tutorhub::DrawFirstNameScreen() {
  DrawScreen();
  runtime_.PrintAt(kAskRow, kTextColumn, kAskFirstName);
  runtime_.PrintAt(kFirstNameRow, LabelColumn(kFirstNameLabel), kFirstNameLabel);
  runtime_.PrintAt(kFirstNameHintRow, kTextColumn, kFirstNameHint);
  ShowHint(kEditingHint);
  ShowTeacherHint();
}

// Leaves first holding a name that is not empty. Esc does nothing here: this is the first
// screen, and leaving is the lesson menu's choice.
void Tutorhub::ReadFirstName(std::string& first) {
  DrawFirstNameScreen();
  bool noteShown = false;
  // The note about an empty name goes as soon as the pupil starts typing.
  const auto takeNoteAway = [&] {
    if (!noteShown) return;
    ReplaceLine(kFirstNameHintRow, kFirstNameHint);
    noteShown = false;
  };
  for (;;) {
    const FieldEnd end = ReadNameField(runtime_, kFirstNameField, first, takeNoteAway);
    if (end == FieldEnd::kEscaped) continue;
    if (end == FieldEnd::kTeacherView) {
      ShowClassProgress();
      DrawFirstNameScreen();
      noteShown = false;
      continue;
    }
    first = TrimBlanks(first);
    if (!first.empty()) return;
    runtime_.Beep();
    ReplaceLine(kFirstNameHintRow, kNameNeeded);
    noteShown = true;
  }
}

void Tutorhub::DrawSecondNameScreen(const std::string& first) {
  DrawScreen();
  runtime_.PrintAt(kAskRow, kTextColumn, kAskFirstName);
  runtime_.PrintAt(kFirstNameRow, LabelColumn(kFirstNameLabel), kFirstNameLabel);
  DrawNameField(runtime_, kFirstNameField, first, CursorMark::kHidden);
  runtime_.PrintAt(kAskSecondNameRow, kAskSecondNameColumn, kAskSecondName);
  runtime_.PrintAt(kAskSecondNameRow + 1, kAskSecondNameColumn,
                   std::string(kSecondNameReasonStart) + first + std::string(kSecondNameReasonEnd));
  runtime_.PrintAt(kSecondNameRow, LabelColumn(kSecondNameLabel), kSecondNameLabel);
  runtime_.PrintAt(kSecondNameHintRow, kTextColumn, kSecondNameHint);
  ShowHint(kEditingHint);
  ShowTeacherHint();
}

FieldEnd Tutorhub::ReadSecondName(const std::string& first, std::string& second) {
  DrawSecondNameScreen(first);
  FieldEnd end = ReadNameField(runtime_, kSecondNameField, second);
  while (end == FieldEnd::kTeacherView) {
    ShowClassProgress();
    DrawSecondNameScreen(first);
    end = ReadNameField(runtime_, kSecondNameField, second);
  }
  second = TrimBlanks(second);
  return end;
}

void Tutorhub::ShowTeacherHint() {
  runtime_.PrintAt(kTeacherHintRow, kTextColumn, kTeacherHint);
  // Dimmed, so a child's eye passes over it: whole letters in magenta, the darkest of the four
  // colours (about a third of white's lightness), so that a grown-up still reads it easily.
  const int top = 8 * (kTeacherHintRow - 1);
  for (int y = top; y < top + 8; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (runtime_.screen().Pixel(x, y) == 3) runtime_.screen().SetPixel(x, y, kDimColour);
    }
  }
}

void Tutorhub::ShowClassProgress() {
  std::optional<TeacherCodeSetting> code;
  if (const SystemSetting* line = runtime_.FindSystemSetting(kTeacherCodeSetting)) {
    code = TeacherCodeSetting{line->value, line->origin};
  }
  if (AskTeacherCode(runtime_, code) == Access::kRefused) return;
  ClassProgressView view(runtime_, scores());
  view.Run();
}

void Tutorhub::ForgetPupil() { HandOverPupil(block_, Pupil{}); }

}  // namespace tutor::hub
