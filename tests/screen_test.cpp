// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's drawing: lines and boxes, paint, pictures on the screen, text and its text layer.
#include "runtime/screen/screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/screen/font.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using Points = std::set<std::pair<int, int>>;

// Gives each test a fresh screen and reads it back whole. Comparing the full set of pixels in a
// colour, rather than a few points, makes a stray pixel anywhere on the screen fail the test.
class ScreenTest : public ::testing::Test {
 protected:
  Points PixelsOf(int colour) const {
    Points points;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (screen.Pixel(x, y) == colour) points.insert({x, y});
      }
    }
    return points;
  }
  int CountOf(int colour) const { return static_cast<int>(PixelsOf(colour).size()); }

  // A busy screen in all four colours, so that copies and exclusive-or show every bit.
  void Scribble() {
    // The step from one pixel to the next is 7 + y, modulo 4, so the pattern changes from row to
    // row: row 0 begins 0 3 2 1, row 1 is 3 throughout and row 2 begins 2 3 0 1.
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) screen.SetPixel(x, y, (x * 7 + y * 3 + x * y) % 4);
    }
  }

  Screen screen;
};

// ---- lines and boxes ----

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  LineShape shape;
  Points expected;
};
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineShapes : public ScreenTest, public ::testing::WithParamInterface<LineCase> {};

// The second screen gets the same shape with its two end points exchanged, and the whole
// framebuffers must match. Rounding that depends on the direction of travel would show as a
// difference.
TEST_P(LineShapes, DrawsExactlyThesePixelsInEitherCornerOrder) {
  const LineCase& c = GetParam();
  screen.DrawLine(c.x1, c.y1, c.x2, c.y2, 2, c.shape);
  EXPECT_EQ(PixelsOf(2), c.expected);
  Screen reversed;
  reversed.DrawLine(c.x2, c.y2, c.x1, c.y1, 2, c.shape);
  EXPECT_EQ(reversed.Pixels(), screen.Pixels());
}

