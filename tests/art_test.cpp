// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in artwork: title tables, the default shared-block pictures, the text font's closed
// letters, and the repair of damaged pictures in a block from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art_tables.h"
#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "factsheet/factsheet.h"
#include "lessonlib/shared_block.h"
#include "runtime/screen/font.h"
#include "runtime/screen/picture.h"
#include "sumsheet/sumsheet.h"
#include "tests/lesson_probe.h"

namespace tutor {
namespace {

using Point = std::pair<int, int>;

// A program's title table: its size, where its words start, and the words it is given to begin
// with.
struct TitleCase {
  const ProgramVariant* program;
  // The opening words alone, not the whole table, as signed 16-bit values: -24534 is 0xA02A, whose
  // low byte 0x2A comes first in the picture.
  std::vector<int16_t> givenFirstWords;
  // firstByte counts from the start of the pixel data and wordCount is in 16-bit words. For 192 by
  // 19 pixels a row takes 48 bytes, so 48 + 2 * 408 = 864 ends exactly where the last row begins.
  int width, height, firstByte, wordCount;
};

// The sizes are written out here instead of being taken from the art constants, so a changed table
// fails the test; a program with a new title needs its own entry.
std::vector<TitleCase> TitleCases() {
  return {
      {&kColsumVariant, {26112, 16486, 0, 9728, 102, 0}, 192, 19, 48, 408},
      {&kFactdrillVariant, {26112, 16486, 512, 24678, 9728, 26214}, 182, 19, 46, 391},
      {&kFactsheetVariant, {-8931, 208, 0, 0, 0, 0, 0, -8960, -8995, 128}, 240, 21, 60, 570},
      {&kSumsheetVariant, {-24534, 0, -22526, 512, 168}, 204, 20, 52, 459},
  };
}

// The title picture as the program builds it from its table.
Picture BuiltTitle(const ProgramVariant& program) {
  // The rig is declared before the lesson that uses it, so it is destroyed after it. The picture
  // is returned by value and outlives both.
  test_support::HeadlessRig rig;
  test_support::LessonProbe lesson(rig, program);
  lesson.BuildTitlePicture();
  return lesson.TitlePicture;
}

// Looks at the picture's own pixels up to its width; the padding bits that fill up the last byte
// are outside its reach and are tested separately.
bool RowIsBlank(const Picture& picture, int y) {
  for (int x = 0; x < PictureWidth(picture); ++x) {
    if (PicturePixel(picture, x, y) != 0) return false;
  }
  return true;
}

std::set<int> ColoursUsed(const Picture& picture) {
  std::set<int> colours;
  for (int y = 0; y < PictureHeight(picture); ++y) {
    for (int x = 0; x < PictureWidth(picture); ++x) colours.insert(PicturePixel(picture, x, y));
  }
  return colours;
}

TEST(TitleArt, TablesHaveTheirSizesAndBeginWithTheGivenWords) {
  for (const TitleCase& title : TitleCases()) {
    SCOPED_TRACE(title.program->name);
    const TitleTable& table = title.program->title;
    EXPECT_EQ(table.widthPixels, title.width);
    EXPECT_EQ(table.height, title.height);
    EXPECT_EQ(table.firstByte, title.firstByte);
    EXPECT_EQ(table.wordCount, title.wordCount);
    // Stops the test before the loop could read past the end of table.words.
    ASSERT_LE(title.givenFirstWords.size(), static_cast<size_t>(table.wordCount));
    for (size_t i = 0; i < title.givenFirstWords.size(); ++i) {
      EXPECT_EQ(table.words[i], title.givenFirstWords[i]) << "word " << i;
    }
  }
}

TEST(TitleArt, TitlesHaveBlankTopAndBottomRowsAndBlankRowPadding) {
  for (const TitleCase& title : TitleCases()) {
    SCOPED_TRACE(title.program->name);
    const Picture picture = BuiltTitle(*title.program);
    // These three are ASSERTs because the loops below take their rows and bytes from the size;
    // with a wrong one they would read the wrong places.
    ASSERT_TRUE(PictureIsWellFormed(picture));
    ASSERT_EQ(PictureWidth(picture), title.width);
    ASSERT_EQ(PictureHeight(picture), title.height);
    EXPECT_TRUE(RowIsBlank(picture, 0));
    EXPECT_TRUE(RowIsBlank(picture, title.height - 1));
    const int bytesPerRow = PictureBytesPerRow(picture);
    for (int y = 0; y < title.height; ++y) {
      const int lastByte = PictureByte(picture, y * bytesPerRow + bytesPerRow - 1);
      const int paddingPixels = bytesPerRow * 4 - title.width;
      // A pixel takes two bits and the padding sits in the low ones. At 182 pixels a row has 46
      // bytes, room for 184, so 2 pixels are padding and the mask is 15; widths that divide by 4
      // give the mask 0.
      EXPECT_EQ(lastByte & ((1 << (2 * paddingPixels)) - 1), 0) << "padding of row " << y;
    }
    // Equality of the sets asks for the blank background as well as all three letter colours, so a
    // title that lost one of them fails.
    EXPECT_EQ(ColoursUsed(picture), (std::set<int>{0, 1, 2, 3})) << "letters in colours 1 to 3";
  }
}

TEST(TitleArt, SumsheetTitleStartsOneByteIntoItsSecondRow) {
  const Picture picture = BuiltTitle(kSumsheetVariant);
  // A row of 204 pixels takes 51 bytes, so row 1 begins at byte 51. The table's words start at
  // byte 52, which leaves these four pixels blank.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(PicturePixel(picture, x, 1), 0);
  // 0x2A in byte 52: pixels 4 to 7 of row 1 are 0, 2, 2, 2.
  EXPECT_EQ(PicturePixel(picture, 4, 1), 0);
  EXPECT_EQ(PicturePixel(picture, 5, 1), 2);
  EXPECT_EQ(PicturePixel(picture, 7, 1), 2);
}

// Colour is dropped and just the places of non-zero pixels are kept, so two pictures can be
// compared by shape.
std::set<Point> Ink(const Picture& picture) {
  std::set<Point> ink;
  for (int y = 0; y < PictureHeight(picture); ++y) {
    for (int x = 0; x < PictureWidth(picture); ++x) {
      if (PicturePixel(picture, x, y) != 0) ink.insert({x, y});
    }
  }
  return ink;
}

// Spreads from start through ink that touches along a side; pixels that meet at a corner do not
// connect. A start without ink gives an empty set.
std::set<Point> ConnectedTo(const std::set<Point>& ink, Point start) {
  std::set<Point> reached;
  if (!ink.count(start)) return reached;
  std::vector<Point> pending = {start};
  reached.insert(start);
  while (!pending.empty()) {
    // The point is copied out, not bound by reference, because pop_back destroys the element on
    // the next line.
    auto [x, y] = pending.back();
    pending.pop_back();
    for (Point next : {Point{x + 1, y}, Point{x - 1, y}, Point{x, y + 1}, Point{x, y - 1}}) {
      // insert reports whether the point was new, so a point enters the list once and the loop
      // ends even where strokes form a ring.
      if (ink.count(next) && reached.insert(next).second) pending.push_back(next);
    }
  }
  return reached;
}

TEST(DefaultPictures, DigitGlyphsFillTheirCellAndRecolourFromTheFillPoints) {
  const SharedBlock block = DefaultSharedBlock();
  // Holds the ink of the digits seen so far; inserting a shape that is already there fails, which
  // is how two digits that look alike are caught.
  std::set<std::set<Point>> shapes;
  for (int digit = 0; digit < 10; ++digit) {
    SCOPED_TRACE(digit);
    const Picture& glyph = block.DigitGlyphs[digit];
    ASSERT_TRUE(PictureIsWellFormed(glyph));
    EXPECT_EQ(PictureWidth(glyph), 13) << "two blank columns past the cell cover the typing bar";
    EXPECT_EQ(PictureHeight(glyph), 14);
    const std::set<Point> ink = Ink(glyph);
    // factdrill's help answers put digits 10 pixels apart, so a digit's ink ends before its
    // cell's last column, where the next digit's picture begins.
    for (const Point& point : ink) EXPECT_LT(point.first, 10) << "ink reaches the next cell";
    EXPECT_TRUE(ink.count({4, 3}));
    EXPECT_TRUE(ink.count({5, 3}));
    // The fill must start on ink and reach the rest of it. A digit drawn in two separate pieces
    // would keep the old colour in one of them.
    EXPECT_EQ(ConnectedTo(ink, {4, 3}), ink) << "every stroke is reached by the recolouring fill";
    EXPECT_TRUE(shapes.insert(ink).second) << "looks like an earlier digit";
  }
}

// Where each picture is put, and the area it must stay inside there (right and bottom edges
// exclusive): the screen, the room left of a title or of the problem, or above a prompt row.
struct Placement {
  int x, y, right, bottom;
};

// A picture has to fit the tightest of its places. For CornerPicture that is 320 - 260 = 60 pixels
// wide and 56 high, although its other places allow 70 rows. The third place of ContinuePicture,
// 40 and 177, is the one in sumsheet's continuePause, so a new position there needs a row here.
TEST(DefaultPictures, PicturesFitEveryPlaceTheyAreDrawn) {
  const SharedBlock block = DefaultSharedBlock();
  // The table points into block instead of copying its pictures, so block must stay in place until
  // the loop is done.
  const std::vector<std::pair<const char*, std::pair<const Picture*, std::vector<Placement>>>>
      cases = {
          {"CornerPicture",
           {&block.CornerPicture, {{260, 0, 320, 56}, {2, 10, 70, 80}, {20, 10, 90, 80}}}},
          {"ContinuePicture",
           {&block.ContinuePicture,
            {{46, 171, 320, 200}, {26, 171, 320, 200}, {40, 177, 320, 200}}}},
          {"LessonPicture",
           {&block.LessonPicture,
            {{210, 80, 320, 168}, {246, 76, 320, 200}, {220, 103, 320, 168}}}},
          {"FinishPicture", {&block.FinishPicture, {{10, 86, 88, 168}}}},
      };
  for (const auto& [name, use] : cases) {
    SCOPED_TRACE(name);
    const Picture& picture = *use.first;
    ASSERT_TRUE(PictureIsWellFormed(picture));
    EXPECT_FALSE(Ink(picture).empty());
    for (const Placement& place : use.second) {
      // The right and bottom edges are exclusive, so a picture that ends exactly on them still
      // fits.
      EXPECT_LE(place.x + PictureWidth(picture), place.right) << "at x " << place.x;
      EXPECT_LE(place.y + PictureHeight(picture), place.bottom) << "at y " << place.y;
    }
  }
}

TEST(DefaultPictures, CountingPicturesNeverTouchTheirNeighbours) {
  const SharedBlock block = DefaultSharedBlock();
  for (int slot = 1; slot <= 7; ++slot) {
    SCOPED_TRACE(slot);
    const Picture& picture = block.CountingPictures[slot];
    ASSERT_TRUE(PictureIsWellFormed(picture));
    EXPECT_LE(PictureWidth(picture), 30);
    // With 23 rows a picture that starts at y 116 ends at 139, clear of the frame.
    EXPECT_LE(PictureHeight(picture), 23);
    EXPECT_FALSE(Ink(picture).empty());
    // The lowest picture of a three-row group starts at y 116 and must end above the frame at 143.
    EXPECT_LE(116 + PictureHeight(picture), 143);
  }
}

TEST(DefaultBlock, TextsAreThoseALessonNeeds) {
  const SharedBlock block = DefaultSharedBlock();
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(block.OptionKeys[slot], std::to_string(slot));
    EXPECT_FALSE(block.AfterLessonOptions[slot].empty());
    EXPECT_FALSE(block.PraiseWords[slot].empty());
    // One character is kept free beside the word, so 18 characters pass and 19 do not.
    EXPECT_LT(block.PraiseWords[slot].size() + 1, 20u)
        << "a praise word of 20 characters is not shown";
  }
  EXPECT_TRUE(block.SharedName1[1].empty());
  EXPECT_TRUE(block.SharedName2[1].empty());
}

// A glyph's row r bit 7 is its leftmost pixel; the glyph sits at (1,1) of a 10 x 10 canvas.
int EnclosedBackground(const Glyph& glyph) {
  constexpr int kSize = 10;
  std::array<std::array<bool, kSize>, kSize> ink{};
  for (int r = 0; r < 8; ++r) {
    // Shifting the glyph by one leaves a blank border around its 8 by 8 pixels. Without it, ink on
    // the glyph's edge could cut the fill from (0,0) off from open background on another side,
    // which would then count as enclosed.
    for (int c = 0; c < 8; ++c) ink[r + 1][c + 1] = (glyph[r] >> (7 - c)) & 1;
  }
  std::array<std::array<bool, kSize>, kSize> outside{};
  std::vector<Point> pending = {{0, 0}};
  outside[0][0] = true;
  while (!pending.empty()) {
    auto [x, y] = pending.back();
    pending.pop_back();
    for (Point next : {Point{x + 1, y}, Point{x - 1, y}, Point{x, y + 1}, Point{x, y - 1}}) {
      auto [nx, ny] = next;
      // The bounds are tested first, because || stops at the first true part and the two arrays
      // must not be indexed with -1 or 10.
      if (nx < 0 || ny < 0 || nx >= kSize || ny >= kSize || ink[ny][nx] || outside[ny][nx])
        continue;
      outside[ny][nx] = true;
      pending.push_back(next);
    }
  }
  int enclosed = 0;
  for (int y = 0; y < kSize; ++y) {
    // Counts pixels that are neither ink nor reached from the corner, which makes them the inside
    // of a closed shape; an open letter such as C gives 0.
    for (int x = 0; x < kSize; ++x) enclosed += !ink[y][x] && !outside[y][x];
  }
  return enclosed;
}

// The fill moves along sides only, so strokes that meet at a corner still close a hole. A single
// missing stroke pixel can open it and bring the count to 0.
TEST(FontArt, ClosedPartsOfLettersStayClosedToAFillFromOutside) {
  for (char character : std::string("ABDOPQRabdegopq04689")) {
    EXPECT_GT(EnclosedBackground(FontGlyph(static_cast<unsigned char>(character))), 0)
        << "the hole of '" << character << "' leaks";
  }
  for (char character : std::string("CEFHIJKLMNSTUVWXYZcfhijklmnrstuvwxyz1237")) {
    EXPECT_EQ(EnclosedBackground(FontGlyph(static_cast<unsigned char>(character))), 0)
        << "'" << character << "' has a closed part it should not have";
  }
}

class SharedBlockRepair : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so a test may change block_ freely; defaults_
  // stays as the copy to compare with.
  SharedBlock block_ = DefaultSharedBlock();
  const SharedBlock defaults_ = DefaultSharedBlock();
};

