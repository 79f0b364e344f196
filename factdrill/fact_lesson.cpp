// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson flow: the option menu, the problem count and the problem set, which ends in the
// shared results step.
#include "factdrill/factdrill_lesson.h"
#include "lessonlib/keys.h"

namespace tutor {

namespace {

namespace layout = fact_layout;

constexpr int kFirstProblemClearRow = 9;

}  // namespace

void Factdrill::MakeFactProblem() { CurrentProblem = tutor::MakeFactProblem(runtime_.random()); }

void Factdrill::RunFactLesson() {
  ShowMenuScreen();
  ProblemCount = AskProblemCount();
  RunProblemSet();
}

void Factdrill::ShowMenuScreen() {
  DrawMainScreen();
  runtime_.Put(block_.LessonPicture, layout::kMenuLessonPicture.x, layout::kMenuLessonPicture.y,
               PutAction::kExclusiveOr);
  ShowOptionMenu();
}

void Factdrill::RunMode() {
  switch (LessonMode.Number()) {
    case LessonOption::kDemonstration:
      RunDemonstration();
      break;
    case LessonOption::kExamplesWithHelp:
      RunExamplesWithHelp();
      break;
    case LessonOption::kDoItYourself:
      RunDoItYourself();
      break;
    default:
      RunSpeedDrill();
      break;
  }
}

void Factdrill::RunProblemSet() {
  ProblemsDone = 1;
  MakeFactProblem();
  ClearFromRow(kFirstProblemClearRow);
  if (LessonMode.IsScored()) {
    // Drawn again without the corner picture: the SCORE box takes its place.
    DrawMainScreen();
    DrawScoreScreen();
  }
  for (;;) {
    runtime_.Put(block_.LessonPicture, layout::kLessonPicture.x, layout::kLessonPicture.y,
                 PutAction::kReplace);
    DrawWorkFrame();
    RunMode();
    // The next problem is made before the pause, also after the last one.
    MakeFactProblem();
    // The speed drill goes straight on: it has no pause, so it cannot be left early.
    if (!LessonMode.IsAnswersOnly()) {
      ContinuePause();
      if (KeyText == keys::kEsc) break;
    } else {
      LetWordsFinish();  // the next problem is heard as it appears
    }
    if (ProblemsDone >= ProblemCount) break;
    ClearWorkAreas();
    ++ProblemsDone;
  }
  ShowResults();
}

void Factdrill::DrawWorkFrame() {
  // The band is blanked first: the fill stops at colour 1, and the two-row tile 4 leaves colour-1
  // pixels in the band that would keep the next problem's pattern out.
  FillBox(layout::kFrameOuter, 0);
  OutlineBox(layout::kFrameOuter, layout::kFrameColour);
  OutlineBox(layout::kFrameInner, layout::kFrameColour);
  runtime_.screen().PaintTile(layout::kFrameBandSeed.x, layout::kFrameBandSeed.y,
                              CurrentProblem.FrameTile, layout::kFrameColour);
}

void Factdrill::ClearWorkAreas() {
  for (const CornerBox& area : layout::kWorkAreas) FillBox(area, 0);
}

void Factdrill::FillBox(const CornerBox& box, int colour) {
  runtime_.Line(box.x1, box.y1, box.x2, box.y2, colour, LineShape::kFilledBox);
}

void Factdrill::OutlineBox(const CornerBox& box, int colour) {
  runtime_.Line(box.x1, box.y1, box.x2, box.y2, colour, LineShape::kBoxOutline);
}

}  // namespace tutor
