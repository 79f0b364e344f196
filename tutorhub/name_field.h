// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A name typed into a framed field on the screen, with Backspace to rub out.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace tutor::hub {

struct NameField {
  int row;        // text row of the field, from 1
  int column;     // text column of its first character, from 1
  int maxLength;  // characters it holds
};

// kTeacherView: F2, the teacher's key to the class progress; the field keeps its text.
enum class FieldEnd { kEntered, kEscaped, kTeacherView };
enum class CursorMark { kShown, kHidden };
// A masked field shows a star for each character: a code typed where others can see.
enum class FieldEcho { kShown, kMasked };

// Where the field's pixels go: its frame, the solid bar that closes its right end, and the
// block that marks where the next letter goes.
struct FieldBox {
  int left, top, right, bottom;
};
FieldBox FieldFrame(const NameField& field);
FieldBox FieldCursor(const NameField& field, int length);

inline constexpr int kFieldFrameColour = 1;
inline constexpr int kFieldFullColour = 2;  // the frame once the field holds all it can
inline constexpr int kFieldCursorColour = 2;

// Draws the field's frame and its text, with the cursor block in the cell after the text while
// there is room for another letter. A full field has no cursor and its frame changes colour,
// so a child sees the box is full.
void DrawNameField(Runtime& runtime, const NameField& field, std::string_view text,
                   CursorMark cursor = CursorMark::kShown, FieldEcho echo = FieldEcho::kShown);

// Reads keys into text until Enter or Esc. Printable characters are added while there is room
// (a blank not as the first character); Backspace takes the last one away. A key that cannot be
// taken beeps. onChange, when given, is called each time the text changes.
FieldEnd ReadNameField(Runtime& runtime, const NameField& field, std::string& text,
                       const std::function<void()>& onChange = {},
                       FieldEcho echo = FieldEcho::kShown);

// The text without blanks at either end: the score file drops trailing blanks when it reads a
// name back, so a name must not keep any.
std::string TrimBlanks(std::string_view text);

}  // namespace tutor::hub
