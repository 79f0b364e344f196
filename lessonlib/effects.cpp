// SPDX-License-Identifier: GPL-3.0-or-later
// The SCORE box, rewarding a right answer, the sound cues and the wait for Space or Esc.
#include <cmath>
#include <string>

#include "lessonlib/cues.h"
#include "lessonlib/keys.h"
#include "lessonlib/lesson.h"
#include "lessonlib/routine_variants.h"
#include "lessonlib/said_texts.h"
#include "runtime/number_text.h"

namespace tutor {

namespace {

// The SCORE box in the top right corner: outline, label, and the black field for the number.
constexpr int kBoxLeft = 248, kBoxTop = 6, kBoxRight = 305, kBoxBottom = 38;
constexpr int kLabelRow = 2, kLabelColumn = 33;
constexpr const char* kScoreLabel = "SCORE";
constexpr int kScoreRow = 4, kScoreColumn = 33;
constexpr int kFieldLeft = 253, kFieldTop = 17, kFieldRight = 300, kFieldBottom = 33;
constexpr int kBoxInk = 3, kBoxInside = 2;
struct Point {
  int x, y;
};
// Inside the letters' closed parts and the box itself, in this order.
constexpr Point kBoxFillPoints[] = {{283, 10}, {275, 11}, {292, 20}};

constexpr int kPraiseChoices = 4;
constexpr int kCentreColumn = 20;
constexpr int kPraisePairRow = 9, kPraisePairColumn = 34;

// The continue prompt of the worksheets: the strip it clears before and after.
constexpr int kWorksheetStripTop = 180, kWorksheetStripBottom = 195;
constexpr int kWorksheetClearTop = 177, kWorksheetClearBottom = 199;
constexpr int kWorksheetEscClearRow = 9;

int PickPraise(Runtime& runtime) {
  return static_cast<int>(std::floor(runtime.Rnd() * kPraiseChoices)) + 1;
}

}  // namespace

void Lesson::DrawScoreScreen() {
  const RoutineVariant& routines = RequireRoutine(variant_, Routine::kDrawScoreScreen);
  if (routines.scoreScreen == ScoreScreenStart::kDrawsMainScreen) DrawMainScreen();
  runtime_.Line(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kBoxInk, LineShape::kBoxOutline);
  runtime_.Locate(kLabelRow, kLabelColumn);
  runtime_.Print(kScoreLabel);
  for (const Point& point : kBoxFillPoints) runtime_.Paint(point.x, point.y, kBoxInside, kBoxInk);
  // Whatever closed parts of the letters the three points miss with this font are filled too,
  // so the inside is colour 2 throughout and only the letters stay colour 3.
  const Screen& screen = runtime_.screen();
  for (int y = kBoxTop + 1; y < kBoxBottom; ++y) {
    for (int x = kBoxLeft + 1; x < kBoxRight; ++x) {
      if (screen.Pixel(x, y) != kBoxInside && screen.Pixel(x, y) != kBoxInk) {
        runtime_.Paint(x, y, kBoxInside, kBoxInk);
      }
    }
  }
  runtime_.Line(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom, 0, LineShape::kFilledBox);
  ShowScore();
}

void Lesson::ShowScore() {
  RequireRoutine(variant_, Routine::kShowScore);
  runtime_.Locate(kScoreRow, kScoreColumn);
  runtime_.PrintUsing(ScoreFormat, Score);
  // Said with its label, so that a number heard alone is never taken for part of a problem.
  runtime_.SayShown(std::string(kScoreLabel) + NumberText(Score), kLabelRow, kScoreRow);
}

void Lesson::RewardRightAnswer() {
  const RoutineVariant& routines = RequireRoutine(variant_, Routine::kRewardRightAnswer);
  ++Score;
  if (routines.reward == RewardStyle::kSlidingPraise) {
    ShowPraise();
    ShowScore();
    PlayRightCue();
    return;
  }
  if (LessonMode.IsScored()) ShowScore();
  if (!LessonMode.IsAnswersOnly()) ShowPraise();
  PlayRightCue();
}

void Lesson::ShowPraise() {
  const RoutineVariant& routines = RequireRoutine(variant_, Routine::kShowPraise);
  const int choice = PickPraise(runtime_);
  if (routines.reward == RewardStyle::kPraisePairs) {
    runtime_.Locate(kPraisePairRow, kPraisePairColumn);
    runtime_.Print(PraiseFirstWords[choice]);
    runtime_.Locate(kPraisePairRow + 1, kPraisePairColumn);
    runtime_.Print(PraiseSecondWords[choice]);
    runtime_.SayShown(PraiseFirstWords[choice] + " " + PraiseSecondWords[choice], kPraisePairRow,
                      kPraisePairRow + 1);
    return;
  }
  // The word slides from the left edge to its place in one step per column, with no delay of
  // its own; each step is shown as a frame.
  const std::string word = block_.PraiseWords[choice] + "!";
  const int lastColumn = kCentreColumn - static_cast<int>(word.size());
  for (int column = 1; column <= lastColumn; ++column) {
    ClearPraiseRow();
    runtime_.Locate(PraiseRow, column);
    runtime_.Print(word);
    runtime_.ShowFrame();
  }
  runtime_.SayShown(word, PraiseRow, PraiseRow);
}

void Lesson::PlayRightCue() {
  RequireRoutine(variant_, Routine::kPlayRightCue);
  runtime_.Play(cues::kRightAnswer);
}

void Lesson::PlayWrongCue() {
  RequireRoutine(variant_, Routine::kPlayWrongCue);
  runtime_.Play(cues::kWrongAnswer);
}

void Lesson::PlayStepCue() {
  RequireRoutine(variant_, Routine::kPlayStepCue);
  runtime_.Play(cues::kCountingStep);
}

void Lesson::ContinuePause() {
  const ContinueRule& rule = variant_.routines.continuePause;
  switch (rule.style) {
    case ContinueStyle::kTutor:
      runtime_.Put(block_.ContinuePicture, rule.pictureX, rule.pictureY, PutAction::kExclusiveOr);
      runtime_.Say(said_texts::kContinue);
      if (!LessonMode.IsScored()) PlayRightCue();
      WaitEscOrSpace();
      return;
    case ContinueStyle::kPlain:
      runtime_.Put(block_.ContinuePicture, rule.pictureX, rule.pictureY, PutAction::kExclusiveOr);
      runtime_.Say(said_texts::kContinue);
      WaitEscOrSpace();
      return;
    case ContinueStyle::kWorksheet:
      runtime_.Line(0, kWorksheetStripTop, kScreenWidth - 1, kWorksheetStripBottom, 0,
                    LineShape::kFilledBox);
      runtime_.Put(block_.ContinuePicture, rule.pictureX, rule.pictureY, PutAction::kExclusiveOr);
      runtime_.Say(said_texts::kContinue);
      runtime_.Play(cues::kWorksheetContinue);
      do {
        WaitKey();
      } while (KeyText != keys::kSpace && KeyText != keys::kEsc);
      if (KeyText == keys::kSpace) {
        runtime_.Line(0, kWorksheetClearTop, kScreenWidth - 1, kWorksheetClearBottom, 0,
                      LineShape::kFilledBox);
      } else {
        ClearFromRow(kWorksheetEscClearRow);
      }
      return;
  }
}

}  // namespace tutor
