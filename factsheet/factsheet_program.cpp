// SPDX-License-Identifier: GPL-3.0-or-later
// factsheet as a program of the shared frame: its variant and its entry.
#include "factsheet/factsheet.h"

#include "art_tables.h"
#include "factsheet/factsheet_description.h"
#include "factsheet/factsheet_lesson.h"
#include "factsheet/factsheet_texts.h"

namespace tutor {

// Describes the worksheet printer to the shared frame and creates it. The constructor passes this
// variant to Lesson, and the factory hands the finished object out as a Lesson. Its digit reading
// follows the low and high keys that the menu sets, ignoring other keys and Esc. Pupil names are
// not taken, and the title is built during start-up.
const ProgramVariant kFactsheetVariant{
    .name = "factsheet",
    .lessonNumber = kFactsheetLesson.scoreSlot,
    .title = TitleTable{art::FactsheetTitleWidth, art::FactsheetTitleHeight,
                        art::FactsheetTitleFirstByte, art::FactsheetTitleWordCount,
                        art::FactsheetTitleWords},
    .routines =
        RoutineVariant{
            .routines = Routines({}),
            .readDigit = {KeyRange::kLowToHigh, OtherKey::kIgnore, EscKey::kIgnored,
                          KeyValueRule::kSet},
            .readDigitInRange = kSilentDigits,
            .readYesNo = YesNoEsc::kIgnored,
            .pause = PauseLength::kDelaySeconds,
            .scoreScreen = ScoreScreenStart::kCallerDrewMainScreen,
            .continuePause = {ContinueStyle::kWorksheet, 40, 177},
        },
    .startup = {PupilNames::kNotTaken, CommaGlyphBuild::kNotBuilt, TitleBuild::kDuringStartup,
                TutorSettings::kNotSet},
    .mainScreen = {MainScreenStyle::kWorksheet, {70, 25}, {2, 10}},
    .menuReturn = {"tutorhub", CursorAfterLoading::kStays},
    .optionNames = factsheet_texts::kOptionNames,
    .optionMenu = {},
    .saidTitle = factsheet_texts::kSaidTitle,
};

// Only the base needs arguments; the sheet tables start zeroed and are filled later by
// BuildProgramTables.
Factsheet::Factsheet(Runtime& runtime, SharedBlock& block)
    : Lesson(runtime, block, kFactsheetVariant) {}

// Ownership passes to the caller through the returned pointer.
std::unique_ptr<Lesson> MakeFactsheet(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<Factsheet>(runtime, block);
}

}  // namespace tutor
