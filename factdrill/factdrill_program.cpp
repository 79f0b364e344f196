// SPDX-License-Identifier: GPL-3.0-or-later
// factdrill as a program of the shared frame: its variant, its start-up tables and its entry.
#include <memory>

#include "art_tables.h"
#include "factdrill/factdrill.h"
#include "factdrill/factdrill_description.h"
#include "factdrill/factdrill_lesson.h"
#include "factdrill/factdrill_texts.h"

namespace tutor {

// The teacher's view names a recorded mode as the lesson's own menu does: options 3 and 4 are
// mode slots 1 and 2.
static_assert(kFactdrillLesson.scoredModes[0].name == factdrill_texts::kOptionNames[2] &&
              kFactdrillLesson.scoredModes[1].name == factdrill_texts::kOptionNames[3]);

// The choices here must agree with the lesson's methods. With PauseLength::kDelaySeconds,
// AnswerWithHelp and AnswerAndJudge set DelaySeconds before each Pause. With
// kCallerDrewMainScreen, RunProblemSet calls DrawMainScreen just before DrawScoreScreen. The
// fields are designated initialisers, so they have to stay in the order RoutineVariant and
// ProgramVariant declare them.
const ProgramVariant kFactdrillVariant{
    .name = "factdrill",
    .lessonNumber = kFactdrillLesson.scoreSlot,
    .title = TitleTable{art::FactdrillTitleWidth, art::FactdrillTitleHeight,
                        art::FactdrillTitleFirstByte, art::FactdrillTitleWordCount,
                        art::FactdrillTitleWords},
    .routines =
        RoutineVariant{
            .routines = Routines({
                Routine::kWaitEscOrSpace,
                Routine::kReadMenuChoice,
                Routine::kReadNumberField,
                Routine::kPause,
                Routine::kHalfPause,
                Routine::kDrawScoreScreen,
                Routine::kShowScore,
                Routine::kRewardRightAnswer,
                Routine::kShowPraise,
                Routine::kPlayRightCue,
                Routine::kPlayWrongCue,
                Routine::kPlayStepCue,
                Routine::kScoreFile,
                Routine::kShowResults,
                Routine::kOptionMenu,
                Routine::kBigDigits,
            }),
            .readDigit = kSilentDigits,
            .readDigitInRange = kSilentDigits,
            .readYesNo = YesNoEsc::kIgnored,
            .pause = PauseLength::kDelaySeconds,
            .reward = RewardStyle::kPraisePairs,
            .scoreScreen = ScoreScreenStart::kCallerDrewMainScreen,
            .continuePause = {ContinueStyle::kTutor, 26, 171},
        },
    .startup = {PupilNames::kTaken, CommaGlyphBuild::kNotBuilt, TitleBuild::kAtFirstMainScreen,
                TutorSettings::kSet},
    .mainScreen = {MainScreenStyle::kTutor, {30, 20}, {260, 0}},
    .menuReturn = {"tutorhub", CursorAfterLoading::kHome},
    .optionNames = factdrill_texts::kOptionNames,
    .optionMenu = {fact_layout::kOptionPromptRow, fact_layout::kFirstOptionRow,
                   fact_layout::kChoicePromptRow, fact_layout::kCountPromptRow},
    .saidTitle = factdrill_texts::kSaidTitle,
};

// Nothing is left for the body: ProblemCount and MissFlag start at 0 in the class, and the praise
// words come in through ReadStartupTables.
Factdrill::Factdrill(Runtime& runtime, SharedBlock& block)
    : FactLesson(runtime, block, kFactdrillVariant) {}

// The text tables count from 0 and the praise lists from 1, so entry j goes to slot j + 1 and slot
// 0 is not written here.
void Factdrill::ReadStartupTables() {
  // The first-word table's size bounds both copies, so the two tables must keep the same length; a
  // word and its partner share an index.
  for (size_t j = 0; j < factdrill_texts::kPraiseFirstWords.size(); ++j) {
    // For j = 1 slot 2 gets "Good" and "job!"; for j = 0 slot 1 gets an empty first word and
    // "Great!", a praise of one word.
    PraiseFirstWords[j + 1] = factdrill_texts::kPraiseFirstWords[j];
    PraiseSecondWords[j + 1] = factdrill_texts::kPraiseSecondWords[j];
  }
}

// RunFactLesson is [[noreturn]]: the lesson leaves through ShowResults, so a statement added after
// this call would not run.
void Factdrill::MainEntry() { RunFactLesson(); }

// The caller owns the lesson and holds it as the base type Lesson; runtime and block are handed on
// by reference and stay the caller's.
std::unique_ptr<Lesson> MakeFactdrill(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Factdrill>(runtime, block);
}

}  // namespace tutor
