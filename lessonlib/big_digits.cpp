// SPDX-License-Identifier: GPL-3.0-or-later
// The big digits of the tutors' problems and answers, and their plus sign.
#include "lessonlib/lesson.h"
#include "lessonlib/routine_variants.h"

namespace tutor {

namespace {

// The point of a digit cell every digit's strokes pass through.
constexpr int kStrokeX = 4, kStrokeY = 3;
constexpr int kBackground = 0;
constexpr int kPlusColour = 3;

}  // namespace

void Lesson::RecolourDigit(int x, int y, int colour) {
  RequireRoutine(variant_, Routine::kBigDigits);
  runtime_.Paint(x + kStrokeX, y + kStrokeY, colour, kBackground);
}

void Lesson::DrawBigDigit(int digit, int x, int y, int colour) {
  RequireRoutine(variant_, Routine::kBigDigits);
  runtime_.Put(block_.DigitGlyphs.at(static_cast<size_t>(digit)), x, y, PutAction::kReplace);
  RecolourDigit(x, y, colour);
}

void Lesson::DrawPlusSign(int x, int y) {
  RequireRoutine(variant_, Routine::kBigDigits);
  runtime_.Line(x + 2, y + 11, x + 13, y + 12, kPlusColour, LineShape::kFilledBox);
  runtime_.Line(x + 7, y + 7, x + 8, y + 16, kPlusColour, LineShape::kFilledBox);
}

}  // namespace tutor
