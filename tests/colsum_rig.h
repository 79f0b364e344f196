// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A colsum lesson on the headless rig, set up for one problem of given random values without
// the settings screen, with a record of every text row 10 and row 23 showed on the way.
#include <string>
#include <vector>

#include "colsum/colsum_lesson.h"
#include "runtime/screen/screen.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor::test_support {

// A text a row showed and the whole seconds of virtual time, since the rig started, at which it
// first showed.
struct TimedText {
  std::string text;
  int second;
  bool operator==(const TimedText&) const = default;
};

// The text layer each time the program presented a changed one (at every clock read and key
// poll), so messages that come and go during a walk-through can be checked in order and in
// time.
class TextHistory {
 public:
  explicit TextHistory(const double& clock) : clock_(clock), start_(clock) {}
  void Record(const Screen& screen);
  // The distinct texts a row showed, blanks trimmed, empty rows left out, in order.
  std::vector<std::string> RowTexts(int row) const;
  // The same texts, each with the second at which it first showed.
  std::vector<TimedText> RowTimeline(int row) const;
  // The text layer at the first present where the row showed text; empty when it never did.
  std::vector<std::string> LayerWhen(int row, const std::string& text) const;

 private:
  const double& clock_;
  double start_;
  std::vector<std::vector<std::string>> layers_;
  std::vector<double> times_;  // the clock when each layer was presented
};

// A tune or beep the program started, with what the message row showed at that moment.
struct CueHeard {
  std::string music;
  std::string messageRow;
};

// Colsum with its start-up tables open to the rig.
class RigColsum : public Colsum {
 public:
  using Colsum::Colsum;
  using Colsum::ReadStartupTables;
};

struct ColsumRig {
  ColsumRig();
  // Sets the problem-set state for the option and makes the problem from the given values.
  void StartProblem(int lessonMode, int digits, int addends, const std::vector<double>& values);

  // The answer row as it reads on the screen, column 0 first: a digit for each cell that shows
  // one, a blank for an empty cell, '?' for a cell that shows something else.
  std::string AnswerShown() const;
  bool PictureShownAt(const Picture& picture, int x, int y) const;
  void PutLessonPicture();  // as the lesson flow does before every problem

  HeadlessRig rig;
  TextHistory history;
  std::vector<CueHeard> cues;
  RigColsum lesson;
};

}  // namespace tutor::test_support
