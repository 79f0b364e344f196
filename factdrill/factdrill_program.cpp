// The addition-facts tutor: start-up tables and main entry.
#include "factdrill/factdrill.h"

#include "art_tables.h"
#include "lessonlib/not_ready.h"

namespace tutor {

const ProgramVariant kFactdrillVariant{
    ProgramKind::kFactdrill, "factdrill", 1,
    TitleTable{art::FactdrillTitleWidth, art::FactdrillTitleHeight, art::FactdrillTitleFirstByte,
               art::FactdrillTitleWordCount, art::FactdrillTitleWords}};

namespace {

class Factdrill : public Lesson {
 public:
  Factdrill(Runtime& runtime, SharedBlock& block) : Lesson(runtime, block, kFactdrillVariant) {}

 protected:
  void ReadStartupTables() override {
    OptionNames = {"", "Demonstration", "Examples with help", "Do it yourself", "Speed Drill"};
    PraiseFirstWords = {"", "", "Good", "Very", "Nice"};
    PraiseSecondWords = {"", "Great!", "job!", "good!", "work!"};
  }
  void MainEntry() override { ShowLessonNotReady(*this, 18, 5); }
};

}  // namespace

std::unique_ptr<Lesson> MakeFactdrill(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Factdrill>(runtime, block);
}

}  // namespace tutor
