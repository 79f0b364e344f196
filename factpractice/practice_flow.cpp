// SPDX-License-Identifier: GPL-3.0-or-later
// The practice: the first screen, the set of facts chosen from the pupil's answers, each fact
// and what follows its answer, and the pupil's grid at the end.
#include <algorithm>
#include <string>

#include "factpractice/factpractice_lesson.h"
#include "factpractice/factpractice_texts.h"
#include "lessonlib/answer_log.h"
#include "lessonlib/fact_texts.h"
#include "lessonlib/keys.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"

namespace tutor {

namespace {

namespace texts = factpractice_texts;
namespace layout = fact_layout;

// Runs one practice set from the choice of facts to the pupil's grid and results. ChooseSet fills
// the queue of facts and the pupil's history; the main loop then takes facts from the front of the
// queue one at a time. Each answer is judged against CurrentProblem, added to the history, and may
// put its fact back in the queue. The set ends when the queue is empty or Esc is pressed at the
// pause after a fact, and the grid is then drawn from the updated history.
constexpr int kTextColumn = 3;
constexpr int kHelloRow = 13, kSetRow = 15, kStartRow = 19, kLeaveRow = 21;
constexpr int kMenuReturnRow = 23;
constexpr int kAddRow = 9, kAddColumn = 35;
constexpr int kRightRow = 9, kRightColumn = 34;
constexpr int kCountRow = 9, kCountColumn = 34;

// The first two go into DelaySeconds before a Pause; the last is handed to DrawScene as its pace.
constexpr double kBeforeCrossOut = 0.7;
constexpr double kAfterCorrection = 2.0;
constexpr double kExamplesPace = 0.25;

// Cells count from 1: cell 1 is firstCell itself, cell 2 lies one cellStep further along x, and y
// stays the same.
TopLeft CellAt(const AnswerLayout& answer, int i) {
  return {answer.firstCell.x + answer.cellStep * (i - 1), answer.firstCell.y};
}

// Choosing the set and adding an answer to the history both take the day from here, so they count
// days alike.
int Today(Runtime& runtime) { return facts::DayNumber(history::IsoDate(runtime.Date())); }

}  // namespace

void Factpractice::RunPractice() {
  ChooseSet();
  // Relies on ReturnToMenu not coming back; otherwise the set would start after Esc.
  if (ShowStartScreen() == StartChoice::kBack) ReturnToMenu(kMenuReturnRow, kTextColumn);
  LessonMode = LessonOption::kDoItYourself;  // the one option, scored in the first mode slot
  // Counts the fact on screen, not the finished ones. It grows only when another fact follows, so
  // leaving at the third fact keeps it at 3.
  ProblemsDone = 1;
  ClearFromRow(9);
  DrawMainScreen();
  DrawScoreScreen();
  for (;;) {
    // Needs a fact in the queue: ChooseSet must supply the first, and the check at the end of the
    // loop covers later rounds.
    const facts::Fact fact = FactsToCome.front();
    // Taken out before it is practised, so BringBack counts places among the other facts only.
    FactsToCome.pop_front();
    PractiseFact(fact);
    ContinuePause();
    // Tested after PractiseFact, so a last fact that was slow or wrong can refill the queue and
    // keep the set going.
    if (KeyText == keys::kEsc || FactsToCome.empty()) break;
    ClearWorkAreas();
    ++ProblemsDone;
  }
  ShowPupilGrid();
  // The results and the after-lesson menu stand under the title and the SCORE box, as after
  // the other lessons' sets.
  runtime_.Clear();
  DrawMainScreen();
  DrawScoreScreen();
  ShowResults();
}

void Factpractice::ChooseSet() {
  const score::AnswersRead read = scores().ReadAnswers(CurrentPupil());
  // Notes from the reading are shown, and the set is still chosen from the text that was read.
  for (const std::string& note : read.notes) runtime_.ShowNotice(note);
  // Both names are cut to their record widths, so a long name is looked up in the form the record
  // keeps.
  PupilFacts = facts::FactsOfPupil(read.text,
                                   score::StoredKey(RecordName, score::kRecordNameWidth),
                                   score::StoredKey(GreetName, score::kGreetNameWidth));
  // The seed from the lesson's random numbers: tutorsim's --seed and --random choose it.
  const auto seed = static_cast<uint64_t>(runtime_.Rnd() * 4294967296.0);
  const std::vector<facts::Fact> set = facts::ChooseFacts(PupilFacts, Today(runtime_), seed);
  FactsToCome.assign(set.begin(), set.end());
  // Starts at the set's size and only grows, so the limit in BringBack applies to the whole set,
  // not to the facts still waiting.
  ProblemsAsked = static_cast<int>(set.size());
}

Factpractice::StartChoice Factpractice::ShowStartScreen() {
  DrawMainScreen();
  runtime_.Put(block_.LessonPicture, layout::kMenuLessonPicture.x, layout::kMenuLessonPicture.y,
               PutAction::kExclusiveOr);
  runtime_.PrintAt(kHelloRow, kTextColumn,
                   std::string(texts::kHello) + GreetName + std::string(texts::kHelloEnd));
  // The count is the chosen set alone; facts that come back later are not in it.
  runtime_.PrintAt(kSetRow, kTextColumn,
                   std::string(texts::kSetStart) + std::to_string(FactsToCome.size()) +
                       std::string(texts::kSetEnd));
  runtime_.PrintAt(kSetRow + 1, kTextColumn, texts::kSetSecondLine);
  runtime_.PrintAt(kStartRow, kTextColumn, texts::kStartHint);
  runtime_.PrintAt(kLeaveRow, kTextColumn, texts::kLeaveHint);
  WaitEscOrSpace();
  return KeyText == keys::kEsc ? StartChoice::kBack : StartChoice::kStart;
}

// CurrentProblem must be set first, since the drawing, the speech and the judging all work from
// it.
void Factpractice::PractiseFact(facts::Fact fact) {
  CurrentProblem = FactProblemFor(fact.addend1, fact.addend2, runtime_.random());
  runtime_.Put(block_.LessonPicture, layout::kLessonPicture.x, layout::kLessonPicture.y,
               PutAction::kReplace);
  DrawWorkFrame();
  SayProblem();
  DrawBigFact();
  switch (AnswerFact()) {
    case PracticeAnswer::kQuick:
      RewardRightAnswer();
      return;
    case PracticeAnswer::kSlow:
      ShowSlowRight();
      BringBack(fact, kSlowFactReturnsAfter);
      return;
    case PracticeAnswer::kWrong:
      TakeBackWrongAnswer();
      CountOutFact();
      // Zero places on means the very next problem.
      BringBack(fact, 0);
      return;
  }
}

// Reads exactly as many digits as the right sum has: one for 4 + 5, two for 7 + 8. The pupil
// therefore presses no key to end the answer.
PracticeAnswer Factpractice::AnswerFact() {
  runtime_.PrintAt(kAddRow, kAddColumn, fact_texts::kAdd);
  const double shownAt = runtime_.TimingClock();
  std::string typed;
  for (int i = 1; i <= CurrentProblem.SumDigitCount(); ++i) {
    ReadDigitInto(CellAt(kSpeedDrillLayout, i));
    typed += static_cast<char>('0' + KeyValue);
  }
  // Taken before the answer is recorded, so the time for recording is not charged to the pupil.
  const int milliseconds = answers::ElapsedMilliseconds(shownAt, runtime_.TimingClock());
  const facts::Fact fact{CurrentProblem.Addend1, CurrentProblem.Addend2};
  RecordAnswer(fact, typed, milliseconds);
  const facts::Try attempt{typed == CurrentProblem.SumText, milliseconds};
  // Keeps the history in memory up to date, so the final grid shows this set without reading the
  // answers again.
  PupilFacts.Add(fact, attempt, Today(runtime_));
  // Right or wrong is settled before speed, so a fast wrong answer still counts as wrong.
  if (!attempt.right) return PracticeAnswer::kWrong;
  return attempt.Quick() ? PracticeAnswer::kQuick : PracticeAnswer::kSlow;
}

// Counted as right, without the praise a fact from memory gets.
void Factpractice::ShowSlowRight() {
  // This path does not go through RewardRightAnswer, so the point is added here, before ShowScore
  // draws it.
  ++Score;
  ShowScore();
  PlayRightCue();
  FillBox(layout::kJudgedCueRows, 0);
  runtime_.PrintAt(kRightRow, kRightColumn, texts::kRight);
  runtime_.SayShown(texts::kRight, kRightRow, kRightRow);
}

// As the speed drill takes a wrong answer back: crossed out, and the right one under it.
void Factpractice::TakeBackWrongAnswer() {
  PlayWrongCue();
  FillBox(layout::kJudgedCueRows, 0);
  ShowWrongAnswerMessage();
  // Pause takes its length from DelaySeconds, so it is set anew before each of the two pauses.
  DelaySeconds = kBeforeCrossOut;
  Pause();
  CrossOutAnswer(kSpeedDrillLayout);
  DrawSumFrom(kSpeedDrillLayout.correction, kSpeedDrillLayout.correctionStep);
  runtime_.Say(std::string(fact_texts::kSaidAnswerIs) + CurrentProblem.SumText +
               std::string(fact_texts::kSaidFullStop));
  DelaySeconds = kAfterCorrection;
  Pause();
}

// The fact counted out in pictures, as the examples with help show it, and its sum.
void Factpractice::CountOutFact() {
  // Clears away the crossed-out answer; the lesson picture and frame are then drawn again for the
  // counting.
  ClearWorkAreas();
  runtime_.Put(block_.LessonPicture, layout::kLessonPicture.x, layout::kLessonPicture.y,
               PutAction::kReplace);
  DrawWorkFrame();
  runtime_.PrintAt(kCountRow, kCountColumn, fact_texts::kCount);
  runtime_.SayShown(fact_texts::kCount, kCountRow, kCountRow);
  DrawScene(layout::kExamplesFirstGroupTop, kExamplesPace, SceneWaits::kNone, Counting::kAloud);
  DrawSumFrom(layout::kDemonstrationSum, layout::kDemonstrationSumStep);
  SaySum();
}

void Factpractice::BringBack(facts::Fact fact, size_t after) {
  // Once 30 problems are reached the fact is dropped, even after a wrong answer, so the set must
  // end.
  if (ProblemsAsked >= kMostPracticeProblems) return;
  ++ProblemsAsked;
  // Never the same fact twice running, unless it is asked again at once.
  size_t place = std::min(after, FactsToCome.size());
  // Steps past places beside the same fact. With A B F C waiting and F due after 3, place 3 has F
  // just before it, so F moves on to the end. A positive `after` and a place inside the queue keep
  // place - 1 from going below 0.
  while (after > 0 && place < FactsToCome.size() &&
         (FactsToCome[place] == fact || FactsToCome[place - 1] == fact)) {
    ++place;
  }
  FactsToCome.insert(FactsToCome.begin() + static_cast<std::ptrdiff_t>(place), fact);
}

void Factpractice::ShowPupilGrid() {
  const facts::FactGrid grid = facts::GridOf(PupilFacts);
  runtime_.Clear();
  // Two constants share a name here: facts::kFacts is the number of facts, texts::kFacts the word
  // after it.
  const std::string known = std::string(texts::kYouKnow) + std::to_string(grid.Known()) +
                            std::string(texts::kOf) + std::to_string(facts::kFacts) +
                            std::string(texts::kFacts);
  runtime_.PrintAt(1, 2, known);
  DrawFactGridPicture(runtime_, grid);
  runtime_.SayShown(known, 1, 1);
  // Holds the grid on screen, since RunPractice clears it straight afterwards.
  ContinuePause();
}

}  // namespace tutor
