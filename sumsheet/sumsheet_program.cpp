// SPDX-License-Identifier: GPL-3.0-or-later
// sumsheet as a program of the shared frame: its variant and its entry.
#include "sumsheet/sumsheet.h"

#include "art_tables.h"
#include "sumsheet/sumsheet_description.h"
#include "sumsheet/sumsheet_lesson.h"
#include "sumsheet/sumsheet_texts.h"

namespace tutor {

// Fills in the choices by which the shared Lesson frame runs sumsheet, and starts the lesson.
// MakeSumsheet builds a Sumsheet, whose constructor passes this table to Lesson; the screens and
// printing then run from MainEntry. The title's size and words come from the art table, and the
// lesson number is the scoreSlot that kSumsheetLesson leaves at its default.
const ProgramVariant kSumsheetVariant{
    .name = "sumsheet",
    .lessonNumber = kSumsheetLesson.scoreSlot,
    .title =
        TitleTable{art::SumsheetTitleWidth, art::SumsheetTitleHeight, art::SumsheetTitleFirstByte,
                   art::SumsheetTitleWordCount, art::SumsheetTitleWords},
    .routines =
        RoutineVariant{
            .routines = Routines({Routine::kReadYesNo, Routine::kWaitEscOrSpace,
                                  Routine::kReadDigitInRange, Routine::kPause}),
            .readDigit = {KeyRange::kDigits, OtherKey::kBeep, EscKey::kIgnored, KeyValueRule::kSet},
            .readDigitInRange = {KeyRange::kLowToHigh, OtherKey::kBeep, EscKey::kIgnored,
                                 KeyValueRule::kSet},
            .readYesNo = YesNoEsc::kIgnored,
            .pause = PauseLength::kAlwaysOneAndAHalf,
            .scoreScreen = ScoreScreenStart::kCallerDrewMainScreen,
            .continuePause = {ContinueStyle::kPlain, 40, 177},
        },
    .startup = {PupilNames::kNotTaken, CommaGlyphBuild::kNotBuilt, TitleBuild::kDuringStartup,
                TutorSettings::kNotSet},
    .mainScreen = {MainScreenStyle::kWorksheet, {90, 30}, {20, 10}},
    .menuReturn = {"tutorhub", CursorAfterLoading::kStays},
    .optionNames = {},
    .optionMenu = {},
    .saidTitle = sumsheet_texts::kSaidTitle,
};

// Sheet starts with its three counts at 0 and its formats empty, so AskSettings has to fill it
// before MakeProblems can draw a problem.
Sumsheet::Sumsheet(Runtime& runtime, SharedBlock& block)
    : Lesson(runtime, block, kSumsheetVariant) {}

// The caller owns the lesson and holds it as a Lesson; MainEntry is virtual, so the base still
// reaches sumsheet's screens.
std::unique_ptr<Lesson> MakeSumsheet(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Sumsheet>(runtime, block);
}

}  // namespace tutor
