// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tutorhub's state object: who the pupil is, the lesson menu, and starting the chosen lesson
// with the shared block. Each screen is a routine of its own: one to draw it, one to read it.
#include <string>
#include <string_view>

#include "lessonlib/lesson.h"
#include "tutorhub/name_field.h"
#include "tutorhub/tutorhub_texts.h"

namespace tutor::hub {

// Where the name screens put things.
inline constexpr int kAskRow = 9;
inline constexpr int kFirstNameRow = 11;
inline constexpr int kFirstNameHintRow = 13;
inline constexpr int kAskSecondNameRow = 15;
inline constexpr int kSecondNameRow = 18;
inline constexpr int kSecondNameHintRow = 20;
inline constexpr int kFieldColumn = 11;
inline constexpr int kHintRow = 24;
inline constexpr int kTeacherHintRow = 22;
// The colour of the teacher's hint: magenta, the darkest of the four, whole letters.
inline constexpr int kDimColour = 2;
inline constexpr NameField kFirstNameField = {kFirstNameRow, kFieldColumn, kFirstNameLength};
inline constexpr NameField kSecondNameField = {kSecondNameRow, kFieldColumn, kSecondNameLength};

// Where the lesson menu puts things: its choices from the first row to the last at most, a
// blank row between two choices while they fit so, one under the other when they do not.
inline constexpr int kGreetingRow = 9;
inline constexpr int kMenuFirstRow = 11;
inline constexpr int kMenuLastRow = 21;
inline constexpr int kChoicePromptRow = 23;
inline constexpr int kMenuRowStep = kMenuFirstRow + 2 * (kMenuChoices - 1) <= kMenuLastRow ? 2 : 1;
static_assert(kMenuFirstRow + kMenuRowStep * (kMenuChoices - 1) <= kMenuLastRow,
              "every choice of tutorhub's menu has a row above the prompt");
constexpr int MenuRow(int choice) { return kMenuFirstRow + kMenuRowStep * (choice - 1); }
// A choice's line, "1. " and its title, inside the menu's box.
inline constexpr size_t kMenuLineWidth = 22;
inline constexpr bool kMenuTitlesFit = [] {
  for (const ListedLesson& lesson : kLessonList) {
    if (3 + lesson.description.menuTitle.size() > kMenuLineWidth) return false;
  }
  return 3 + kNewPupilChoice.size() <= kMenuLineWidth && 3 + kStopChoice.size() <= kMenuLineWidth;
}();
static_assert(kMenuTitlesFit, "every lesson's menu title fits tutorhub's menu box");

enum class Greeting { kNewPupil, kReturningPupil };
enum class StopAnswer { kStop, kStay };

class Tutorhub : public Lesson {
 public:
  Tutorhub(Runtime& runtime, SharedBlock& block);

 protected:
  void MainEntry() override;

 private:
  // The frame every screen shares: heading band, corner picture, bottom stripe.
  void DrawScreen();
  // Blanks a text row and writes the text in it, from the third column.
  void ReplaceLine(int row, std::string_view text);
  void ShowHint(std::string_view text) { ReplaceLine(kHintRow, text); }  // the bottom text row

  // Before a new pupil's names: says why results cannot be kept in the data folder, if so, and
  // waits for a key (folder_warning.cpp).
  void WarnOfFolderProblems();

  // Name screens (tutorhub_names.cpp).
  void AskPupilNames();
  void DrawFirstNameScreen();
  void ReadFirstName(std::string& first);
  void DrawSecondNameScreen(const std::string& first);
  FieldEnd ReadSecondName(const std::string& first, std::string& second);
  void ForgetPupil();
  void ShowTeacherHint();
  // The teacher's class progress (F2 on a name screen); returns on Esc.
  void ShowClassProgress();

  // Lesson menu (tutorhub_menu.cpp).
  void DrawLessonMenu(Greeting greeting);
  char ReadLessonChoice(Greeting greeting);
  StopAnswer AskToStop();
  void ShowChoicePrompt();
  [[noreturn]] void StartLesson(const ListedLesson& lesson);
  [[noreturn]] void SayGoodbyeAndEnd();
};

}  // namespace tutor::hub
