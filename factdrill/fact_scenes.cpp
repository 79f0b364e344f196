// SPDX-License-Identifier: GPL-3.0-or-later
// Modes 1 to 3: both addends as big digits on the digit line and as groups of counting pictures
// in the work frame, then the sum shown, typed with help, or typed and judged.
#include <string>

#include "factdrill/factdrill_lesson.h"
#include "lessonlib/fact_texts.h"

namespace tutor {

namespace {

namespace texts = fact_texts;
namespace layout = fact_layout;

constexpr double kDemonstrationPace = 1.0;
constexpr double kWorkedPace = 0.25;

constexpr int kCountRow = 9, kCountColumn = 34;

}  // namespace

void Factdrill::RunDemonstration() {
  runtime_.PrintAt(kCountRow, kCountColumn, texts::kCount);
  runtime_.SayShown(texts::kCount, kCountRow, kCountRow);
  DrawScene(layout::kGroupTop, kDemonstrationPace, SceneWaits::kBetweenSteps, Counting::kAloud);
  DrawSumFrom(layout::kDemonstrationSum, layout::kDemonstrationSumStep);
  SaySum();
}

void Factdrill::RunExamplesWithHelp() {
  DrawScene(layout::kExamplesFirstGroupTop, kWorkedPace, SceneWaits::kNone, Counting::kAloud);
  AnswerWithHelp();
}

void Factdrill::RunDoItYourself() {
  DrawScene(layout::kGroupTop, kWorkedPace, SceneWaits::kNone, Counting::kSilent);
  AnswerAndJudge(kDoItYourselfLayout);
}

}  // namespace tutor
