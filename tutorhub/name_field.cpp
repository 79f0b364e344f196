#include "tutorhub/name_field.h"

#include <string>

#include "lessonlib/keys.h"

namespace tutor::hub {

namespace {

constexpr int kFrameColour = 1;
constexpr int kFrameMargin = 2;  // pixels between the characters and the frame
constexpr char kCursorMark = '_';

std::string WaitForKey(Runtime& runtime) {
  for (;;) {
    std::string key = runtime.Inkey();
    if (!key.empty()) return key;
  }
}

bool IsPrintable(const std::string& key) {
  return key.size() == 1 && key[0] >= ' ' && key[0] <= '~';
}

}  // namespace

void DrawNameField(Runtime& runtime, const NameField& field, std::string_view text,
                   CursorMark cursor) {
  const int left = 8 * (field.column - 1) - kFrameMargin - 1;
  const int top = 8 * (field.row - 1) - kFrameMargin - 1;
  // One cell more than the name, for the cursor mark.
  const int right = 8 * (field.column - 1 + field.maxLength + 1) + kFrameMargin;
  const int bottom = 8 * field.row + kFrameMargin;
  runtime.Line(left, top, right, bottom, kFrameColour, LineShape::kBoxOutline);
  std::string shown(text);
  if (cursor == CursorMark::kShown && static_cast<int>(shown.size()) < field.maxLength) {
    shown += kCursorMark;
  }
  shown.resize(static_cast<size_t>(field.maxLength + 1), ' ');
  runtime.Locate(field.row, field.column);
  runtime.Print(shown, LineEnd::kStayOnLine);
}

FieldEnd ReadNameField(Runtime& runtime, const NameField& field, std::string& text) {
  DrawNameField(runtime, field, text);
  for (;;) {
    const std::string key = WaitForKey(runtime);
    if (key == keys::kEnter) return FieldEnd::kEntered;
    if (key == keys::kEsc) return FieldEnd::kEscaped;
    if (key == keys::kBackspace) {
      if (text.empty()) {
        runtime.Beep();
      } else {
        text.pop_back();
      }
    } else if (IsPrintable(key) && static_cast<int>(text.size()) < field.maxLength &&
               !(key == keys::kSpace && text.empty())) {
      text += key;
    } else {
      runtime.Beep();
    }
    DrawNameField(runtime, field, text);
  }
}

std::string TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace tutor::hub