// Lines go to the nearest pixel: Shallow climbs 2 over 5 steps, so its exact rows 0, 0.4, 0.8,
// 1.2, 1.6 and 2 become 0 0 1 1 2 2. Clipping drops pixels and moves none: the outline from
// (-5,-5) to (2,1) keeps only parts of its right and bottom sides, with no edge drawn along the
// screen's border. FilledBox is given from right to left.
INSTANTIATE_TEST_SUITE_P(
    Screen, LineShapes,
    ::testing::Values(
        LineCase{"Point", 5, 5, 5, 5, LineShape::kLine, {{5, 5}}},
        LineCase{"Shallow",
                 0,
                 0,
                 5,
                 2,
                 LineShape::kLine,
                 {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        LineCase{"Steep",
                 0,
                 0,
                 2,
                 5,
                 LineShape::kLine,
                 {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        LineCase{"Falling",
                 0,
                 5,
                 5,
                 3,
                 LineShape::kLine,
                 {{0, 5}, {1, 5}, {2, 4}, {3, 4}, {4, 3}, {5, 3}}},
        LineCase{"ClippedAtTopLeft", -3, -3, 2, 2, LineShape::kLine, {{0, 0}, {1, 1}, {2, 2}}},
        LineCase{
            "ClippedAtBottomRight", 318, 198, 325, 205, LineShape::kLine, {{318, 198}, {319, 199}}},
        LineCase{"OffScreen", -10, 5, -1, 50, LineShape::kLine, {}},
        LineCase{"Outline",
                 10,
                 10,
                 13,
                 12,
                 LineShape::kBoxOutline,
                 {{10, 10},
                  {11, 10},
                  {12, 10},
                  {13, 10},
                  {10, 11},
                  {13, 11},
                  {10, 12},
                  {11, 12},
                  {12, 12},
                  {13, 12}}},
        LineCase{"OutlineClippedKeepsOnlyVisibleSides",
                 -5,
                 -5,
                 2,
                 1,
                 LineShape::kBoxOutline,
                 {{0, 1}, {1, 1}, {2, 1}, {2, 0}}},
        LineCase{"FilledBox",
                 3,
                 4,
                 1,
                 5,
                 LineShape::kFilledBox,
                 {{1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5}, {3, 5}}},
        LineCase{"FilledBoxClipped",
                 318,
                 -2,
                 330,
                 1,
                 LineShape::kFilledBox,
                 {{318, 0}, {319, 0}, {318, 1}, {319, 1}}}),
    test_support::CaseName());

TEST_F(ScreenTest, HugeCoordinatesAreClippedWithoutOverflowOrEndlessWork) {
  // The distance between these ends is 2^32 - 1, more than a 32-bit int holds, and a walk over
  // every step would take billions of turns. The line crosses the screen from (0,0) to (199,199),
  // 200 pixels.
  screen.DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, LineShape::kLine);
  Points diagonal;
  for (int i = 0; i < kScreenHeight; ++i) diagonal.insert({i, i});
  EXPECT_EQ(PixelsOf(1), diagonal);

  screen.Clear();
  screen.DrawLine(INT_MIN, 7, INT_MAX, 7, 1, LineShape::kLine);
  EXPECT_EQ(CountOf(1), kScreenWidth);

  screen.Clear();
  // Neither shape may leave a mark: the line runs wholly to the right of the screen, and the box
  // has all four sides outside it although the screen lies in its interior.
  screen.DrawLine(INT_MAX, INT_MIN, INT_MAX - 5, INT_MAX, 1, LineShape::kLine);
  screen.DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, LineShape::kBoxOutline);
  EXPECT_EQ(CountOf(1), 0);

  screen.DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 3, LineShape::kFilledBox);
  EXPECT_EQ(CountOf(3), kScreenWidth * kScreenHeight);
}

TEST_F(ScreenTest, ColourNumbersAboveThreeKeepTheirLowTwoBits) {
  screen.DrawLine(0, 0, 0, 0, 6, LineShape::kLine);
  screen.SetPixel(1, 0, 7);
  screen.SetPixel(-1, 0, 3);  // ignored off the screen
  EXPECT_EQ(screen.Pixel(0, 0), 2);
  EXPECT_EQ(screen.Pixel(1, 0), 3);
  EXPECT_EQ(screen.Pixel(-1, 0), 0);
  EXPECT_EQ(CountOf(0), kScreenWidth * kScreenHeight - 2);
}

// ---- paint ----

class PaintTest : public ScreenTest {
 protected:
  // A colour-1 box (10,10)-(20,20): its inside is the 9 x 9 square (11,11)-(19,19).
  void SetUp() override { screen.DrawLine(10, 10, 20, 20, kBorder, LineShape::kBoxOutline); }
  static bool Inside(int x, int y) { return x >= 11 && x <= 19 && y >= 11 && y <= 19; }
  static constexpr int kBorder = 1;
};

TEST_F(PaintTest, FillsTheInsideUpToTheBorderAndNothingElse) {
  screen.Paint(15, 15, 2, kBorder);
  Points inside;
  for (int y = 11; y <= 19; ++y) {
    for (int x = 11; x <= 19; ++x) inside.insert({x, y});
  }
  EXPECT_EQ(PixelsOf(2), inside);
  EXPECT_EQ(CountOf(kBorder), 40);
}

TEST_F(PaintTest, IsFourConnected) {
  // Border pixels right of and below the corner pixel close it in; its diagonal neighbour
  // (1,1) is not reached.
  Screen corner;
  corner.SetPixel(1, 0, kBorder);
  corner.SetPixel(0, 1, kBorder);
  // If paint could step diagonally, it would slip past the two border pixels to (1,1) and from
  // there over the rest of the screen.
  corner.Paint(0, 0, 3, kBorder);
  EXPECT_EQ(corner.Pixel(0, 0), 3);
  EXPECT_EQ(corner.Pixel(1, 1), 0);
}

TEST_F(PaintTest, PixelsAlreadyInThePaintColourDoNotSplitTheRegion) {
  // This line cuts the 9 x 9 inside in two from top to bottom. Painting starts left of it and
  // column 18 lies right of it, so the fill has to pass through pixels of its own colour and stop
  // only at the border colour.
  screen.DrawLine(15, 11, 15, 19, 2, LineShape::kLine);
  screen.Paint(12, 12, 2, kBorder);
  for (int y = 11; y <= 19; ++y) EXPECT_EQ(screen.Pixel(18, y), 2) << y;
}

TEST_F(PaintTest, EndsForTheHardInputs) {
  const Framebuffer before = screen.Pixels();
  screen.Paint(10, 15, 2, kBorder);  // on the border
  screen.Paint(-1, 15, 2, kBorder);  // off the screen
  screen.Paint(15, INT_MAX, 2, kBorder);
  screen.PaintTile(15, 15, {}, kBorder);  // no tile at all
  EXPECT_EQ(screen.Pixels(), before);

  screen.Paint(15, 15, kBorder, kBorder);  // painting in the border colour itself
  EXPECT_EQ(CountOf(kBorder), 40 + 81);

  screen.Clear();
  screen.Paint(160, 100, 3, kBorder);  // the whole screen
  EXPECT_EQ(CountOf(3), kScreenWidth * kScreenHeight);
}

// Tile rows: 0x1B is the pixels 0 1 2 3, 0xE4 the pixels 3 2 1 0.
const std::vector<uint8_t> kTwoRowTile = {0x1B, 0xE4};
int TilePixel(int x, int y) { return y % 2 == 0 ? x % 4 : 3 - x % 4; }

TEST_F(PaintTest, TileHoldingTheBorderAndTheRegionColoursStillCoversTheWholeRegion) {
  // The tile holds colour 1, the border, and colour 0, the region before painting. A fill that
  // judged by the pixels it had just written would stop at the 1s or return to the 0s without end.
  screen.PaintTile(13, 17, kTwoRowTile, kBorder);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool onBorder = (x == 10 || x == 20) && y >= 10 && y <= 20;
      const bool onBorderRow = (y == 10 || y == 20) && x >= 10 && x <= 20;
      const int expected = Inside(x, y) ? TilePixel(x, y) : (onBorder || onBorderRow ? kBorder : 0);
      ASSERT_EQ(screen.Pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(PaintTest, FullScreenTileIsAnchoredToTheScreen) {
  screen.Clear();
  // The start at (317,3) gets 3 - 317 % 4 = 2. A tile laid from the start point would put its
  // first pixel, 0, there instead. Border colour 3 is in the tile but nowhere on the cleared
  // screen, so nothing holds the fill back.
  screen.PaintTile(317, 3, kTwoRowTile, 3);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x)
      ASSERT_EQ(screen.Pixel(x, y), TilePixel(x, y)) << x << "," << y;
  }
}

TEST_F(PaintTest, OneByteTileRepeatsOnEveryRow) {
  // The start (15,15) has an odd x and takes colour 0, which it already has, and the fill must
  // still spread from it.
  screen.PaintTile(15, 15, {0x88}, kBorder);  // pixels 2 0 2 0
  for (int y = 11; y <= 19; ++y) {
    for (int x = 11; x <= 19; ++x)
      ASSERT_EQ(screen.Pixel(x, y), x % 2 == 0 ? 2 : 0) << x << "," << y;
  }
}

// ---- pictures on the screen ----

TEST_F(ScreenTest, CaptureAndReplaceRestoreTheRectangle) {
  Scribble();
  const Framebuffer original = screen.Pixels();
  const Picture picture = screen.Capture(57, 40, 10, 3);  // corners in any order, both included
  ASSERT_EQ(PictureWidth(picture), 48);
  ASSERT_EQ(PictureHeight(picture), 38);
  ASSERT_TRUE(PictureIsWellFormed(picture));
  screen.DrawLine(0, 0, 319, 199, 0, LineShape::kFilledBox);
  screen.Put(picture, 10, 3, PutAction::kReplace);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inRect = x >= 10 && x <= 57 && y >= 3 && y <= 40;
      ASSERT_EQ(screen.Pixel(x, y),
                inRect ? original[static_cast<size_t>(y * kScreenWidth + x)] : 0);
    }
  }
}

