// SPDX-License-Identifier: GPL-3.0-or-later
// factpractice as a program of the shared frame: its variant, its start-up tables and its entry.
#include <memory>

#include "art_tables.h"
#include "factpractice/factpractice.h"
#include "factpractice/factpractice_description.h"
#include "factpractice/factpractice_lesson.h"
#include "factpractice/factpractice_texts.h"

namespace tutor {

// The teacher's view names the recorded set as the lesson does; it is kept in mode slot 1.
static_assert(kFactpracticeLesson.scoredModes[0].name == factpractice_texts::kOptionNames[0]);

// Joins the practice to the shared frame. The constructor hands this variant to the fact lesson
// base, the start-up override fills the praise words, and MainEntry passes control to the practice
// itself. The lesson number is taken from the description's score slot, so the 3 is written in one
// place.
const ProgramVariant kFactpracticeVariant{
    .name = "factpractice",
    .lessonNumber = kFactpracticeLesson.scoreSlot,
    .title = TitleTable{art::FactpracticeTitleWidth, art::FactpracticeTitleHeight,
                        art::FactpracticeTitleFirstByte, art::FactpracticeTitleWordCount,
                        art::FactpracticeTitleWords},
    .routines =
        RoutineVariant{
            .routines = Routines({
                Routine::kWaitEscOrSpace,
                Routine::kReadMenuChoice,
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
    .optionNames = factpractice_texts::kOptionNames,
    .optionMenu = {},
    .saidTitle = factpractice_texts::kSaidTitle,
};

Factpractice::Factpractice(Runtime& runtime, SharedBlock& block)
    : FactLesson(runtime, block, kFactpracticeVariant) {}

// Moves the praise tables up by one, as the frame's entries are filled from 1. Table index 1 goes
// to entry 2 and gives "Good" with "job!"; entry 0 is left alone here. Both words of a pair must
// stay at the same index.
void Factpractice::ReadStartupTables() {
  // The first table's size bounds both reads, which holds because both tables are declared with
  // four entries.
  for (size_t j = 0; j < factpractice_texts::kPraiseFirstWords.size(); ++j) {
    PraiseFirstWords[j + 1] = factpractice_texts::kPraiseFirstWords[j];
    PraiseSecondWords[j + 1] = factpractice_texts::kPraiseSecondWords[j];
  }
}

// RunPractice is declared noreturn, so control does not come back here; the lesson leaves through
// its results or the menu.
void Factpractice::MainEntry() { RunPractice(); }

// The caller owns the lesson, and sees it only as a Lesson.
std::unique_ptr<Lesson> MakeFactpractice(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Factpractice>(runtime, block);
}

}  // namespace tutor
