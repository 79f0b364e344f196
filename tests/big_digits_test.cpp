// SPDX-License-Identifier: GPL-3.0-or-later
// The big digits and the plus sign of the tutors.
#include <gtest/gtest.h>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "tests/lesson_probe.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;
using test_support::LessonProbe;

// An 11 x 14 test digit: a vertical stroke through the cell point (4,3) in the given colour and,
// when asked, a separate dot in colour 1 that the stroke does not touch.
Picture TestDigit(int colour, bool withLooseDot) {
  Picture picture = MakePicture(11, 14);
  for (int y = 1; y <= 12; ++y) SetPicturePixel(picture, 4, y, colour);
  SetPicturePixel(picture, 5, 3, colour);
  if (withLooseDot) SetPicturePixel(picture, 9, 12, 1);
  return picture;
}

TEST(BigDigits, EveryDigitIsShownInTheColourAsked) {
  for (const ProgramVariant* program : {&kColsumVariant, &kFactdrillVariant}) {
    HeadlessRig rig;
    LessonProbe lesson(rig, *program);
    for (int digit = 0; digit <= 9; ++digit) {
      const int x = 10 + 14 * digit;
      lesson.DrawBigDigit(digit, x, 50, 3);
      int ink = 0;
      for (int y = 50; y < 64; ++y) {
        for (int dx = 0; dx < 11; ++dx) {
          const int colour = rig.runtime.screen().Pixel(x + dx, y);
          EXPECT_TRUE(colour == 0 || colour == 3) << "digit " << digit;
          ink += colour == 3;
        }
      }
      EXPECT_GT(ink, 10) << "digit " << digit;
    }
  }
}

TEST(BigDigits, ANewDigitReplacesTheOldAndOnlyItsConnectedStrokesAreRecoloured) {
  HeadlessRig rig;
  rig.block.DigitGlyphs[1] = TestDigit(3, false);
  rig.block.DigitGlyphs[7] = TestDigit(2, true);
  LessonProbe lesson(rig, kColsumVariant);
  const Screen& screen = rig.runtime.screen();
  // Something of another digit outside the new picture's strokes.
  rig.runtime.Line(100, 40, 110, 53, 3, LineShape::kFilledBox);
  lesson.DrawBigDigit(7, 100, 40, 3);
  for (int y = 41; y <= 52; ++y) EXPECT_EQ(screen.Pixel(104, y), 3) << y;
  EXPECT_EQ(screen.Pixel(105, 43), 3);
  EXPECT_EQ(screen.Pixel(109, 52), 1) << "a stroke not connected to (4,3) keeps its colour";
  EXPECT_EQ(screen.Pixel(100, 40), 0) << "the old digit is replaced";
  EXPECT_EQ(screen.Pixel(110, 53), 0);
  EXPECT_EQ(screen.Pixel(111, 45), 0);

  lesson.RecolourDigit(100, 40, 2);
  EXPECT_EQ(screen.Pixel(104, 41), 2);
  EXPECT_EQ(screen.Pixel(109, 52), 1);
}

TEST(BigDigits, ThePlusSignIsTwoBoxes) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kFactdrillVariant);
  lesson.DrawPlusSign(60, 80);
  int ink = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool bar = x >= 62 && x <= 73 && y >= 91 && y <= 92;
      const bool upright = x >= 67 && x <= 68 && y >= 87 && y <= 96;
      ASSERT_EQ(rig.runtime.screen().Pixel(x, y), bar || upright ? 3 : 0) << x << "," << y;
      ink += bar || upright;
    }
  }
  EXPECT_EQ(ink, 40);
}

}  // namespace
}  // namespace tutor
