// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// answers.csv beside the score file: one line an answer to an addition fact, timed, so that a
// teacher can see which facts each pupil knows and the practice can work on the others. Kept
// as the history is kept (lessonlib/folder_csv.h): added a line at a time, read within a bound.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tutor::answers {

inline constexpr std::string_view kFileName = "answers.csv";

enum class Judgement { kWrong, kRight };

struct AnswerRecord {
  std::string date;        // YYYY-MM-DD
  std::string time;        // HH:MM:SS
  std::string recordName;  // the pupil's keys as the score record stores them
  std::string greetName;
  std::string lesson;  // the program that asked, "factdrill"
  int mode = 0;        // its option, 1 to 4
  int addend1 = 0;     // 1 to 9
  int addend2 = 0;
  int given = 0;  // the answer typed, 0 to 99
  Judgement judgement = Judgement::kWrong;
  int milliseconds = 0;  // from the problem shown to the answer's last key
};

// The longest time kept: longer waits are the same "slow" for every purpose (a pupil who went
// away), and the number stays short.
inline constexpr int kMostMilliseconds = 999999;

std::string HeaderLine();
std::string AnswerLine(const AnswerRecord& record);

// An answer as it stands in the text, without copies: the views are good for the call only.
struct AnswerView {
  std::string_view date;
  std::string_view time;
  std::string_view recordName;
  std::string_view greetName;
  std::string_view lesson;
  int mode = 0;
  int addend1 = 0;
  int addend2 = 0;
  int given = 0;
  Judgement judgement = Judgement::kWrong;
  int milliseconds = 0;
};

// Calls visit for every line that reads as an answer, in the file's order, in one pass; the
// header and damaged lines (a fact outside 1 to 9, a judgement other than yes or no, a date
// not written as ours) are left out.
void ForEachAnswer(std::string_view text, const std::function<void(const AnswerView&)>& visit);
// The same answers, copied.
std::vector<AnswerRecord> ParseAnswers(std::string_view text);

// Whose answers: the pupil's two names as the score record stores them.
struct PupilKey {
  std::string_view recordName;
  std::string_view greetName;
};
// The answers of one pupil, in the file's order.
std::vector<AnswerRecord> AnswersOf(std::string_view text, PupilKey pupil);

// The most of the answers a reader takes in: a large school's years of answers.
inline constexpr size_t kMostAnswerBytes = size_t{64} << 20;

struct AnswerText {
  std::string text;
  std::vector<std::string> notes;  // what was left out or why nothing was read, for the screen
};
AnswerText ReadAnswerFile(const std::filesystem::path& folder,
                          size_t mostBytes = kMostAnswerBytes);

enum class AppendOutcome { kAppended, kFailed };
// Adds the answer as one write at the end of folder/answers.csv, with the header first when the
// file is new. A failure is said in one line on standard error and never stops a lesson.
AppendOutcome AppendAnswer(const std::filesystem::path& folder, const AnswerRecord& record);

// Milliseconds between two readings of the clock in seconds since midnight, across midnight
// too, within 0 and kMostMilliseconds.
int ElapsedMilliseconds(double shownAt, double answeredAt);

}  // namespace tutor::answers
