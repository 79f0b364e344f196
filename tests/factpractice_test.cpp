// SPDX-License-Identifier: GPL-3.0-or-later
// Whole practice sets on the headless rig, a pupil at the keys answering each fact quick, slow
// or wrong: which facts are asked, which come back, what answers.csv keeps, and the grid and the
// history the set leaves for the teacher.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "factpractice/factpractice.h"
#include "factpractice/factpractice_lesson.h"
#include "lessonlib/answer_log.h"
#include "lessonlib/fact_grid.h"
#include "lessonlib/score_history.h"
#include "lessonlib/shared_block.h"
#include "tests/file_text.h"
#include "tests/headless_rig.h"
#include "tests/speech_rig.h"
#include "tests/program_run.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using facts::Fact;
using test_support::ReadWholeFile;

enum class Pupil { kQuick, kSlow, kWrong };

// How long the pupil takes: within the three seconds of a fact known, or well past them.
constexpr double kQuickSeconds = 1.2;
constexpr double kSlowSeconds = 4.5;

// A pupil at the keys of the practice: answers each problem as the plan says (quick after it),
// presses Space at every pause, and stops at the after-lesson menu. Keys are made when the
// lesson asks for one, from what it shows.
class PupilAtTheKeys : public KeySource {
 public:
  PupilAtTheKeys(std::shared_ptr<HeadlessCapture> capture, std::vector<Pupil> plan)
      : capture_(std::move(capture)), plan_(std::move(plan)) {}
  void Watch(const Factpractice& lesson, const Screen& screen) {
    lesson_ = &lesson;
    screen_ = &screen;
  }
  std::string PollKey() override {
    if (!pending_.empty()) {
      std::string key = pending_.front();
      pending_.pop_front();
      return key;
    }
    if (++polls_ > 100000) throw RunEnded{"the pupil gave up"};
    const std::string text = screen_->TextLine(1) + screen_->TextLine(20);
    if (text.find("You know") != std::string::npos) gridHeading = screen_->TextLine(1);
    if (text.find("Your choice? (1-4)") != std::string::npos) return "4";
    if (!lesson_->LessonMode.IsScored() || lesson_->ProblemsDone == answered_) return " ";
    answered_ = lesson_->ProblemsDone;
    const Fact fact{lesson_->CurrentProblem.Addend1, lesson_->CurrentProblem.Addend2};
    asked.push_back(fact);
    const Pupil how = plan_.size() >= asked.size() ? plan_[asked.size() - 1] : Pupil::kQuick;
    capture_->clock += how == Pupil::kSlow ? kSlowSeconds : kQuickSeconds;
    const int answer = fact.addend1 + fact.addend2 + (how == Pupil::kWrong ? 1 : 0);
    for (char digit : std::to_string(answer)) pending_.emplace_back(1, digit);
    return PollKey();
  }

  std::vector<Fact> asked;
  std::string gridHeading;  // the top row of the pupil's grid

 private:
  std::shared_ptr<HeadlessCapture> capture_;
  std::vector<Pupil> plan_;
  const Factpractice* lesson_ = nullptr;
  const Screen* screen_ = nullptr;
  std::deque<std::string> pending_;
  int answered_ = 0;
  int polls_ = 0;
};

// Answers of Room 4's Ann on 2027-01-04, the day before the rig's date.
std::string Yesterday(const std::vector<std::pair<Fact, facts::Try>>& answers) {
  std::string text = answers::HeaderLine();
  for (const auto& [fact, attempt] : answers) {
    const int sum = fact.addend1 + fact.addend2;
    text += answers::AnswerLine({"2027-01-04", "09:00:00", {"Room 4", "Ann"}, "factdrill", 4,
                                 fact.addend1, fact.addend2,
                                 std::to_string(attempt.right ? sum : sum + 1),
                                 attempt.right ? score::AnswerMark::kRight
                                               : score::AnswerMark::kWrong,
                                 attempt.milliseconds});
  }
  return text;
}

std::string KnowsAllButSevenPlusEight() {
  std::vector<std::pair<Fact, facts::Try>> answers;
  for (int i = 0; i < facts::kFacts; ++i) {
    const Fact fact = facts::FactAt(i);
    const bool hard = fact == Fact{7, 8};
    answers.push_back({fact, {!hard, 1500}});
    answers.push_back({fact, {!hard, 1500}});
  }
  return Yesterday(answers);
}

struct SetCase {
  const char* name;
  std::string answersBefore;  // answers.csv before the set
  std::vector<Pupil> plan;
  // What the teacher finds afterwards.
  int problems;
  int right;
  int knownAfter;
  std::function<void(const std::vector<Fact>& asked)> expectAsked;
};
void PrintTo(const SetCase& c, std::ostream* out) { *out << c.name; }