TEST_F(ScreenTest, ExclusiveOrTwiceRestoresTheScreenEvenWhenClipped) {
  Scribble();
  const Framebuffer original = screen.Pixels();
  const Picture picture = screen.Capture(100, 50, 163, 113);
  // The picture is 64 x 64. At (-63,199) only its top right pixel lands on the screen, at (0,199);
  // that pixel has colour 1, so even this single change shows after the first Put and is undone by
  // the second.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{3, 7}, {-20, -30}, {290, 170}, {-63, 199}}) {
    screen.Put(picture, x, y, PutAction::kExclusiveOr);
    EXPECT_NE(screen.Pixels(), original);
    screen.Put(picture, x, y, PutAction::kExclusiveOr);
    EXPECT_EQ(screen.Pixels(), original) << x << "," << y;
  }
}

TEST_F(ScreenTest, ExclusiveOrCombinesAndReplaceOverwrites) {
  Picture picture = MakePicture(2, 1);
  SetPicturePixel(picture, 0, 0, 3);
  SetPicturePixel(picture, 1, 0, 0);
  screen.SetPixel(0, 0, 1);
  screen.SetPixel(1, 0, 2);
  // Exclusive-or works on the colour numbers: 1 with 3 gives 2, and 2 with 0 stays 2. Replace
  // writes colour 0 as well, so a picture has no see-through pixels.
  screen.Put(picture, 0, 0, PutAction::kExclusiveOr);
  EXPECT_EQ(screen.Pixel(0, 0), 2);
  EXPECT_EQ(screen.Pixel(1, 0), 2);
  screen.Put(picture, 0, 0, PutAction::kReplace);
  EXPECT_EQ(screen.Pixel(0, 0), 3);
  EXPECT_EQ(screen.Pixel(1, 0), 0);
}

