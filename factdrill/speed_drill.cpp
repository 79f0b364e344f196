// SPDX-License-Identifier: GPL-3.0-or-later
// Mode 4: the problem on one line inside the frame, without pictures, praise or pause.
#include "factdrill/factdrill_lesson.h"

namespace tutor {

void Factdrill::RunSpeedDrill() {
  SayProblem();
  DrawBigFact();
  AnswerAndJudge(kSpeedDrillLayout);
}

}  // namespace tutor
