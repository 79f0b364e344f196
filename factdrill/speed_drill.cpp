// SPDX-License-Identifier: GPL-3.0-or-later
// Mode 4: the problem on one line inside the frame, without pictures, praise or pause.
#include "factdrill/factdrill_lesson.h"

namespace tutor {

namespace {
namespace layout = fact_layout;
constexpr int kDigitColour = 3;
}  // namespace

void Factdrill::RunSpeedDrill() {
  DrawBigDigit(CurrentProblem.Addend1, layout::kDrillFirstAddendDigit.x,
               layout::kDrillFirstAddendDigit.y, kDigitColour);
  DrawPlusSign(layout::kDrillPlusSign.x, layout::kDrillPlusSign.y);
  DrawBigDigit(CurrentProblem.Addend2, layout::kDrillSecondAddendDigit.x,
               layout::kDrillSecondAddendDigit.y, kDigitColour);
  DrawEqualsSign(layout::kDrillEqualsSign.x, layout::kDrillEqualsSign.y);
  AnswerAndJudge(kSpeedDrillLayout);
}

}  // namespace tutor
