// SPDX-License-Identifier: GPL-3.0-or-later
// The facts: four random draws in their order make the addends, the picture and the tile; the
// tile paints the work frame's band; and the counting groups stand where they are centred.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lessonlib/fact_layout.h"
#include "lessonlib/fact_problem.h"
#include "tests/factdrill_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::FactdrillRig;

struct DrawCase {
  const char* name;
  std::vector<double> values;
  int addend1, addend2, picture, tile;
  const char* sumText;
};
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class FactDraws : public ::testing::TestWithParam<DrawCase> {};

// The four values differ in meaning only by their place, so a changed order of draws shows up as
// wrong addends, picture or tile.
TEST_P(FactDraws, FirstAddendSecondAddendPictureTileInThisOrder) {
  const DrawCase& c = GetParam();
  RandomService random;
  random.GiveNextValues(c.values);
  // A marker behind the four values. If fewer were drawn, Next would return one of the case's own
  // values; if more, the marker would already be gone.
  random.GiveNextValues({0.625});
  const FactProblem problem = MakeFactProblem(random);
  EXPECT_EQ(problem.Addend1, c.addend1);
  EXPECT_EQ(problem.Addend2, c.addend2);
  EXPECT_EQ(problem.Sum, c.addend1 + c.addend2);
  EXPECT_EQ(problem.SumText, c.sumText);
  EXPECT_EQ(problem.PictureChoice, c.picture);
  EXPECT_EQ(problem.TileChoice, c.tile);
  EXPECT_EQ(problem.FrameTile, TilePatterns[static_cast<size_t>(c.tile)]);
  EXPECT_EQ(random.Next(), 0.625) << "exactly four numbers are drawn";
}

// Each choice is the whole part of the value times the number of choices, plus 1. With 9 addends,
// 7 pictures and 5 tiles, 0.25 gives 2.25 and so addend 3, and 0.5 gives addend 5, picture 4 and
// tile 3. A product that is exactly whole belongs to the higher choice: 0.2 x 5 = 1 gives tile 2.
INSTANTIATE_TEST_SUITE_P(
    Values, FactDraws,
    ::testing::Values(
        DrawCase{"LowestDrawsGiveOnePlusOne", {0.0, 0.0, 0.0, 0.0}, 1, 1, 1, 1, "2"},
        DrawCase{
            "HighestDrawsGiveNinePlusNine", {0.9999, 0.9999, 0.9999, 0.9999}, 9, 9, 7, 5, "18"},
        DrawCase{"ThreePlusFive", {0.25, 0.5, 0.5, 0.5}, 3, 5, 4, 3, "8"},
        DrawCase{"FivePlusThreeIsAnotherProblem", {0.5, 0.25, 0.2, 0.2}, 5, 3, 2, 2, "8"},
        // 9 x 0.2222222222 is just below 2, but 2 in single precision
        DrawCase{"ScaledInSinglePrecision",
                 {0.2222222222, 0.8888889, 0.2857143, 0.8},
                 3,
                 9,
                 3,
                 5,
                 "12"}),
    test_support::CaseName());

struct TileCase {
  const char* name;
  int tile;
  std::vector<std::vector<int>> rows;  // pixel colours of the pattern, rows alternating
};
void PrintTo(const TileCase& c, std::ostream* out) { *out << c.name; }

class WorkFrame : public ::testing::TestWithParam<TileCase> {};

