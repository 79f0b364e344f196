// SPDX-License-Identifier: GPL-3.0-or-later
// colsum as a program of the shared frame: its variant, its start-up tables and its entry.
#include <memory>

#include "art_tables.h"
#include "colsum/colsum.h"
#include "colsum/colsum_description.h"
#include "colsum/colsum_lesson.h"
#include "colsum/colsum_texts.h"

namespace tutor {

// The teacher's view names a recorded mode as the lesson's own menu does: options 3 and 4 are
// mode slots 1 and 2.
static_assert(kColsumLesson.scoredModes[0].name == colsum_texts::kOptionNames[2] &&
              kColsumLesson.scoredModes[1].name == colsum_texts::kOptionNames[3]);

const ProgramVariant kColsumVariant{
    .name = "colsum",
    .lessonNumber = kColsumLesson.scoreSlot,
    .title = TitleTable{art::ColsumTitleWidth, art::ColsumTitleHeight, art::ColsumTitleFirstByte,
                        art::ColsumTitleWordCount, art::ColsumTitleWords},
    .routines =
        RoutineVariant{
            .routines = Routines({
                Routine::kWaitEscOrSpace,
                Routine::kReadDigitInRange,
                Routine::kReadMenuChoice,
                Routine::kReadNumberField,
                Routine::kShowRestartHint,
                Routine::kClearPraiseRow,
                Routine::kPause,
                Routine::kHalfPause,
                Routine::kDrawScoreScreen,
                Routine::kShowScore,
                Routine::kRewardRightAnswer,
                Routine::kShowPraise,
                Routine::kPlayRightCue,
                Routine::kPlayWrongCue,
                Routine::kScoreFile,
                Routine::kShowResults,
                Routine::kOptionMenu,
                Routine::kBigDigits,
            }),
            // Esc ends the answer of option 4 so the pupil can leave the set early.
            .readDigit = {KeyRange::kDigits, OtherKey::kIgnore, EscKey::kEndsReadInOptionFour,
                          KeyValueRule::kSet},
            .readDigitInRange = {KeyRange::kTwoToMax, OtherKey::kIgnore, EscKey::kIgnored,
                                 KeyValueRule::kLeftAlone},
            .readYesNo = YesNoEsc::kIgnored,
            .pause = PauseLength::kDelaySeconds,
            .reward = RewardStyle::kSlidingPraise,
            .scoreScreen = ScoreScreenStart::kDrawsMainScreen,
            .continuePause = {ContinueStyle::kTutor, 46, 171},
        },
    .startup = {PupilNames::kTaken, CommaGlyphBuild::kBuilt, TitleBuild::kAtFirstMainScreen,
                TutorSettings::kSet},
    .mainScreen = {MainScreenStyle::kTutor, {30, 20}, {260, 0}},
    .menuReturn = {"tutorhub", CursorAfterLoading::kHome},
    .optionNames = colsum_texts::kOptionNames,
    .optionMenu = {colsum_layout::kOptionPromptRow, colsum_layout::kFirstOptionRow,
                   colsum_layout::kChoicePromptRow, colsum_layout::kCountPromptRow},
    .saidTitle = colsum_texts::kSaidTitle,
};

Colsum::Colsum(Runtime& runtime, SharedBlock& block) : Lesson(runtime, block, kColsumVariant) {}

// Must run before a column message is built: AddColumnMessage joins ColumnNames and ColumnSuffix
// without checking for empty text.
void Colsum::ReadStartupTables() {
  for (size_t j = 0; j < colsum_texts::kColumnNames.size(); ++j) {
    // Shifts the table up by one to match ColumnNameSlot, which counts from the ones; slot 0 stays
    // empty. With 4 digits, column 4 gives slot 1, "ones", and the extra column 0 gives slot 5,
    // "ten-thousands".
    ColumnNames[j + 1] = colsum_texts::kColumnNames[j];
  }
  ColumnSuffix = colsum_texts::kColumnSuffix;
}

// RunColumnLesson is [[noreturn]], so code placed after this call would not be reached.
void Colsum::MainEntry() { RunColumnLesson(); }

// The caller owns the lesson; runtime and block are only passed on by reference.
std::unique_ptr<Lesson> MakeColsum(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Colsum>(runtime, block);
}

}  // namespace tutor
