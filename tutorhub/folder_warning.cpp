// SPDX-License-Identifier: GPL-3.0-or-later
// The warning a pupil sees before typing a name when this account cannot keep results (in the
// data folder, or wherever the score store keeps them), so that no set is played only to be lost
// at its end; or, when only new files cannot be made, that results are kept all the same.
#include <string>
#include <string_view>
#include <vector>

#include "lessonlib/score_store.h"
#include "tutorhub/tutorhub_lesson.h"

namespace tutor::hub {

namespace {

constexpr int kFirstRow = 8;
constexpr int kLastRow = 22;
constexpr size_t kWidth = 36;

// The text in lines of at most `width` characters, broken at blanks where it can be.
std::vector<std::string> Wrapped(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(width, text.size());
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

}  // namespace

void Tutorhub::WarnOfFolderProblems() {
  const score::KeepingCheck check = scores().CheckKeeping();
  if (check.problems.empty()) return;
  DrawScreen();
  int row = kFirstRow;
  std::vector<std::string> paragraphs;
  if (!check.kept.empty()) {
    // Say what is true: the sets are recorded, only what needs a new file is not.
    runtime_.PrintAt(row++, 3, "Results are kept here.");
    paragraphs.push_back(check.kept);
    if (!check.advice.empty()) paragraphs.push_back(check.advice);
  } else {
    runtime_.PrintAt(row++, 3, "Results cannot be kept here.");
    // The repair first: the details of each file may not all fit below it.
    if (!check.advice.empty()) paragraphs.push_back(check.advice);
    paragraphs.insert(paragraphs.end(), check.problems.begin(), check.problems.end());
  }
  for (const std::string& paragraph : paragraphs) {
    ++row;
    for (const std::string& line : Wrapped(paragraph, kWidth)) {
      if (row > kLastRow) break;
      runtime_.PrintAt(row++, 3, line);
    }
  }
  // Paths and file modes are for the teacher: the pupil hears only what to do.
  runtime_.CountRowsHeard(1, kTextRows);
  ShowHint("Tell your teacher. Press a key.");
  WaitKey();
}

}  // namespace tutor::hub
