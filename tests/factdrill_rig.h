// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A factdrill lesson on the headless rig: problems from chosen facts, every changed screen the
// program presented kept with its virtual time, every cue with the screen it was heard over, and
// readers for the big digits and pictures a test looks for.
#include <functional>
#include <string>
#include <vector>

#include "factdrill/factdrill_lesson.h"
#include "runtime/screen/screen.h"
#include "tests/headless_rig.h"

namespace tutor::test_support {

// Random values that make MakeFactProblem draw this fact with this picture and frame tile.
std::vector<double> FactValues(int addend1, int addend2, int picture = 1, int tile = 1);

// A screen as the program presented it, at the virtual time of day it showed.
struct ShownScreen {
  double time;
  Screen screen;

  std::string Row(int row) const;  // the text row, blanks at both ends trimmed
};

// A cue the program started, with the screen at that moment.
struct HeardCue {
  std::string music;  // the tune string, or "beep"
  ShownScreen at;
};

// Each changed screen the program presented (at every clock read and key poll).
class ScreenHistory {
 public:
  explicit ScreenHistory(const double& clock) : clock_(clock) {}
  void Record(const Screen& screen);
  const std::vector<ShownScreen>& screens() const { return screens_; }
  // The first screen that shows what the test looks for; nullptr when none did.
  const ShownScreen* First(const std::function<bool(const ShownScreen&)>& shows) const;
  // The texts a row showed, in order, each time it changed; empty rows left out.
  std::vector<std::string> RowTexts(int row) const;

 private:
  const double& clock_;
  std::vector<ShownScreen> screens_;
};

// The digits the big-digit cells from first, step pixels apart, show: a digit for a cell that
// shows one, ' ' for a blank cell, '?' for anything else. Colour-2 pixels (the strokes that
// cross out a wrong answer) are passed over.
std::string DigitsShown(const Screen& screen, TopLeft first, int step, int cells);

// Factdrill with its start-up tables open to the rig.
class RigFactdrill : public Factdrill {
 public:
  using Factdrill::Factdrill;
  using Factdrill::ReadStartupTables;
};

struct FactdrillRig {
  explicit FactdrillRig(const HeadlessOptions& options = {});
  // The library settings of a started lesson, the mode, and a problem made from the values,
  // with its work frame drawn, as the lesson flow leaves them before a mode routine.
  void StartProblem(int lessonMode, const std::vector<double>& values);
  // Keeps the screen as it is now, as a user sees the last screen a routine leaves.
  void Look();
  const Screen& screen() const { return rig.runtime.screen(); }
  std::vector<const HeardCue*> CuesOf(const std::string& music) const;

  HeadlessRig rig;
  ScreenHistory history;
  std::vector<HeardCue> cues;
  RigFactdrill lesson;
};

}  // namespace tutor::test_support
