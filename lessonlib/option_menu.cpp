// SPDX-License-Identifier: GPL-3.0-or-later
// The tutors' option menu and problem count: the same steps in every tutor, at the rows its
// description gives.
#include <string>

#include "lessonlib/keys.h"
#include "lessonlib/lesson.h"
#include "lessonlib/menu_texts.h"
#include "lessonlib/routine_variants.h"
#include "runtime/number_text.h"

namespace tutor {

namespace {

namespace texts = menu_texts;

constexpr int kPromptColumn = 2;
constexpr int kOptionColumn = 5;

// Both ends are allowed counts; AskProblemCount prints and tests the same pair, so prompt and
// check cannot disagree.
struct CountBounds {
  int lowest;
  int highest;
};

// A demonstration is watched, not worked, so it takes fewer problems.
CountBounds ProblemCountBounds(LessonOption option) {
  if (option.IsDemonstration()) return {1, 5};
  return {3, 20};
}

}  // namespace

// Names move up one place, optionNames[0] to OptionNames[1], so an index equals its option number
// and slot 0 stays untouched. The loop stops at the end of the shorter array.
void Lesson::ReadOptionNames() {
  for (size_t j = 0; j < variant_.optionNames.size() && j + 1 < OptionNames.size(); ++j) {
    OptionNames[j + 1] = variant_.optionNames[j];
  }
}

void Lesson::ShowOptionMenu() {
  RequireRoutine(variant_, Routine::kOptionMenu);
  const OptionMenuLayout& menu = variant_.optionMenu;
  runtime_.PrintAt(menu.promptRow, kPromptColumn, texts::kOptionPrompt);
  for (int j = 1; j <= 4; ++j) {
    runtime_.PrintAt(menu.firstOptionRow + j - 1, kOptionColumn,
                     block_.OptionKeys[j] + std::string(texts::kOptionSeparator) + OptionNames[j]);
  }
  runtime_.Locate(menu.choiceRow, kPromptColumn);
  // The cursor stays behind the prompt, so the key echoed from KeyText after ReadMenuChoice lands
  // there.
  runtime_.Print(texts::kChoicePrompt, LineEnd::kStayOnLine);
  ReadMenuChoice();
  runtime_.Print(KeyText);
}

// LessonMode must already hold the choice, since it picks the bounds; with none chosen, 3-20 would
// apply.
int Lesson::AskProblemCount() {
  RequireRoutine(variant_, Routine::kOptionMenu);
  const OptionMenuLayout& menu = variant_.optionMenu;
  const CountBounds bounds = ProblemCountBounds(LessonMode);
  const std::string prompt = std::string(texts::kCountPromptStart) + std::to_string(bounds.lowest) +
                             std::string(texts::kCountPromptMiddle) +
                             std::to_string(bounds.highest) + std::string(texts::kCountPromptEnd);
  for (;;) {
    runtime_.Locate(menu.countRow, kPromptColumn);
    runtime_.Print(prompt, LineEnd::kStayOnLine);
    SaveCursor();
    ReadNumberField();
    const int count = static_cast<int>(TextValue(EntryText));
    if (count >= bounds.lowest && count <= bounds.highest) return count;
    // An out-of-range count, such as 6 for a demonstration (1-5), beeps and the loop prints the
    // prompt again at the same place.
    runtime_.Print(keys::kBell, LineEnd::kStayOnLine);
  }
}

}  // namespace tutor
