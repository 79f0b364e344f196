// The addition-facts tutor: start-up tables and main entry.
#include "factdrill/factdrill.h"

#include "art_tables.h"
#include "lessonlib/not_ready.h"

namespace tutor {

const ProgramVariant kFactdrillVariant{
    .name = "factdrill",
    .lessonNumber = 1,
    .title = TitleTable{art::FactdrillTitleWidth, art::FactdrillTitleHeight,
                        art::FactdrillTitleFirstByte, art::FactdrillTitleWordCount,
                        art::FactdrillTitleWords},
    .routines =
        RoutineVariant{
            .routines = Routines({
                Routine::kWaitEscOrSpace, Routine::kReadMenuChoice, Routine::kReadNumberField,
                Routine::kPause, Routine::kHalfPause, Routine::kDrawScoreScreen,
                Routine::kShowScore, Routine::kRewardRightAnswer, Routine::kShowPraise,
                Routine::kPlayRightCue, Routine::kPlayWrongCue, Routine::kPlayStepCue,
                Routine::kScoreFile, Routine::kShowResults, Routine::kBigDigits,
            }),
            .readDigit = kSilentDigits,
            .readDigitInRange = kSilentDigits,
            .pause = PauseLength::kDelaySeconds,
            .reward = RewardStyle::kPraisePairs,
            .scoreScreen = ScoreScreenStart::kCallerDrewMainScreen,
            .continuePause = {ContinueStyle::kTutor, 26, 171},
        },
    .startup = {PupilNames::kTaken, CommaGlyphBuild::kNotBuilt, TitleBuild::kAtFirstMainScreen,
                TutorSettings::kSet},
    .mainScreen = {MainScreenStyle::kTutor, {30, 20}, {260, 0}},
    .menuReturn = {"tutorhub", CursorAfterLoading::kHome},
};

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
