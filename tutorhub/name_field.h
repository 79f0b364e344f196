#pragma once
// A name typed into a framed field on the screen, with Backspace to rub out.
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace tutor::hub {

struct NameField {
  int row;        // text row of the field, from 1
  int column;     // text column of its first character, from 1
  int maxLength;  // characters it holds
};

enum class FieldEnd { kEntered, kEscaped };
enum class CursorMark { kShown, kHidden };

// Draws the field's frame and its text, with the cursor mark after it while it is typed into.
void DrawNameField(Runtime& runtime, const NameField& field, std::string_view text,
                   CursorMark cursor = CursorMark::kShown);

// Reads keys into text until Enter or Esc. Printable characters are added while there is room
// (a blank not as the first character); Backspace takes the last one away. A key that cannot be
// taken beeps.
FieldEnd ReadNameField(Runtime& runtime, const NameField& field, std::string& text);

// The text without blanks at either end: the score file drops trailing blanks when it reads a
// name back, so a name must not keep any.
std::string TrimBlanks(std::string_view text);

}  // namespace tutor::hub
