// SPDX-License-Identifier: GPL-3.0-or-later
// Options 3 and 4: the pupil types the answer digit by digit from the ones; the whole answer is
// judged once it is complete.
#include <string>

#include "colsum/colsum_lesson.h"
#include "colsum/colsum_texts.h"
#include "lessonlib/keys.h"

namespace tutor {

namespace {
namespace texts = colsum_texts;
namespace layout = colsum_layout;

enum class AnswerJudgement { kRight, kWrong };
}  // namespace

void Colsum::RunStepByStep() {
  AnswerJudgement judgement = AnswerJudgement::kRight;
  DrawProblem();
  for (int k = DigitCount; k >= CurrentProblem.LeftmostAnswerColumn(); --k) {
    LetWordsFinish();  // the problem's words before the first column's message
    ClearPraiseRow();
    PrintMessage(layout::kMessageColumn, AddColumnMessage(k));
    if (k > 0) HighlightColumn(k, kMarkedColour);
    DrawCursorBar(k);
    ReadDigit();
    DrawAnswerDigit(k, KeyValue);
    if (KeyValue != CurrentProblem.AnswerDigit(k)) judgement = AnswerJudgement::kWrong;
    if (IsCommaColumn(DigitCount, k)) {
      runtime_.Locate(layout::kNoteRow, layout::kMessageColumn);
      runtime_.Print(texts::kIllPutInComma);
      runtime_.SayShown(texts::kIllPutInComma, layout::kNoteRow, layout::kNoteRow);
      PutAnswerComma();
      Pause();
      ClearPraiseRow();
    }
    HighlightColumn(k, kNormalColour);
    ClearFromRow(layout::kNoteRow);
  }
  if (judgement == AnswerJudgement::kRight) {
    SwapInFinishPicture();
    RewardRightAnswer();
  } else {
    PlayWrongCue();
    ShowCorrectAnswer();
  }
}

// One attempt at the whole answer, typed into typedAnswer in reading order; Esc wipes the
// digits typed so far and ends the attempt early.
Colsum::AnswerAttempt Colsum::TypeWholeAnswer(std::string& typedAnswer) {
  typedAnswer.clear();
  for (int k = DigitCount; k >= CurrentProblem.LeftmostAnswerColumn(); --k) {
    ShowRestartHint();
    DrawCursorBar(k);
    ReadDigit();
    if (KeyText == keys::kEsc) {
      ClearFromPixelRow(Layout.AnswerY + 5);
      runtime_.Put(block_.LessonPicture, layout::kLessonPicture.x, layout::kLessonPicture.y,
                   PutAction::kReplace);
      return AnswerAttempt::kStartedAgain;
    }
    typedAnswer.insert(0, KeyText);
    DrawAnswerDigit(k, KeyValue);
    if (IsCommaColumn(DigitCount, k)) PutAnswerComma();
  }
  if (CurrentProblem.HasFinalCarry()) ClearFromRow(layout::kNoteRow);
  return AnswerAttempt::kComplete;
}

void Colsum::RunAnswersOnly() {
  DrawProblem();
  std::string typedAnswer;
  while (TypeWholeAnswer(typedAnswer) == AnswerAttempt::kStartedAgain) {
  }
  if (typedAnswer == CurrentProblem.SumText) {
    SwapInFinishPicture();
    RewardRightAnswer();
  } else {
    ShowCorrectAnswer();
    PlayWrongCue();
  }
  ClearFromPixelRow(layout::kReminderTopPixelRow);
}

}  // namespace tutor
