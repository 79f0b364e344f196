// SPDX-License-Identifier: GPL-3.0-or-later
// The answer phases: mode 2's digit-by-digit answer with a second try, and the whole answer of
// modes 3 and 4, judged once it is typed and, when wrong, crossed out and corrected.
#include <string>

#include "factdrill/factdrill_lesson.h"
#include "factdrill/factdrill_texts.h"
#include "lessonlib/answer_log.h"
#include "lessonlib/fact_texts.h"

namespace tutor {

namespace {

namespace texts = factdrill_texts;
namespace layout = fact_layout;

constexpr int kDigitColour = 3;

constexpr int kAddRow = 9, kAddColumn = 35;
constexpr int kTryRow = 8, kTryColumn = 36;
constexpr int kAgainRow = 9, kAgainColumn = 35;

constexpr double kBeforeBlankingAMiss = 0.5;
constexpr double kBeforeGivingAway = 1.5;
constexpr double kBeforeCorrection = 1.0;
constexpr double kDrillBeforeCrossOut = 0.7;
constexpr double kAfterCorrection = 2.0;

TopLeft CellAt(TopLeft first, int step, int i) { return {first.x + step * (i - 1), first.y}; }

}  // namespace

void Factdrill::AnswerWithHelp() {
  MissFlag = 0;
  runtime_.PrintAt(kAddRow, kAddColumn, fact_texts::kAdd);
  for (int i = 1; i <= CurrentProblem.SumDigitCount(); ++i) {
    const TopLeft cell = CellAt(layout::kHelpFirstCell, layout::kHelpCellStep, i);
    const int expected = CurrentProblem.SumDigit(i);
    if (i == 2 && MissFlag == 1) {
      // The first digit was given away: the pupil counts on for the second.
      MissFlag = 0;
      runtime_.PrintAt(kAddRow, kAddColumn, fact_texts::kCount);
    }
    // A digit gets one second try; after a second miss it is shown.
    for (;;) {
      ReadDigitInto(cell);
      if (KeyValue == expected) {
        MissFlag = 0;
        break;
      }
      DelaySeconds = kBeforeBlankingAMiss;
      Pause();
      FillBox({cell.x, cell.y, cell.x + layout::kCellWidth - 1, cell.y + layout::kCellHeight - 1},
              0);
      if (MissFlag == 1) {
        DelaySeconds = kBeforeGivingAway;
        Pause();
        DrawBigDigit(expected, cell.x, cell.y, kDigitColour);
        runtime_.Say(std::string(texts::kSaidItIs) + std::to_string(expected) +
                     std::string(texts::kSaidFullStop));
        break;
      }
      MissFlag = 1;
      runtime_.PrintAt(kTryRow, kTryColumn, texts::kTry);
      runtime_.PrintAt(kAgainRow, kAgainColumn, texts::kAgain);
      runtime_.SayShown(std::string(texts::kTry) + " " + std::string(texts::kAgain), kTryRow,
                        kAgainRow);
    }
    FillBox(layout::kHelpCueArea, 0);
  }
  if (MissFlag == 0) RewardRightAnswer();
}

void Factdrill::AnswerAndJudge(const AnswerLayout& answer) {
  const bool doItYourself = answer.mode == JudgedMode::kDoItYourself;
  MissFlag = 0;
  runtime_.PrintAt(kAddRow, kAddColumn, fact_texts::kAdd);
  // Said at every problem, also where the row already showed it.
  runtime_.SayShown(fact_texts::kAdd, kAddRow, kAddRow);
  // Timed from the moment the answer can be typed, the fact and its pictures all shown.
  const double shownAt = runtime_.TimingClock();
  std::string typed;
  for (int i = 1; i <= CurrentProblem.SumDigitCount(); ++i) {
    ReadDigitInto(CellAt(answer.firstCell, answer.cellStep, i));
    typed += static_cast<char>('0' + KeyValue);
    if (KeyValue != CurrentProblem.SumDigit(i)) MissFlag = 1;
    if (doItYourself) FillBox(layout::kJudgedCueRows, 0);
  }
  RecordAnswer({CurrentProblem.Addend1, CurrentProblem.Addend2}, typed,
               answers::ElapsedMilliseconds(shownAt, runtime_.TimingClock()));
  if (MissFlag == 0) {
    RewardRightAnswer();
    return;
  }
  if (doItYourself) {
    HalfPause();
    PlayWrongCue();
    ShowWrongAnswerMessage();
    CrossOutAnswer(answer);
    DelaySeconds = kBeforeCorrection;
    Pause();
  } else {
    PlayWrongCue();
    FillBox(layout::kJudgedCueRows, 0);
    ShowWrongAnswerMessage();
    DelaySeconds = kDrillBeforeCrossOut;
    Pause();
    CrossOutAnswer(answer);
  }
  DrawSumFrom(answer.correction, answer.correctionStep);
  runtime_.Say(std::string(fact_texts::kSaidAnswerIs) + CurrentProblem.SumText +
               std::string(fact_texts::kSaidFullStop));
  DelaySeconds = kAfterCorrection;
  Pause();
}

}  // namespace tutor