TEST_F(SharedBlockRepair, ASoundBlockNeedsNoRepair) {
  EXPECT_TRUE(RepairSharedBlock(block_).empty());
  block_.CornerPicture = MakePicture(300, 150);  // large, but the corner is simply clipped
  // An empty praise word is accepted as it is, unlike an empty option key or after-lesson option,
  // which is replaced.
  block_.PraiseWords[2] = "";
  EXPECT_TRUE(RepairSharedBlock(block_).empty());
}

TEST_F(SharedBlockRepair, DamagedOrOversizedPicturesAreReplacedByTheDefaults) {
  struct Damage {
    const char* what;
    // Picks the picture out of whatever block it is given, so one case can damage a block and
    // later find the same picture in a fresh one.
    std::function<Picture&(SharedBlock&)> slot;
    Picture damaged;
    const char* reportNames;
  };
  Picture truncated = defaults_.DigitGlyphs[3];
  // The header still states the full size, so the picture now has one word fewer than its width
  // and height call for.
  truncated.resize(truncated.size() - 1);
  Picture headerClaimsMore = defaults_.FinishPicture;
  // Word 0 is the width and word 1 the height, so the picture claims one row more than it has. The
  // sum is an int and needs the cast back to a 16-bit word.
  headerClaimsMore[1] = static_cast<int16_t>(headerClaimsMore[1] + 1);
  // The oversized pictures break one limit at a time: the digit of 14 by 14 is too wide but not
  // too tall, 11 by 15 is the reverse, and 40 by 20 is too wide for a counting picture.
  const std::vector<Damage> cases = {
      {"a digit one word short", [](SharedBlock& b) -> Picture& { return b.DigitGlyphs[3]; },
       truncated, "DigitGlyphs(3)"},
      {"only a width word", [](SharedBlock& b) -> Picture& { return b.LessonPicture; }, Picture{20},
       "LessonPicture"},
      {"no words at all", [](SharedBlock& b) -> Picture& { return b.ContinuePicture; }, Picture{},
       "ContinuePicture"},
      {"a height the words do not hold", [](SharedBlock& b) -> Picture& { return b.FinishPicture; },
       headerClaimsMore, "FinishPicture"},
      {"a negative width", [](SharedBlock& b) -> Picture& { return b.CornerPicture; },
       Picture{-2, 1, 0}, "CornerPicture"},
      {"a digit wider than its cell", [](SharedBlock& b) -> Picture& { return b.DigitGlyphs[0]; },
       MakePicture(14, 14), "DigitGlyphs(0)"},
      {"a digit taller than its cell", [](SharedBlock& b) -> Picture& { return b.DigitGlyphs[9]; },
       MakePicture(11, 15), "DigitGlyphs(9)"},
      {"a counting picture larger than its grid place",
       [](SharedBlock& b) -> Picture& { return b.CountingPictures[7]; }, MakePicture(40, 20),
       "CountingPictures(7)"},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    SharedBlock block = DefaultSharedBlock();
    damage.slot(block) = damage.damaged;
    const std::vector<std::string> repairs = RepairSharedBlock(block);
    // One report for one damaged picture shows that the sound ones beside it were left alone.
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_NE(repairs[0].find(damage.reportNames), std::string::npos) << repairs[0];
    // A block of its own, because slot takes a SharedBlock it may change and defaults_ is const.
    SharedBlock fresh = DefaultSharedBlock();
    EXPECT_EQ(damage.slot(block), damage.slot(fresh));
    EXPECT_TRUE(RepairSharedBlock(block).empty()) << "the repaired block is sound";
  }
}

TEST_F(SharedBlockRepair, EmptyLabelsAndTextsTakeTheDefaultsAndTheRestIsKept) {
  block_.OptionKeys[2] = "";
  block_.AfterLessonOptions[4] = "";
  // A label that differs from the default but is not empty counts as sound, so it has to survive
  // the repair, as does the name set below.
  block_.OptionKeys[1] = "A";
  block_.SharedName1[1] = "Ann";
  const std::vector<std::string> repairs = RepairSharedBlock(block_);
  // Two texts were emptied and two repairs are expected; a third would mean that a kept value had
  // been touched.
  ASSERT_EQ(repairs.size(), 2u);
  EXPECT_EQ(block_.OptionKeys[2], "2");
  EXPECT_EQ(block_.AfterLessonOptions[4], defaults_.AfterLessonOptions[4]);
  EXPECT_EQ(block_.OptionKeys[1], "A");
  EXPECT_EQ(block_.SharedName1[1], "Ann");
}

}  // namespace
}  // namespace tutor
