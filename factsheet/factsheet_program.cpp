// The facts-worksheet printer: start-up tables and main entry.
#include "factsheet/factsheet.h"

#include "art_tables.h"
#include "lessonlib/not_ready.h"

namespace tutor {

const ProgramVariant kFactsheetVariant{
    ProgramKind::kFactsheet, "factsheet", 0,
    TitleTable{art::FactsheetTitleWidth, art::FactsheetTitleHeight, art::FactsheetTitleFirstByte,
               art::FactsheetTitleWordCount, art::FactsheetTitleWords}};

namespace {

class Factsheet : public Lesson {
 public:
  Factsheet(Runtime& runtime, SharedBlock& block) : Lesson(runtime, block, kFactsheetVariant) {}

 protected:
  void ReadStartupTables() override {
    OptionNames = {"", "Addition Facts", "Subtraction Facts", "Return to Menu", ""};
  }
  void MainEntry() override { ShowLessonNotReady(*this, 21, 1); }
};

}  // namespace

std::unique_ptr<Lesson> MakeFactsheet(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Factsheet>(runtime, block);
}

}  // namespace tutor