TEST_F(ScreenTest, PutIsClippedAtEveryEdge) {
  Picture square = MakePicture(10, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) SetPicturePixel(square, x, y, 3);
  }
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-5, -5}, {315, -5}, {-5, 195}, {315, 195}}) {
    screen.Clear();
    screen.Put(square, x, y, PutAction::kReplace);
    EXPECT_EQ(CountOf(3), 25) << x << "," << y;
  }
  screen.Clear();
  // At INT_MAX the far edge, 9 pixels on, does not fit an int, so clipping must not form that sum
  // in one. The screen is not cleared between the four, so one count covers them all.
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{INT_MAX, 0}, {INT_MIN, 0}, {0, INT_MAX}, {0, INT_MIN}}) {
    screen.Put(square, x, y, PutAction::kReplace);
  }
  EXPECT_EQ(CountOf(3), 0);
}

TEST_F(ScreenTest, CaptureOffTheScreenReadsBackgroundAndStaysWithinTheScreenSize) {
  screen.DrawLine(0, 0, 319, 199, 3, LineShape::kFilledBox);
  // This picture is 4 x 2 with its corner at screen (-2,-1), so its pixel (2,1) is screen (0,0),
  // while (1,1) is one column off the left edge and reads 0.
  const Picture corner = screen.Capture(-2, -1, 1, 0);
  EXPECT_EQ(PicturePixel(corner, 0, 0), 0);
  EXPECT_EQ(PicturePixel(corner, 2, 1), 3);
  EXPECT_EQ(PicturePixel(corner, 1, 1), 0);

  const Picture huge = screen.Capture(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_TRUE(PictureIsWellFormed(huge));
  EXPECT_EQ(PictureWidth(huge), kScreenWidth);
  EXPECT_EQ(PictureHeight(huge), kScreenHeight);
}

TEST_F(ScreenTest, MalformedPicturesDrawOnlyTheRowsTheyHold) {
  // 12 pixels wide (3 bytes a row) and said to be 16 rows high, but holding 8 bytes: two whole
  // rows and part of a third, which is not drawn.
  const Picture shortOne = {24, 16, -1, -1, -1, -1};
  screen.Put(shortOne, 0, 0, PutAction::kReplace);
  EXPECT_EQ(CountOf(3), 24);
  EXPECT_EQ(screen.Pixel(0, 2), 0);

  // In turn: empty, no height, negative width, negative height, far too little data for its size,
  // both sizes negative, and zero width. None may draw a pixel under either action.
  const std::vector<Picture> broken = {
      {},           {16}, {-16, 4, -1, -1}, {16, -4, -1, -1}, {32767, 32767, -1}, {-32768, -32768},
      {0, 100, -1},
  };
  for (const Picture& picture : broken) {
    screen.Clear();
    screen.Put(picture, 0, 0, PutAction::kExclusiveOr);
    screen.Put(picture, -3, -3, PutAction::kReplace);
    EXPECT_EQ(CountOf(0), kScreenWidth * kScreenHeight) << picture.size();
  }
}

// ---- text ----

TEST_F(ScreenTest, PrintsAtTheCursorAndMovesIt) {
  screen.Locate(3, 5);
  screen.Write("HELLO", LineEnd::kStayOnLine);
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.CursorColumn(), 10);
  EXPECT_EQ(screen.TextLine(3), "    HELLO" + std::string(31, ' '));
  screen.Write("!", LineEnd::kEndLine);
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CellText(3, 10), '!');
}

