// SPDX-License-Identifier: GPL-3.0-or-later
// The counted scenes of modes 1 to 3: where the pictures, digits and signs stand, one step cue
// for every picture as it is put down, the pace of each mode, and pictures of every kind kept
// apart and inside the work frame; and the speed drill's problem on one line without them.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "lessonlib/cues.h"
#include "tests/factdrill_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::CountColour;
using test_support::CountInk;
using test_support::DigitsShown;
using test_support::FactdrillRig;
using test_support::FactValues;
using test_support::PictureShownAt;

// Rows of three from (left, top), 32 and 25 pixels apart.
std::vector<TopLeft> Grid(int left, int top, int n) {
  std::vector<TopLeft> places;
  // Counts along a row first: k = 4 from (18, 66) is column 1, row 1, so (50, 91).
  for (int k = 0; k < n; ++k) places.push_back({left + 32 * (k % 3), top + 25 * (k / 3)});
  return places;
}

// The mode must be the one given to StartProblem. Any other number than 1 to 3 runs nothing, and
// the checks after it would look at the bare work frame.
void RunMode(FactdrillRig& f, int mode) {
  if (mode == 1) f.lesson.RunDemonstration();
  if (mode == 2) f.lesson.RunExamplesWithHelp();
  if (mode == 3) f.lesson.RunDoItYourself();
}

// One fact in one mode with everything expected of its finished scene. The order of pictures
// matters, as the k-th step cue is matched with the k-th picture.
struct SceneCase {
  const char* name;
  int mode;
  int addend1, addend2;
  const char* keys;
  std::vector<TopLeft> pictures;  // both groups in the order they are put down
  TopLeft sumAt;                  // the shown sum or the typed answer
  int sumStep;
  std::vector<int> cueSeconds;  // when each step cue sounds, in seconds from the start
};
void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }

template <typename T>
std::vector<T> Join(std::vector<T> first, const std::vector<T>& second) {
  // first is a copy, so the caller's vector is left alone; the second group follows the first, as
  // the pictures are put down.
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Both ends count: Seconds(0, 8) gives nine entries, one for each picture of a group of nine.
std::vector<int> Seconds(int from, int to) {
  std::vector<int> seconds;
  for (int s = from; s <= to; ++s) seconds.push_back(s);
  return seconds;
}

class Scene : public ::testing::TestWithParam<SceneCase> {};

// Runs a whole mode routine on typed-ahead keys, then checks the screen it leaves and, through the
// kept cues, the screens on the way there.
TEST_P(Scene, PicturesDigitsAndSignsStandInPlaceWithAStepCueForEachPicture) {
  const SceneCase& c = GetParam();
  FactdrillRig f;
  std::vector<double> values = FactValues(c.addend1, c.addend2, 2);
  // Queued behind the four draws of the fact, so StartProblem leaves it for the routine.
  values.push_back(0.3);  // the praise
  f.StartProblem(c.mode, values);
  // The keys must be waiting before the routine starts, since the call below returns only when the
  // routine is over. The demonstration gets none.
  f.rig.Type(c.keys);
  RunMode(f, c.mode);
  // The index is the picture number given to FactValues above, used without subtracting 1.
  const Picture& star = f.rig.block.CountingPictures[2];
  for (const TopLeft& place : c.pictures) {
    EXPECT_TRUE(PictureShownAt(f.screen(), star, place.x, place.y)) << place.x << "," << place.y;
  }
  // The addends are joined as text, not added: 4 and 8 must read "48" from the cells at x 50 and
  // 107.
  EXPECT_EQ(DigitsShown(f.screen(), {50, 154}, 57, 2),
            std::to_string(c.addend1) + std::to_string(c.addend2));
  EXPECT_EQ(f.screen().Pixel(127, 102), 3) << "the upper plus sign";
  EXPECT_EQ(f.screen().Pixel(87, 160), 3) << "the lower plus sign";
  // The sign has bars at y 158 to 159 and 162 to 163 with two empty rows between. Its end columns
  // 132 and 143 are checked here, and the pixels just outside them after the loop.
  for (int y = 158; y <= 163; ++y) {
    const bool bar = y <= 159 || y >= 162;
    EXPECT_EQ(f.screen().Pixel(132, y), bar ? 3 : 0) << "the equals sign at y " << y;
    EXPECT_EQ(f.screen().Pixel(143, y), bar ? 3 : 0) << "the equals sign at y " << y;
  }
  EXPECT_EQ(f.screen().Pixel(131, 158), 0);
  EXPECT_EQ(f.screen().Pixel(144, 158), 0);
  const std::string sum = std::to_string(c.addend1 + c.addend2);
  // As many cells are read as the sum has digits, one for 2 and two for 18.
  EXPECT_EQ(DigitsShown(f.screen(), c.sumAt, c.sumStep, static_cast<int>(sum.size())), sum);

  // A step cue for every picture, each heard as its own picture appears.
  const auto steps = f.CuesOf(std::string(cues::kCountingStep));
  // Must stop the test on a mismatch, because the loop uses the same index for cues and pictures.
  ASSERT_EQ(steps.size(), c.pictures.size());
  std::vector<int> seconds;
  for (size_t k = 0; k < steps.size(); ++k) {
    EXPECT_TRUE(PictureShownAt(steps[k]->at.screen, star, c.pictures[k].x, c.pictures[k].y))
        << "cue " << k;
    // The next picture must still be missing when this cue sounds, so pictures drawn ahead of
    // their cues fail. The last one has no successor to look for.
    if (k + 1 < c.pictures.size()) {
      const TopLeft next = c.pictures[k + 1];
      EXPECT_FALSE(PictureShownAt(steps[k]->at.screen, star, next.x, next.y)) << "cue " << k;
    }
    // Times are seconds of the virtual day, and 36000 is where the run starts. Rounding down lets
    // short delays within a second pass: 36011.4 counts as 11.
    seconds.push_back(static_cast<int>(std::floor(steps[k]->at.time - 36000.0)));
  }
  EXPECT_EQ(seconds, c.cueSeconds) << "the pace of the mode";
}

// The demonstration puts down a picture each second and leaves three seconds between the groups,
// so nine and nine sound at 0 to 8 and 11 to 19. Modes 2 and 3 put every picture down within
// second 0. In mode 2 the first group stands two pixels higher, so a single picture is at y 64 +
// 25 = 89 and not at 91.
INSTANTIATE_TEST_SUITE_P(
    Modes, Scene,
    ::testing::Values(
        SceneCase{
            "DemonstrationOnePlusOne", 1, 1, 1, "", {{50, 91}, {172, 91}}, {160, 154}, 10, {0, 3}},
        SceneCase{"DemonstrationNinePlusNine",
                  1,
                  9,
                  9,
                  "",
                  Join(Grid(18, 66, 9), Grid(140, 66, 9)),
                  {160, 154},
                  10,
                  Join(Seconds(0, 8), Seconds(11, 19))},
        SceneCase{
            "ExamplesOnePlusOne", 2, 1, 1, "2", {{50, 89}, {172, 91}}, {160, 154}, 10, {0, 0}},
        SceneCase{"ExamplesNinePlusNineFirstGroupTwoHigher",
                  2,
                  9,
                  9,
                  "18",
                  Join(Grid(18, 64, 9), Grid(140, 66, 9)),
                  {160, 154},
                  10,
                  std::vector<int>(18, 0)},
        SceneCase{"DoItYourselfFourPlusEight",
                  3,
                  4,
                  8,
                  "12",
                  Join<TopLeft>({{18, 78}, {50, 78}, {82, 78}, {18, 103}}, Grid(140, 66, 8)),
                  {164, 154},
                  11,
                  std::vector<int>(12, 0)}),
    test_support::CaseName());

// Nine and nine fill both grids, which is where pictures come closest to each other and to the
// frame.
struct PictureCase {
  const char* name;
  int picture;
  int mode;  // 2 puts the first group highest, 3 like 1 puts the rows lowest
};
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class EveryPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(EveryPicture, NineAndNineStandApartInsideTheFrameClearOfItsEdge) {
  const PictureCase& c = GetParam();
  FactdrillRig f;
  std::vector<double> values = FactValues(9, 9, c.picture, 2);
  // A fifth value for a draw after the fact is made, as in the scenes above.
  values.push_back(0.3);
  f.StartProblem(c.mode, values);
  f.rig.Type("18");
  RunMode(f, c.mode);
  const Picture& picture = f.rig.block.CountingPictures[static_cast<size_t>(c.picture)];
  // The second group starts at 66 in both modes; only the first one moves.
  const int firstTop = c.mode == 2 ? 64 : 66;
  // Each picture whole, so no neighbour reaches into its place.
  for (const TopLeft& place : Join(Grid(18, firstTop, 9), Grid(140, 66, 9))) {
    EXPECT_TRUE(PictureShownAt(f.screen(), picture, place.x, place.y)) << place.x << "," << place.y;
  }
  // The frame's outlines untouched and a blank pixel between them and every picture.
  for (int x = 15; x <= 240; ++x) {
    ASSERT_EQ(f.screen().Pixel(x, 63), 1) << x;
    ASSERT_EQ(f.screen().Pixel(x, 143), 1) << x;
    // The corner columns are left out because the side outlines cross y 64 and 142 there. In mode
    // 2 the first group starts at y 64, so the row that must be blank is the top row of the
    // pictures themselves.
    if (x > 15 && x < 240) {
      ASSERT_EQ(f.screen().Pixel(x, 64), 0) << x;
      ASSERT_EQ(f.screen().Pixel(x, 142), 0) << x;
    }
  }
  for (int y = 63; y <= 143; ++y) {
    ASSERT_EQ(f.screen().Pixel(15, y), 1) << y;
    ASSERT_EQ(f.screen().Pixel(240, y), 1) << y;
    // Again without the ends, where the upper and lower outlines run through x 16 and 239.
    if (y > 63 && y < 143) {
      ASSERT_EQ(f.screen().Pixel(16, y), 0) << y;
      ASSERT_EQ(f.screen().Pixel(239, y), 0) << y;
    }
  }
}

// Each of the seven pictures runs in both modes, as one may fit at the highest place and still
// touch the lower outline from the lowest.
INSTANTIATE_TEST_SUITE_P(
    Pictures, EveryPicture,
    ::testing::Values(PictureCase{"AppleHighest", 1, 2}, PictureCase{"AppleLowest", 1, 3},
                      PictureCase{"StarHighest", 2, 2}, PictureCase{"StarLowest", 2, 3},
                      PictureCase{"BalloonHighest", 3, 2}, PictureCase{"BalloonLowest", 3, 3},
                      PictureCase{"FishHighest", 4, 2}, PictureCase{"FishLowest", 4, 3},
                      PictureCase{"FlowerHighest", 5, 2}, PictureCase{"FlowerLowest", 5, 3},
                      PictureCase{"CarHighest", 6, 2}, PictureCase{"CarLowest", 6, 3},
                      PictureCase{"HeartHighest", 7, 2}, PictureCase{"HeartLowest", 7, 3}),
    test_support::CaseName());

// The speed drill gets a picture number like any problem but must not draw it, so empty areas are
// checked as closely as the signs.
TEST(SpeedDrillLine, DigitsAndSignsStandOnOneLineWithoutPicturesOrSound) {
  FactdrillRig f;
  f.StartProblem(4, FactValues(7, 6));
  f.rig.Type("13");
  f.lesson.RunSpeedDrill();
  const Screen& screen = f.screen();
  EXPECT_EQ(DigitsShown(screen, {55, 88}, 48, 2), "76");
  // The area is x 81 to 92 by y 94 to 95, 12 x 2 = 24 pixels, so the count demands that all of it
  // is filled. The upright below is 2 x 10 = 20 in the same way.
  EXPECT_EQ(CountColour(screen, 81, 94, 92, 95, 3), 24) << "the plus sign's bar";
  EXPECT_EQ(CountColour(screen, 86, 90, 87, 99, 3), 20) << "its upright";
  // Counts cannot be negative, so a sum of 0 means both areas are empty: the corner above and left
  // of the crossing and the one below and right of it.
  EXPECT_EQ(CountInk(screen, 79, 88, 85, 93) + CountInk(screen, 88, 96, 94, 101), 0)
      << "nothing else round the plus sign";
  EXPECT_EQ(CountColour(screen, 128, 92, 139, 93, 3), 24) << "the equals sign's upper bar";
  EXPECT_EQ(CountColour(screen, 128, 96, 139, 97, 3), 24) << "its lower bar";
  // Left of the equals sign, and the two rows between its bars.
  EXPECT_EQ(CountInk(screen, 118, 88, 127, 101) + CountInk(screen, 128, 94, 139, 95), 0);
  EXPECT_EQ(DigitsShown(screen, {152, 88}, 11, 2), "13");
  // The digits take y 88 to 101, so these two areas are the rest of the frame's height, above and
  // below them.
  EXPECT_EQ(CountInk(screen, 16, 64, 239, 87) + CountInk(screen, 16, 102, 239, 142), 0)
      << "no pictures above or below the line";
  // The list holds beeps as well as tunes, so one entry rules out both step cues and beeps. ASSERT
  // guards the index used next.
  ASSERT_EQ(f.cues.size(), 1u) << "no sound but the right-answer cue";
  EXPECT_EQ(f.cues[0].music, std::string(cues::kRightAnswer));
}

}  // namespace
}  // namespace tutor