TEST_P(WorkFrame, TheBandBetweenTheOutlinesTakesTheProblemsTile) {
  const TileCase& c = GetParam();
  FactdrillRig f;
  f.StartProblem(3, test_support::FactValues(2, 3, 1, c.tile));
  // The pattern is counted from the screen's corner, not the frame's. For tile 4 at (11, 59), 59 %
  // 2 picks the second row and 11 % 4 its last pixel, colour 2.
  const auto expected = [&](int x, int y) {
    const auto& row = c.rows[static_cast<size_t>(y) % c.rows.size()];
    return row[static_cast<size_t>(x) % 4];
  };
  // The band is four pixels wide on every side; the outlines stay colour 1.
  for (int y = 58; y <= 148; ++y)
    for (int x = 10; x <= 245; ++x) {
      // The outer outline runs along x 10 and 245 and y 58 and 148, the inner one along x 15 and
      // 240 and y 63 and 143. The limits on the inner lines stop them at their corners; without
      // them they would be expected to run on across the band.
      const bool outline = ((x == 10 || x == 245) || (y == 58 || y == 148)) ||
                           ((x == 15 || x == 240) && y >= 63 && y <= 143) ||
                           ((y == 63 || y == 143) && x >= 15 && x <= 240);
      const bool inside = x > 15 && x < 240 && y > 63 && y < 143;
      // Outline comes first, then the empty work area; what remains is the band, x 11 to 14 on the
      // left and y 59 to 62 at the top.
      const int want = outline ? 1 : inside ? 0 : expected(x, y);
      ASSERT_EQ(f.screen().Pixel(x, y), want) << x << "," << y;
    }
  // The columns just outside the frame stay blank, so the tile has not spilled over the outline.
  EXPECT_EQ(f.screen().Pixel(9, 100), 0);
  EXPECT_EQ(f.screen().Pixel(246, 100), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, WorkFrame,
    ::testing::Values(TileCase{"Tile1Dots", 1, {{3, 0, 3, 0}}},
                      TileCase{"Tile2Solid", 2, {{3, 3, 3, 3}}},
                      TileCase{"Tile3Stripes", 3, {{0, 2, 0, 2}}},
                      TileCase{"Tile4TwoRows", 4, {{1, 2, 1, 2}, {1, 1, 1, 2}}},
                      TileCase{"Tile5TwoRows", 5, {{2, 2, 2, 2}, {3, 2, 3, 2}}}),
    test_support::CaseName());

// left and top are the corner of the full grid of three by three, not of the first picture drawn.
struct GroupCase {
  const char* name;
  int n, left, top;
  std::vector<TopLeft> positions;
};
void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }

class CountingGroup : public ::testing::TestWithParam<GroupCase> {};

// Columns stand 32 apart and rows 25. A single row is centred both ways: one picture moves 32
// right and 25 down, from (18, 66) to (50, 91), and two start 16 right. Two rows move down 12,
// half of 25 without the fraction, to 78 and 103. A short last row under a full one is not centred
// but starts at the left column. The order of positions, row by row, is compared too.
TEST_P(CountingGroup, RowsOfThreeCentredOnTheFullGrid) {
  const GroupCase& c = GetParam();
  EXPECT_EQ(CountingGroupPositions(c.n, c.left, c.top), c.positions);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CountingGroup,
    ::testing::Values(
        GroupCase{"OneInTheMiddle", 1, 18, 66, {{50, 91}}},
        GroupCase{"TwoAboutTheMiddle", 2, 18, 66, {{34, 91}, {66, 91}}},
        GroupCase{"ThreeInTheMiddleRow", 3, 18, 66, {{18, 91}, {50, 91}, {82, 91}}},
        GroupCase{"FourOnTwoRows", 4, 18, 66, {{18, 78}, {50, 78}, {82, 78}, {18, 103}}},
        GroupCase{"FiveOnTwoRows", 5, 18, 66, {{18, 78}, {50, 78}, {82, 78}, {18, 103}, {50, 103}}},
        GroupCase{"SevenOnThreeRowsLastAlone",
                  7,
                  140,
                  66,
                  {{140, 66}, {172, 66}, {204, 66}, {140, 91}, {172, 91}, {204, 91}, {140, 116}}},
        GroupCase{"NineFromTheExamplesTop",
                  9,
                  18,
                  64,
                  {{18, 64},
                   {50, 64},
                   {82, 64},
                   {18, 89},
                   {50, 89},
                   {82, 89},
                   {18, 114},
                   {50, 114},
                   {82, 114}}},
        GroupCase{"OneInTheSecondGroup", 1, 140, 66, {{172, 91}}}),
    test_support::CaseName());

}  // namespace
}  // namespace tutor