TEST_F(ScreenTest, BellTakesNoCell) {
  screen.Write("A\aB", LineEnd::kStayOnLine);
  EXPECT_EQ(screen.TextLine(1).substr(0, 3), "AB ");
  EXPECT_EQ(screen.CursorColumn(), 3);
}

TEST_F(ScreenTest, LocateKeepsTheCursorOnTheGrid) {
  screen.Locate(0, 99);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 40);
  screen.Locate(INT_MAX, INT_MIN);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST_F(ScreenTest, WrapsAfterColumnForty) {
  screen.Locate(1, 38);
  screen.Write("ABCDE", LineEnd::kStayOnLine);
  EXPECT_EQ(screen.TextLine(1).substr(37), "ABC");
  EXPECT_EQ(screen.TextLine(2).substr(0, 3), "DE ");
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 3);
}

TEST_F(ScreenTest, FullLineWaitsAtColumnFortyAndEndingItMovesDownOnce) {
  const std::string full(40, 'X');
  // After 40 characters the cursor stays on column 40 and the move down waits for what follows.
  // Moving at once would let the empty Write end a second line and leave a blank row. When more
  // text follows instead, Y goes to row 3, column 1.
  screen.Write(full, LineEnd::kStayOnLine);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 40);
  screen.Write("", LineEnd::kEndLine);
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 1);

  screen.Write(full, LineEnd::kStayOnLine);
  screen.Write("Y", LineEnd::kStayOnLine);
  EXPECT_EQ(screen.CellText(3, 1), 'Y');
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.CursorColumn(), 2);
}

TEST_F(ScreenTest, EndingALineOnRowTwentyFiveScrollsTheWholeScreen) {
  for (int row = 1; row <= kTextRows; ++row) {
    screen.Locate(row, 1);
    screen.Write(std::string(1, static_cast<char>('A' + row - 1)), LineEnd::kStayOnLine);
  }
  screen.SetPixel(300, 16, 2);  // a pixel in text row 3
  screen.Locate(25, 39);
  // EN fills columns 39 and 40 of row 25; D needs a new row, the first scroll, and ending the line
  // is the second. What stood before moves up two rows: C from 3 to 1, Y from 25 to 23, the pixel
  // from y 16 to 0. D moves only one, to row 24.
  screen.Write("END", LineEnd::kEndLine);  // wraps onto a new row 25, then scrolls once more

  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CellText(1, 1), 'C');
  EXPECT_EQ(screen.CellText(22, 1), 'X');
  EXPECT_EQ(screen.TextLine(23), "Y" + std::string(37, ' ') + "EN");
  EXPECT_EQ(screen.TextLine(24), "D" + std::string(39, ' '));
  EXPECT_EQ(screen.TextLine(25), std::string(40, ' '));
  EXPECT_EQ(screen.Pixel(300, 0), 2);  // moved up two text rows with the text
  EXPECT_EQ(screen.Pixel(300, 16), 0);
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(screen.Pixel(x, 199), 0);
}

TEST_F(ScreenTest, PrintedCellsShowInkThreeOnBackground) {
  screen.DrawLine(0, 0, 319, 199, 2, LineShape::kFilledBox);
  screen.Locate(2, 2);
  screen.Write("A ", LineEnd::kStayOnLine);
  const Glyph& glyph = FontGlyph('A');
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool ink = (glyph[static_cast<size_t>(y)] & (0x80 >> x)) != 0;
      EXPECT_EQ(screen.Pixel(8 + x, 8 + y), ink ? 3 : 0);
      EXPECT_EQ(screen.Pixel(16 + x, 8 + y), 0);  // the blank cleared its cell
    }
  }
  EXPECT_EQ(screen.Pixel(24, 8), 2);
}

// ---- the text layer ----

