// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces the four options share: the lesson messages on the praise row, the closing picture
// swap and the correct answer after a wrong one.
#include <string>

#include "colsum/colsum_lesson.h"
#include "colsum/colsum_texts.h"

namespace tutor {

namespace texts = colsum_texts;
namespace layout = colsum_layout;

std::string Colsum::AddColumnMessage(int column) const {
  return std::string(texts::kAddThe) + ColumnNames[ColumnNameSlot(DigitCount, column)] +
         ColumnSuffix;
}

// Names the carry out of column k, which goes into column k - 1.
std::string Colsum::CarryMessage(int column) const {
  return std::string(texts::kCarryThe) + CurrentProblem.CarryTexts[column - 1] +
         std::string(texts::kFullStop);
}

void Colsum::PrintMessage(int column, std::string_view text) {
  runtime_.Locate(PraiseRow, column);
  runtime_.Print(text);
}

void Colsum::SwapInFinishPicture() {
  runtime_.Put(block_.LessonPicture, layout::kLessonPicture.x, layout::kLessonPicture.y,
               PutAction::kExclusiveOr);
  runtime_.Put(block_.FinishPicture, layout::kFinishPicture.x, layout::kFinishPicture.y,
               PutAction::kReplace);
}

void Colsum::ShowCorrectAnswer() {
  ClearPraiseRow();
  PrintMessage(layout::kMessageColumn, std::string(texts::kCorrectAnswerIs) +
                                           CurrentProblem.AnswerWithComma() +
                                           std::string(texts::kFullStop));
}

}  // namespace tutor
