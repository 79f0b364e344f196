// SPDX-License-Identifier: GPL-3.0-or-later
// Messages on the screen: centred lines, word-wrapped texts, the three-colour frame, the restart
// hint and the praise row.
#include <string>
#include <string_view>

#include "lessonlib/keys.h"
#include "lessonlib/lesson.h"
#include "lessonlib/routine_variants.h"
#include "runtime/control.h"

namespace tutor {

namespace {

constexpr int kCentreColumn = 20;
constexpr char kHyphen = '-';
constexpr const char* kWordTooLong = "WORD TOO LONG";
constexpr const char* kRestartHint = "Press <ESC> to start again.";
constexpr int kRestartHintRow = 23;

// The last position from width down to 1 (counted from 1) whose character is the blank or a
// hyphen; 0 when none is.
size_t FindBreak(std::string_view text, size_t width, std::string_view blank) {
  for (size_t position = width; position >= 1; --position) {
    const std::string_view character = text.substr(position - 1, 1);
    if (character == blank || character[0] == kHyphen) return position;
  }
  return 0;
}

}  // namespace

void Lesson::ShowText() {
  const auto width = static_cast<size_t>(WrapWidth < 0 ? 0 : WrapWidth);
  if (TextToShow.size() <= width && WrapLeftColumn == 0) {
    MessageText = TextToShow;
    ShowCentred();
    return;
  }
  // Said whole, as written: the rows it is wrapped onto would be heard as sentences of their own.
  const std::string whole = TextToShow;
  const int firstRow = MessageRow;
  MessageColumn = WrapLeftColumn;
  for (;;) {
    runtime_.Locate(MessageRow, MessageColumn);
    if (TextToShow.size() < width) {
      runtime_.Print(TextToShow, LineEnd::kStayOnLine);
      runtime_.SayShown(whole, firstRow, MessageRow);
      SaveCursor();
      SingleSpacing = 0;
      return;
    }
    const size_t breakAt = FindBreak(TextToShow, width, SpaceText);
    if (breakAt == 0) {
      runtime_.Print("");
      runtime_.Print(keys::kBell + kWordTooLong);
      throw ProgramStop{kWordTooLong};
    }
    // The piece keeps its break character: a blank stays invisible, a hyphen stays shown.
    runtime_.Print(TextToShow.substr(0, breakAt));
    TextToShow.erase(0, breakAt);
    MessageRow += SingleSpacing == 1 ? 1 : 2;
  }
}

void Lesson::ShowCentred() {
  MessageColumn = kCentreColumn - static_cast<int>(MessageText.size() / 2);
  runtime_.Locate(MessageRow, MessageColumn);
  runtime_.Print(MessageText);
}

// The frame goes round the text ShowCentred printed last, which MessageText, MessageRow and
// MessageColumn still describe.
void Lesson::FrameMessage() {
  const int length = static_cast<int>(MessageText.size());
  const int y = 8 * MessageRow - 11;
  const int x = 8 * MessageColumn - 16;
  const int width = 8 * length + 12;
  for (int colour = 1; colour <= 3; ++colour) {
    runtime_.Line(x + colour, y - colour, x + width - colour, y + 11 + colour, colour,
                  LineShape::kBoxOutline);
  }
}

void Lesson::ShowRestartHint() {
  RequireRoutine(variant_, Routine::kShowRestartHint);
  MessageRow = kRestartHintRow;
  MessageText = kRestartHint;
  ShowCentred();
  FrameMessage();
  // Heard with the first problem; the later ones show it again without a word.
  if (restartHintSaid_) runtime_.CountRowsHeard(kRestartHintRow, kRestartHintRow);
  restartHintSaid_ = true;
}

void Lesson::ClearPraiseRow() {
  RequireRoutine(variant_, Routine::kClearPraiseRow);
  runtime_.Locate(PraiseRow, 1);
  runtime_.Print(BlankLine);
  runtime_.Locate(PraiseRow, 2);
}

}  // namespace tutor
