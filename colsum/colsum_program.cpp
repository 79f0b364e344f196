// colsum as a program of the shared frame: its variant, its start-up tables and its entry.
#include <memory>

#include "art_tables.h"
#include "colsum/colsum.h"
#include "colsum/colsum_lesson.h"
#include "colsum/colsum_texts.h"

namespace tutor {

const ProgramVariant kColsumVariant{
    ProgramKind::kColsum, "colsum", 2,
    TitleTable{art::ColsumTitleWidth, art::ColsumTitleHeight, art::ColsumTitleFirstByte,
               art::ColsumTitleWordCount, art::ColsumTitleWords}};

Colsum::Colsum(Runtime& runtime, SharedBlock& block) : Lesson(runtime, block, kColsumVariant) {}

void Colsum::ReadStartupTables() {
  for (size_t j = 0; j < colsum_texts::kOptionNames.size(); ++j) {
    OptionNames[j + 1] = colsum_texts::kOptionNames[j];
  }
  for (size_t j = 0; j < colsum_texts::kColumnNames.size(); ++j) {
    ColumnNames[j + 1] = colsum_texts::kColumnNames[j];
  }
  ColumnSuffix = colsum_texts::kColumnSuffix;
}

void Colsum::MainEntry() { RunColumnLesson(); }

std::unique_ptr<Lesson> MakeColsum(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Colsum>(runtime, block);
}

}  // namespace tutor
