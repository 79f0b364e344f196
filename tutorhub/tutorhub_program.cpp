// SPDX-License-Identifier: GPL-3.0-or-later
// tutorhub: asks who the pupil is, offers the lessons and starts the chosen one with the
// shared block; the lessons come back here when the pupil is done.
#include <string>

#include "tutorhub/tutorhub.h"
#include "tutorhub/tutorhub_lesson.h"

namespace tutor {

// tutorhub writes its heading as text, so its title picture holds nothing; as the menu program
// it may use any shared routine, in the tutors' ways with the general key range.
const ProgramVariant kTutorhubVariant{
    .name = "tutorhub",
    .lessonNumber = 0,
    .title = TitleTable{0, 0, 0, 0, nullptr},
    .routines =
        RoutineVariant{
            .routines = kEveryRoutine,
            .readDigit = kSilentDigits,
            .readDigitInRange = {KeyRange::kLowToHigh, OtherKey::kIgnore, EscKey::kIgnored,
                                 KeyValueRule::kSet},
            // Esc at the stop question takes the pupil back, as "no" does.
            .readYesNo = YesNoEsc::kAnswersNo,
            .pause = PauseLength::kDelaySeconds,
            .reward = RewardStyle::kPraisePairs,
            .scoreScreen = ScoreScreenStart::kCallerDrewMainScreen,
            .continuePause = {ContinueStyle::kTutor, 26, 171},
        },
    .startup = {PupilNames::kNotTaken, CommaGlyphBuild::kNotBuilt, TitleBuild::kAtFirstMainScreen,
                TutorSettings::kSet},
    .mainScreen = {MainScreenStyle::kTutor, {30, 20}, {260, 0}},
    .menuReturn = {"tutorhub", CursorAfterLoading::kStays},
    .optionNames = {},
    .optionMenu = {},
    .saidTitle = {},  // its heading is text, read as the screen shows it
};

namespace hub {
namespace {

constexpr int kBorderColour = 1;
constexpr int kAccentColour = 2;
constexpr int kHeadingRight = 255;  // the corner picture takes the band's right end
constexpr int kHeadingColumns = 32;

int CentredColumn(std::string_view text, int columns) {
  return 1 + (columns - static_cast<int>(text.size())) / 2;
}

}  // namespace

Tutorhub::Tutorhub(Runtime& runtime, SharedBlock& block)
    : Lesson(runtime, block, kTutorhubVariant) {}

void Tutorhub::MainEntry() {
  Greeting greeting =
      block_.SharedName1[1].empty() ? Greeting::kNewPupil : Greeting::kReturningPupil;
  for (;;) {
    if (block_.SharedName1[1].empty()) {
      WarnOfFolderProblems();
      AskPupilNames();
      greeting = Greeting::kNewPupil;
    }
    const char choice = ReadLessonChoice(greeting);
    if (choice == kStopKey) SayGoodbyeAndEnd();
    if (choice == kNewPupilKey) {
      ForgetPupil();
      continue;
    }
    StartLesson(kLessonList[static_cast<size_t>(choice - '1')]);
  }
}

void Tutorhub::DrawScreen() {
  DrawMainScreen();  // clears and puts the corner picture
  runtime_.Line(2, 2, kHeadingRight, 53, kBorderColour, LineShape::kBoxOutline);
  runtime_.Line(5, 5, kHeadingRight - 3, 50, kAccentColour, LineShape::kBoxOutline);
  runtime_.PrintAt(3, CentredColumn(kHeading, kHeadingColumns), kHeading);
  runtime_.PrintAt(5, CentredColumn(kSubheading, kHeadingColumns), kSubheading);
  runtime_.Line(0, 196, 319, 199, kAccentColour, LineShape::kFilledBox);
  // The heading is heard once a run, not each time the menu comes back.
  double& headingHeard = runtime_.RunNote(kHeadingHeardNote);
  if (headingHeard != 0) runtime_.CountRowsHeard(3, 5);
  headingHeard = 1;
}

void Tutorhub::ReplaceLine(int row, std::string_view text) {
  runtime_.PrintAt(row, 1, std::string(kTextColumns - 1, ' '));
  runtime_.PrintAt(row, 3, text);
}

}  // namespace hub

std::unique_ptr<Lesson> MakeTutorhub(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<hub::Tutorhub>(runtime, block);
}

}  // namespace tutor
