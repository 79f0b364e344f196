// SPDX-License-Identifier: GPL-3.0-or-later
// Modes 1 to 3: both addends as big digits on the digit line and as groups of counting pictures
// in the work frame, then the sum shown, typed with help, or typed and judged.
#include "factdrill/factdrill_lesson.h"
#include "factdrill/factdrill_texts.h"

namespace tutor {

namespace {

namespace texts = factdrill_texts;
namespace layout = fact_layout;

constexpr int kDigitColour = 3;
constexpr int kSignColour = 3;

// Seconds waited after each counting picture: a group of nine adds 9 seconds of waiting in the
// demonstration, but 2.25 seconds in the modes where the pupil answers.
constexpr double kDemonstrationPace = 1.0;
constexpr double kWorkedPace = 0.25;
constexpr double kAfterAddendDigit = 0.5;
constexpr double kAfterGroup = 2.0;

constexpr int kCountRow = 9, kCountColumn = 34;

// The equals sign: two bars 12 pixels long and 2 high, two blank rows apart.
constexpr int kEqualsLeft = 10, kEqualsRight = 21;
constexpr int kUpperBarTop = 4, kLowerBarTop = 8, kBarHeight = 2;

}  // namespace

void Factdrill::DrawEqualsSign(int x, int y) {
  // x and y are the origin of the sign, not the corner of a bar. Both corners of a box are
  // painted, hence the - 1: with y = 154 the bars fill rows 158-159 and 162-163.
  runtime_.Line(x + kEqualsLeft, y + kUpperBarTop, x + kEqualsRight,
                y + kUpperBarTop + kBarHeight - 1, kSignColour, LineShape::kFilledBox);
  runtime_.Line(x + kEqualsLeft, y + kLowerBarTop, x + kEqualsRight,
                y + kLowerBarTop + kBarHeight - 1, kSignColour, LineShape::kFilledBox);
}

void Factdrill::PutCountingPicture(int x, int y, double pace) {
  // Exclusive-or shows the picture in its own colours only on blank ground, and a second Put at
  // the same place would erase it. DrawWorkFrame blanks the frame before each mode runs.
  runtime_.Put(block_.CountingPictures.at(static_cast<size_t>(CurrentProblem.PictureChoice)), x, y,
               PutAction::kExclusiveOr);
  PlayStepCue();
  DelaySeconds = pace;
  Pause();
}

void Factdrill::DrawCountingGroup(int n, int left, int top, double pace) {
  // The pictures appear one at a time in reading order, so they can be counted along. Four
  // pictures from (18, 66) start 12 pixels lower: (18, 78), (50, 78), (82, 78), then (18, 103).
  for (const TopLeft& place : CountingGroupPositions(n, left, top)) {
    PutCountingPicture(place.x, place.y, pace);
  }
}

void Factdrill::WaitInScene(SceneWaits waits, double seconds) {
  if (waits == SceneWaits::kNone) return;
  DelaySeconds = seconds;
  Pause();
}

// firstGroupTop moves only the first group; the second stands at kGroupTop whatever the mode. The
// equals sign comes last, so the sum or the answer phase follows a finished scene.
void Factdrill::DrawScene(int firstGroupTop, double pace, SceneWaits waits) {
  const FactProblem& problem = CurrentProblem;
  DrawBigDigit(problem.Addend1, layout::kFirstAddendDigit.x, layout::kFirstAddendDigit.y,
               kDigitColour);
  WaitInScene(waits, kAfterAddendDigit);
  DrawCountingGroup(problem.Addend1, layout::kFirstGroupLeft, firstGroupTop, pace);
  WaitInScene(waits, kAfterGroup);
  DrawPlusSign(layout::kUpperPlusSign.x, layout::kUpperPlusSign.y);
  DrawPlusSign(layout::kLowerPlusSign.x, layout::kLowerPlusSign.y);
  DrawBigDigit(problem.Addend2, layout::kSecondAddendDigit.x, layout::kSecondAddendDigit.y,
               kDigitColour);
  WaitInScene(waits, kAfterAddendDigit);
  DrawCountingGroup(problem.Addend2, layout::kSecondGroupLeft, layout::kGroupTop, pace);
  WaitInScene(waits, kAfterGroup);
  DrawEqualsSign(layout::kEqualsSign.x, layout::kEqualsSign.y);
}

// Also writes the correction after a wrong answer. Digits run left to right from first: 17 from x
// = 160 with step 10 puts 1 at 160 and 7 at 170, while a one-digit sum fills just the first place.
void Factdrill::DrawSumFrom(TopLeft first, int step) {
  for (int i = 1; i <= CurrentProblem.SumDigitCount(); ++i) {
    DrawBigDigit(CurrentProblem.SumDigit(i), first.x + step * (i - 1), first.y, kDigitColour);
  }
}

void Factdrill::RunDemonstration() {
  runtime_.PrintAt(kCountRow, kCountColumn, texts::kCount);
  DrawScene(layout::kGroupTop, kDemonstrationPace, SceneWaits::kBetweenSteps);
  DrawSumFrom(layout::kDemonstrationSum, layout::kDemonstrationSumStep);
}

void Factdrill::RunExamplesWithHelp() {
  DrawScene(layout::kExamplesFirstGroupTop, kWorkedPace, SceneWaits::kNone);
  AnswerWithHelp();
}

void Factdrill::RunDoItYourself() {
  DrawScene(layout::kGroupTop, kWorkedPace, SceneWaits::kNone);
  AnswerAndJudge(kDoItYourselfLayout);
}

}  // namespace tutor