TEST_F(ScreenTest, CellForgetsItsCharacterWhenDrawingChangesIt) {
  screen.Write("AB", LineEnd::kStayOnLine);
  const Glyph& glyph = FontGlyph('A');
  // -1 stands for not found. The scan keeps the last ink pixel and the last blank one it meets, so
  // the test does not depend on the shape of the letter in the font.
  int inkX = -1, inkY = -1, blankX = -1, blankY = -1;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool ink = (glyph[static_cast<size_t>(y)] & (0x80 >> x)) != 0;
      (ink ? inkX : blankX) = x;
      (ink ? inkY : blankY) = y;
    }
  }
  ASSERT_GE(inkX, 0);
  ASSERT_GE(blankX, 0);

  screen.SetPixel(blankX, blankY, 1);  // a background pixel in another colour: still an A
  EXPECT_EQ(screen.CellText(1, 1), 'A');
  screen.SetPixel(blankX, blankY, 3);  // an extra ink pixel: not an A any more
  EXPECT_EQ(screen.CellText(1, 1), ' ');
  // Putting the pixel back brings the A back, so a cell is read by whether its colour 3 pixels
  // match the character, not by whether it was ever drawn on.
  screen.SetPixel(blankX, blankY, 0);
  EXPECT_EQ(screen.CellText(1, 1), 'A');
  screen.SetPixel(inkX, inkY, 2);  // a missing ink pixel
  EXPECT_EQ(screen.TextLine(1).substr(0, 2), " B");

  screen.Write("", LineEnd::kEndLine);
  screen.Write("HI", LineEnd::kStayOnLine);
  Picture bar = MakePicture(3, 1);
  for (int x = 0; x < 3; ++x) SetPicturePixel(bar, x, 0, 3);
  // The bar covers x 6 to 8 on pixel row 10: two pixels in the first cell of text row 2 and one in
  // the second, so both letters are lost at once and both return when it is undone.
  screen.Put(bar, 6, 10, PutAction::kExclusiveOr);
  EXPECT_EQ(screen.TextLine(2).substr(0, 2), "  ");
  screen.Put(bar, 6, 10, PutAction::kExclusiveOr);
  EXPECT_EQ(screen.TextLine(2).substr(0, 2), "HI");
}

TEST_F(ScreenTest, ScoreBoxFilledAroundTheLettersStillReadsScore) {
  screen.Locate(2, 3);
  screen.Write("SCORE", LineEnd::kStayOnLine);
  screen.DrawLine(14, 6, 58, 17, 3, LineShape::kBoxOutline);
  // The letters take x 16 to 55 and y 8 to 15, clear of the box's sides. Their ink is colour 3
  // like the box, so paint stops at both and fills around the letters; colour 2 behind them does
  // not hinder reading.
  screen.Paint(15, 7, 2, 3);
  EXPECT_EQ(screen.Pixel(15, 7), 2);
  EXPECT_EQ(screen.Pixel(57, 16), 2);
  EXPECT_EQ(screen.TextLine(2).substr(2, 5), "SCORE");
}

TEST_F(ScreenTest, ClearAndScrollCarryTheTextLayerAlong) {
  screen.Locate(2, 1);
  screen.Write("TWO", LineEnd::kStayOnLine);
  screen.ScrollUp();
  EXPECT_EQ(screen.TextLine(1).substr(0, 3), "TWO");
  EXPECT_EQ(screen.TextLine(2), std::string(40, ' '));
  screen.Locate(5, 5);
  screen.Clear();
  EXPECT_EQ(screen.TextLine(1), std::string(40, ' '));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(CountOf(0), kScreenWidth * kScreenHeight);
}

TEST_F(ScreenTest, TextLayerIsBlankOutsideTheGrid) {
  screen.Write("Q", LineEnd::kStayOnLine);
  EXPECT_EQ(screen.CellText(0, 1), ' ');
  EXPECT_EQ(screen.CellText(1, 41), ' ');
  EXPECT_EQ(screen.CellText(26, 1), ' ');
  // CellText counts from 1 and answers with a blank outside the grid; TextLayer is indexed from 0,
  // so [0][0] is the cell at row 1, column 1.
  EXPECT_EQ(screen.TextLayer()[0][0], 'Q');
}

}  // namespace
}  // namespace tutor
