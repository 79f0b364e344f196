// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/name_field.h"

#include <string>

#include "lessonlib/keys.h"

namespace tutor::hub {

namespace {

// Draws and edits a one-line text field on a grid of 8-pixel cells. FieldFrame and FieldCursor
// turn the field's text position, counted from 1, into pixels counted from 0, and DrawNameField
// paints from them. ReadNameField changes the caller's text key by key and redraws the whole field
// after each change.
constexpr int kCell = 8;
constexpr int kFrameMargin = 2;  // pixels between the characters and the frame
constexpr int kEndBarWidth = 2;  // the frame's right side, drawn thick as the field's end
// The cursor block covers a letter's height in its cell, leaving the cell's spacing column.
constexpr int kCursorTopRow = 1;
constexpr int kCursorWidth = 7;

// The size test comes first, so an empty key or one of several characters is never taken as a
// letter.
bool IsPrintable(const std::string& key) {
  return key.size() == 1 && key[0] >= ' ' && key[0] <= '~';
}

bool IsFull(const NameField& field, std::string_view text) {
  return static_cast<int>(text.size()) >= field.maxLength;
}

}  // namespace

// Column 3, row 5 and 10 characters put the text at pixels 16 to 95 across and 32 to 39 down. The
// frame is then 13, 29, 99, 42, with its end bar at 98 and 99.
FieldBox FieldFrame(const NameField& field) {
  const int textLeft = kCell * (field.column - 1);
  const int textTop = kCell * (field.row - 1);
  return {textLeft - kFrameMargin - 1, textTop - kFrameMargin - 1,
          textLeft + kCell * field.maxLength + kFrameMargin - 1 + kEndBarWidth,
          textTop + kCell + kFrameMargin};
}

FieldBox FieldCursor(const NameField& field, int length) {
  const int left = kCell * (field.column - 1 + length);
  const int top = kCell * (field.row - 1);
  return {left, top + kCursorTopRow, left + kCursorWidth - 1, top + kCell - 1};
}

void DrawNameField(Runtime& runtime, const NameField& field, std::string_view text,
                   CursorMark cursor, FieldEcho echo) {
  const FieldBox frame = FieldFrame(field);
  const int colour = IsFull(field, text) ? kFieldFullColour : kFieldFrameColour;
  runtime.Line(frame.left, frame.top, frame.right, frame.bottom, colour, LineShape::kBoxOutline);
  runtime.Line(frame.right - kEndBarWidth + 1, frame.top, frame.right, frame.bottom, colour,
               LineShape::kFilledBox);
  std::string shown = echo == FieldEcho::kMasked ? std::string(text.size(), '*') : std::string(text);
  // Padding to the full width wipes a letter just rubbed out and the old cursor block.
  shown.resize(static_cast<size_t>(field.maxLength), ' ');
  runtime.Locate(field.row, field.column);
  runtime.Print(shown, LineEnd::kStayOnLine);
  // The block is drawn after the text, whose blanks would otherwise cover it.
  if (cursor == CursorMark::kShown && !IsFull(field, text)) {
    const FieldBox block = FieldCursor(field, static_cast<int>(text.size()));
    runtime.Line(block.left, block.top, block.right, block.bottom, kFieldCursorColour,
                 LineShape::kFilledBox);
  }
}

FieldEnd ReadNameField(Runtime& runtime, const NameField& field, std::string& text,
                       const std::function<void()>& onChange, FieldEcho echo) {
  // Named so that it lives until the function returns; an unnamed object would be gone at once.
  const KeysOffered letters(runtime, KeyPadLayout::kLetters);
  DrawNameField(runtime, field, text, CursorMark::kShown, echo);
  for (;;) {
    const std::string key = runtime.WaitForKey();
    if (key == keys::kEnter) return FieldEnd::kEntered;
    if (key == keys::kEsc) return FieldEnd::kEscaped;
    if (key == key_codes::KeyWithoutCharacter(key_codes::FunctionKey(2))) {
      return FieldEnd::kTeacherView;
    }
    const bool rubsOut = key == keys::kBackspace && !text.empty();
    const bool adds =
        IsPrintable(key) && !IsFull(field, text) && !(key == keys::kSpace && text.empty());
    if (rubsOut) {
      text.pop_back();
    } else if (adds) {
      text += key;
    } else {
      runtime.Beep();
      // Skips the redraw and onChange, since the text is unchanged.
      continue;
    }
    DrawNameField(runtime, field, text, CursorMark::kShown, echo);
    // Calling an empty std::function would throw.
    if (onChange) onChange();
  }
}

std::string TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  // "  Ann " has first 2 and last 4, so 3 characters are kept.
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace tutor::hub
