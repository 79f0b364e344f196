// The addition-worksheet printer: start-up and main entry.
#include "sumsheet/sumsheet.h"

#include "art_tables.h"
#include "lessonlib/not_ready.h"

namespace tutor {

const ProgramVariant kSumsheetVariant{
    ProgramKind::kSumsheet, "sumsheet", 0,
    TitleTable{art::SumsheetTitleWidth, art::SumsheetTitleHeight, art::SumsheetTitleFirstByte,
               art::SumsheetTitleWordCount, art::SumsheetTitleWords}};

namespace {

class Sumsheet : public Lesson {
 public:
  Sumsheet(Runtime& runtime, SharedBlock& block) : Lesson(runtime, block, kSumsheetVariant) {}

 protected:
  void MainEntry() override { ShowLessonNotReady(*this, 21, 1); }
};

}  // namespace

std::unique_ptr<Lesson> MakeSumsheet(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Sumsheet>(runtime, block);
}

}  // namespace tutor
