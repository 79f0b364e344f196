// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The facts practice: a set of facts chosen from the pupil's own answers, each shown big and
// read aloud; a quick right answer is praised, a slow one comes back later in the set, a wrong
// one is counted out in pictures and asked again. At the end the pupil's grid of the 81 facts.
#include <deque>

#include "lessonlib/fact_choice.h"
#include "lessonlib/fact_grid.h"
#include "lessonlib/fact_lesson.h"

namespace tutor {

// The most problems a set grows to with the facts that come back.
inline constexpr int kMostPracticeProblems = 30;
// A slow fact comes back after this many other problems.
inline constexpr int kSlowFactReturnsAfter = 3;

enum class PracticeAnswer { kQuick, kSlow, kWrong };

class Factpractice : public FactLesson {
 public:
  Factpractice(Runtime& runtime, SharedBlock& block);

  // The first screen, the set and the pupil's grid; leaves through ShowResults.
  [[noreturn]] void RunPractice();

  // ---- Set state ----
  std::deque<facts::Fact> FactsToCome;  // the set, with the facts that come back
  facts::FactHistory PupilFacts;        // the pupil's answers so far, this set's too
  int ProblemsAsked = 0;                // including the ones still to come

 protected:
  void ReadStartupTables() override;
  void MainEntry() override;

 private:
  void ChooseSet();
  enum class StartChoice { kStart, kBack };
  StartChoice ShowStartScreen();
  // One fact: shown, answered, judged, and what follows its answer.
  void PractiseFact(facts::Fact fact);
  PracticeAnswer AnswerFact();
  void ShowSlowRight();
  void TakeBackWrongAnswer();
  void CountOutFact();
  // Puts the fact among those to come, `after` problems on, while the set may still grow.
  void BringBack(facts::Fact fact, size_t after);
  void ShowPupilGrid();
};

// The pupil's 81 facts as a picture: first number down, second across, each cell in the colour
// of its standing, with the key beside it (fact_grid_picture.cpp).
void DrawFactGridPicture(Runtime& runtime, const facts::FactGrid& grid);

}  // namespace tutor
