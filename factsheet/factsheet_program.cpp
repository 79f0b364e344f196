// factsheet as a program of the shared frame: its variant and its entry.
#include "factsheet/factsheet.h"

#include "art_tables.h"
#include "factsheet/factsheet_lesson.h"

namespace tutor {

const ProgramVariant kFactsheetVariant{
    ProgramKind::kFactsheet, "factsheet", 0,
    TitleTable{art::FactsheetTitleWidth, art::FactsheetTitleHeight, art::FactsheetTitleFirstByte,
               art::FactsheetTitleWordCount, art::FactsheetTitleWords}};

Factsheet::Factsheet(Runtime& runtime, SharedBlock& block)
    : Lesson(runtime, block, kFactsheetVariant) {}

std::unique_ptr<Lesson> MakeFactsheet(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Factsheet>(runtime, block);
}

}  // namespace tutor
