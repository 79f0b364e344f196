// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing the addition-facts lessons share: the work frame, the counted scene, the big fact
// on one line, the answer cells and the taking back of a wrong answer.
#include <string>

#include "lessonlib/fact_lesson.h"
#include "lessonlib/fact_texts.h"

namespace tutor {

namespace {

namespace texts = fact_texts;
namespace layout = fact_layout;

// Draws an addition fact in two forms, a paced scene with pictures to count and a plain line of
// big digits, along with the frame, the answer cells and the marks for a wrong answer. The
// problem's numbers, picture and frame tile come from CurrentProblem, so it must be set first.
// Timed steps write their length to DelaySeconds and then call Pause, and a typed digit is taken
// from KeyValue after ReadDigit.
constexpr int kDigitColour = 3;
constexpr int kSignColour = 3;
constexpr int kCursorColour = 3;
constexpr int kCrossOutColour = 2;
constexpr int kCrossOutStrokes = 3;
constexpr int kCrossOutDrop = 12;

constexpr double kAfterAddendDigit = 0.5;
constexpr double kAfterGroup = 2.0;

constexpr int kNotRow = 9, kNotColumn = 36;
constexpr int kQuiteRow = 10, kQuiteColumn = 35;

// The equals sign: two bars 12 pixels long and 2 high, two blank rows apart.
constexpr int kEqualsLeft = 10, kEqualsRight = 21;
constexpr int kUpperBarTop = 4, kLowerBarTop = 8, kBarHeight = 2;

}  // namespace

void FactLesson::DrawWorkFrame() {
  // The band is blanked first: the fill stops at colour 1, and the two-row tile 4 leaves colour-1
  // pixels in the band that would keep the next problem's pattern out.
  FillBox(layout::kFrameOuter, 0);
  // Both outlines must be closed before the tile goes in, as they are what keeps the fill inside
  // the band.
  OutlineBox(layout::kFrameOuter, layout::kFrameColour);
  OutlineBox(layout::kFrameInner, layout::kFrameColour);
  runtime_.screen().PaintTile(layout::kFrameBandSeed.x, layout::kFrameBandSeed.y,
                              CurrentProblem.FrameTile, layout::kFrameColour);
}

void FactLesson::ClearWorkAreas() {
  for (const CornerBox& area : layout::kWorkAreas) FillBox(area, 0);
}

void FactLesson::FillBox(const CornerBox& box, int colour) {
  runtime_.Line(box.x1, box.y1, box.x2, box.y2, colour, LineShape::kFilledBox);
}

void FactLesson::OutlineBox(const CornerBox& box, int colour) {
  runtime_.Line(box.x1, box.y1, box.x2, box.y2, colour, LineShape::kBoxOutline);
}

void FactLesson::DrawEqualsSign(int x, int y) {
  // The corners belong to the box, hence the - 1: a bar with its top at y + 4 and a height of 2
  // covers rows y + 4 and y + 5.
  runtime_.Line(x + kEqualsLeft, y + kUpperBarTop, x + kEqualsRight,
                y + kUpperBarTop + kBarHeight - 1, kSignColour, LineShape::kFilledBox);
  runtime_.Line(x + kEqualsLeft, y + kLowerBarTop, x + kEqualsRight,
                y + kLowerBarTop + kBarHeight - 1, kSignColour, LineShape::kFilledBox);
}

void FactLesson::PutCountingPicture(int x, int y, double pace, int count) {
  // With exclusive or, a picture shows in its own colours only on colour 0, and a second put at
  // the same place takes it away again.
  runtime_.Put(block_.CountingPictures.at(static_cast<size_t>(CurrentProblem.PictureChoice)), x, y,
               PutAction::kExclusiveOr);
  PlayStepCue();
  // A count of 0 means no number is spoken; the cue and the pause stay.
  if (count > 0) runtime_.Say(std::to_string(count));
  DelaySeconds = pace;
  Pause();
}

void FactLesson::DrawCountingGroup(int n, int left, int top, double pace, Counting counting) {
  int count = 0;
  // The places already centre a small group: two pictures start 16 right and 25 down (12 + 13)
  // from left and top. With n at 0 nothing is drawn.
  for (const TopLeft& place : CountingGroupPositions(n, left, top)) {
    ++count;
    PutCountingPicture(place.x, place.y, pace, counting == Counting::kAloud ? count : 0);
  }
}

void FactLesson::SayProblem() {
  runtime_.Say(std::to_string(CurrentProblem.Addend1) + std::string(texts::kSaidPlus) +
               std::to_string(CurrentProblem.Addend2));
}

void FactLesson::SaySum() {
  runtime_.Say(std::to_string(CurrentProblem.Addend1) + std::string(texts::kSaidPlus) +
               std::to_string(CurrentProblem.Addend2) + std::string(texts::kSaidIs) +
               CurrentProblem.SumText);
}

void FactLesson::WaitInScene(SceneWaits waits, double seconds) {
  // This skips only the waits between the parts of a scene; the pictures of a group still keep
  // their pace.
  if (waits == SceneWaits::kNone) return;
  DelaySeconds = seconds;
  Pause();
}

void FactLesson::DrawScene(int firstGroupTop, double pace, SceneWaits waits, Counting counting) {
  const FactProblem& problem = CurrentProblem;
  SayProblem();
  DrawBigDigit(problem.Addend1, layout::kFirstAddendDigit.x, layout::kFirstAddendDigit.y,
               kDigitColour);
  WaitInScene(waits, kAfterAddendDigit);
  DrawCountingGroup(problem.Addend1, layout::kFirstGroupLeft, firstGroupTop, pace, counting);
  WaitInScene(waits, kAfterGroup);
  DrawPlusSign(layout::kUpperPlusSign.x, layout::kUpperPlusSign.y);
  DrawPlusSign(layout::kLowerPlusSign.x, layout::kLowerPlusSign.y);
  DrawBigDigit(problem.Addend2, layout::kSecondAddendDigit.x, layout::kSecondAddendDigit.y,
               kDigitColour);
  WaitInScene(waits, kAfterAddendDigit);
  // Counting starts again for the second group: 3+4 aloud is 1 2 3, then 1 2 3 4, not on to 7.
  DrawCountingGroup(problem.Addend2, layout::kSecondGroupLeft, layout::kGroupTop, pace, counting);
  WaitInScene(waits, kAfterGroup);
  DrawEqualsSign(layout::kEqualsSign.x, layout::kEqualsSign.y);
}

void FactLesson::DrawBigFact() {
  // Each addend gets a single glyph, so it must be a valid index into DigitGlyphs; at() throws
  // otherwise.
  DrawBigDigit(CurrentProblem.Addend1, layout::kDrillFirstAddendDigit.x,
               layout::kDrillFirstAddendDigit.y, kDigitColour);
  DrawPlusSign(layout::kDrillPlusSign.x, layout::kDrillPlusSign.y);
  DrawBigDigit(CurrentProblem.Addend2, layout::kDrillSecondAddendDigit.x,
               layout::kDrillSecondAddendDigit.y, kDigitColour);
  DrawEqualsSign(layout::kDrillEqualsSign.x, layout::kDrillEqualsSign.y);
}

void FactLesson::DrawSumFrom(TopLeft first, int step) {
  // SumDigit is asked from 1, so the first digit lands exactly on first and the second one step
  // further.
  for (int i = 1; i <= CurrentProblem.SumDigitCount(); ++i) {
    DrawBigDigit(CurrentProblem.SumDigit(i), first.x + step * (i - 1), first.y, kDigitColour);
  }
}

void FactLesson::DrawCursor(TopLeft cell) {
  FillBox({cell.x, cell.y + layout::kCursorTop, cell.x + layout::kCellWidth - 1,
           cell.y + layout::kCellHeight - 1},
          kCursorColour);
}

void FactLesson::ReadDigitInto(TopLeft cell) {
  DrawCursor(cell);
  ReadDigit();
  // The digit is put with kReplace, so it overwrites the cursor pixels under it without a separate
  // erase.
  DrawBigDigit(KeyValue, cell.x, cell.y, kDigitColour);
}

void FactLesson::ShowWrongAnswerMessage() {
  runtime_.PrintAt(kNotRow, kNotColumn, texts::kNot);
  runtime_.PrintAt(kQuiteRow, kQuiteColumn, texts::kQuite);
  runtime_.SayShown(std::string(texts::kNot) + " " + std::string(texts::kQuite), kNotRow,
                    kQuiteRow);
}

// Three strokes from the top left of the typed answer to the bottom right, side by side.
void FactLesson::CrossOutAnswer(const AnswerLayout& answer) {
  // The length follows the digits of the right sum, not the typed ones: for 12 the strokes end two
  // cell steps past the first cell's x, plus 1 to 3 pixels.
  const int endX = answer.firstCell.x + answer.cellStep * CurrentProblem.SumDigitCount();
  for (int j = 1; j <= kCrossOutStrokes; ++j) {
    runtime_.Line(answer.crossOut.x + j, answer.crossOut.y, endX + j,
                  answer.crossOut.y + kCrossOutDrop, kCrossOutColour);
  }
}

}  // namespace tutor
