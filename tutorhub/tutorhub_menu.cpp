// SPDX-License-Identifier: GPL-3.0-or-later
// tutorhub's lesson menu: the lessons of the program list, another pupil's turn, and stopping,
// which its key and Esc only do after the pupil says yes.
#include <string>

#include "lessonlib/keys.h"
#include "tutorhub/tutorhub_lesson.h"

namespace tutor::hub {

namespace {
constexpr int kBorderColour = 1;
constexpr int kTextColumn = 3;
constexpr int kMenuColumn = 7;
// The lessons' side picture stands right of the menu.
constexpr int kSidePictureX = 246;
constexpr int kSidePictureY = 76;

std::string ChoiceLine(char key, std::string_view text) {
  return std::string(1, key) + ". " + std::string(text);
}
}  // namespace

void Tutorhub::DrawLessonMenu(Greeting greeting) {
  DrawScreen();
  const std::string_view hello = greeting == Greeting::kReturningPupil ? kGreetingAgain : kGreeting;
  runtime_.PrintAt(kGreetingRow, kTextColumn,
                   std::string(hello) + block_.SharedName1[1] + "!" + std::string(kAskLesson));
  // Every choice stands on a row of its own, with a blank row between while they fit so, so a
  // child's eye finds each line on its own.
  for (int i = 1; i <= kLessonCount; ++i) {
    runtime_.PrintAt(MenuRow(i), kMenuColumn,
                     ChoiceLine(static_cast<char>('0' + i),
                                kLessonList[static_cast<size_t>(i - 1)].description.menuTitle));
  }
  runtime_.PrintAt(MenuRow(kMenuChoices - 1), kMenuColumn,
                   ChoiceLine(kNewPupilKey, kNewPupilChoice));
  runtime_.PrintAt(MenuRow(kMenuChoices), kMenuColumn, ChoiceLine(kStopKey, kStopChoice));
  runtime_.Line(8 * (kMenuColumn - 2), 8 * (kMenuFirstRow - 1) - 4,
                8 * (kMenuColumn + static_cast<int>(kMenuLineWidth)), 8 * MenuRow(kMenuChoices) + 3,
                kBorderColour, LineShape::kBoxOutline);
  runtime_.Put(block_.LessonPicture, kSidePictureX, kSidePictureY, PutAction::kReplace);
}

void Tutorhub::ShowChoicePrompt() {
  runtime_.PrintAt(kChoicePromptRow, 1, std::string(kTextColumns - 1, ' '));
  runtime_.Locate(kChoicePromptRow, kTextColumn);
  runtime_.Print(std::string(kChoicePromptStart) + kStopKey + std::string(kChoicePromptEnd),
                 LineEnd::kStayOnLine);
}

char Tutorhub::ReadLessonChoice(Greeting greeting) {
  DrawLessonMenu(greeting);
  ShowChoicePrompt();
  for (;;) {
    WaitKey();
    const std::string key = KeyText;
    if (key == keys::kEsc || key == std::string(1, kStopKey)) {
      if (AskToStop() == StopAnswer::kStop) return kStopKey;
      ShowChoicePrompt();
      continue;
    }
    if (key.size() == 1 && key[0] >= '1' && key[0] <= kStopKey) {
      runtime_.Print(key);
      return key[0];
    }
  }
}

// Y stops; N or a second Esc goes back to the menu. Other keys are not an answer.
StopAnswer Tutorhub::AskToStop() {
  runtime_.PrintAt(kChoicePromptRow, 1, std::string(kTextColumns - 1, ' '));
  runtime_.Locate(kChoicePromptRow, kTextColumn);
  runtime_.Print(kStopQuestion, LineEnd::kStayOnLine);
  ReadYesNo();
  return KeyText == "y" ? StopAnswer::kStop : StopAnswer::kStay;
}

void Tutorhub::StartLesson(const ListedLesson& lesson) {
  const std::string_view title = lesson.description.menuTitle;
  ShowHint(std::string(kStarting) + std::string(title) + "...");
  runtime_.SayShown(std::string(kStarting) + std::string(title), kHintRow, kHintRow);
  runtime_.StartProgram(lesson.program);
}

void Tutorhub::SayGoodbyeAndEnd() {
  ShowHint(kGoodbye);
  runtime_.SayShown(kGoodbye, kHintRow, kHintRow);
  runtime_.ShowFrame();
  EndProgram();
}

}  // namespace tutor::hub
