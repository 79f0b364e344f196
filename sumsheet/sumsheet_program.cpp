// sumsheet as a program of the shared frame: its variant and its entry.
#include "sumsheet/sumsheet.h"

#include "art_tables.h"
#include "sumsheet/sumsheet_lesson.h"

namespace tutor {

const ProgramVariant kSumsheetVariant{
    ProgramKind::kSumsheet, "sumsheet", 0,
    TitleTable{art::SumsheetTitleWidth, art::SumsheetTitleHeight, art::SumsheetTitleFirstByte,
               art::SumsheetTitleWordCount, art::SumsheetTitleWords}};

Sumsheet::Sumsheet(Runtime& runtime, SharedBlock& block) : Lesson(runtime, block, kSumsheetVariant) {}

std::unique_ptr<Lesson> MakeSumsheet(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Sumsheet>(runtime, block);
}

}  // namespace tutor