const SetCase kSets[] = {
    {"NewPupilQuickAtEveryFact", "", {}, 10, 10, 3,
     [](const std::vector<Fact>& asked) {
       EXPECT_EQ(asked[0], (Fact{1, 1}));
       EXPECT_EQ(asked[1], (Fact{2, 1}));
       EXPECT_EQ(asked[2], (Fact{1, 2}));
       EXPECT_EQ(asked[3], (Fact{1, 1}));
     }},
    {"ASlowFactComesBackLaterInTheSet", "", {Pupil::kQuick, Pupil::kSlow}, 11, 11, 3,
     [](const std::vector<Fact>& asked) {
       int twoPlusOne = 0;
       for (const Fact fact : asked) twoPlusOne += fact == Fact{2, 1};
       EXPECT_EQ(twoPlusOne, 4);  // three in the set, and once more for the slow answer
       for (size_t i = 1; i < asked.size(); ++i) EXPECT_NE(asked[i], asked[i - 1]) << i;
     }},
    {"AWrongFactIsCountedOutAndAskedAgainAtOnce", "",
     {Pupil::kQuick, Pupil::kQuick, Pupil::kWrong}, 11, 10, 3,
     [](const std::vector<Fact>& asked) {
       EXPECT_EQ(asked[2], (Fact{1, 2}));
       EXPECT_EQ(asked[3], (Fact{1, 2}));
     }},
    {"WrongAtTheLastTryLeavesTheFactNotKnown", "",
     {Pupil::kQuick, Pupil::kQuick, Pupil::kQuick, Pupil::kQuick, Pupil::kQuick, Pupil::kQuick,
      Pupil::kQuick, Pupil::kQuick, Pupil::kQuick, Pupil::kWrong, Pupil::kSlow},
     12, 11, 2, [](const std::vector<Fact>& asked) {
       // 1 + 1 asked again at once after its wrong answer, and answered slowly.
       EXPECT_EQ(asked[9], (Fact{1, 1}));
       EXPECT_EQ(asked[10], (Fact{1, 1}));
     }},
    {"KnowsAllButSevenPlusEightGetsItEarly", KnowsAllButSevenPlusEight(), {}, 15, 15, 80,
     [](const std::vector<Fact>& asked) {
       const auto at = std::find(asked.begin(), asked.end(), Fact{7, 8});
       EXPECT_LT(at - asked.begin(), 5);
       // Asked once: one quick answer after a wrong one does not make it known yet.
       EXPECT_EQ(std::count(asked.begin(), asked.end(), Fact{7, 8}), 1);
     }},
};

class PracticeThroughTheLesson : public ::testing::TestWithParam<SetCase> {};

TEST_P(PracticeThroughTheLesson, ChangesTheGridAsATeacherExpects) {
  const SetCase& c = GetParam();
  test_support::HeadlessRig rig{test_support::Speaking()};
  if (!c.answersBefore.empty()) {
    std::ofstream(rig.folder.path() / answers::kFileName, std::ios::binary) << c.answersBefore;
  }
  auto pupil = std::make_unique<PupilAtTheKeys>(rig.capture, c.plan);
  PupilAtTheKeys& keys = *pupil;
  rig.backend.keys = std::move(pupil);
  HandOverPupil(rig.block, {"Room 4", "Ann"});
  auto lesson = MakeFactpractice(rig.runtime, rig.block);
  keys.Watch(static_cast<const Factpractice&>(*lesson), rig.runtime.screen());
  const test_support::RunOutcome outcome = test_support::RunProgram(*lesson);
  EXPECT_EQ(outcome.ending, test_support::RunOutcome::Ending::kEnded);

  ASSERT_EQ(static_cast<int>(keys.asked.size()), c.problems);
  c.expectAsked(keys.asked);

  // Every answer of the set is kept with its time, quick ones within three seconds.
  const std::string text = ReadWholeFile(rig.folder.path() / answers::kFileName);
  std::vector<score::AnswerRecord> kept = answers::ParseAnswers(text);
  kept.erase(kept.begin(), kept.begin() + static_cast<long>(
                                              answers::ParseAnswers(c.answersBefore).size()));
  ASSERT_EQ(kept.size(), keys.asked.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ((Fact{kept[i].firstAddend, kept[i].secondAddend}), keys.asked[i]);
    EXPECT_EQ(kept[i].lesson, "factpractice");
    EXPECT_EQ(kept[i].date, "2027-01-05");
    const Pupil how = i < c.plan.size() ? c.plan[i] : Pupil::kQuick;
    EXPECT_EQ(kept[i].mark == score::AnswerMark::kRight, how != Pupil::kWrong) << i;
    EXPECT_EQ(kept[i].milliseconds > facts::kQuickMilliseconds, how == Pupil::kSlow) << i;
  }
  EXPECT_EQ(facts::GridOf(facts::FactsOfPupil(text, "Room 4", "Ann")).Known(), c.knownAfter);

  // The pupil sees the grid's count, and hears it.
  EXPECT_EQ(keys.gridHeading.substr(0, 24),
            " You know " + std::to_string(c.knownAfter) + " of 81 facts" +
                std::string(c.knownAfter < 10 ? 1 : 0, ' '));
  EXPECT_NE(SpeechLines(rig.capture->speech).find(" say You know "), std::string::npos);

  // The set stands in the history in the practice's slot.
  const std::vector<history::HistoryEntry> sets =
      history::ParseHistory(ReadWholeFile(rig.folder.path() / history::kFileName));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].lesson, kFactpracticeVariant.lessonNumber);
  EXPECT_EQ(sets[0].modeSlot, 1);
  EXPECT_EQ(sets[0].problems, c.problems);
  EXPECT_EQ(sets[0].right, c.right);
}

INSTANTIATE_TEST_SUITE_P(Table, PracticeThroughTheLesson, ::testing::ValuesIn(kSets),
                         test_support::CaseName{});

}  // namespace
}  // namespace tutor
