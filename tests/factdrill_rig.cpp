// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/factdrill_rig.h"

#include <memory>

#include "tests/big_digit_cells.h"
#include "tests/test_support.h"

namespace tutor::test_support {

namespace {

constexpr int kCrossOutColour = 2;

// The screen is copied, so later drawing does not change what was recorded.
ShownScreen Snapshot(const Screen& screen, double time) { return {time, screen}; }

class RecordingDisplay : public Display {
 public:
  explicit RecordingDisplay(ScreenHistory& history) : history_(history) {}
  // The pace makes no difference here: every present goes to the history, which drops unchanged
  // screens itself.
  void Present(const Screen& screen, PresentPace) override { history_.Record(screen); }

 private:
  ScreenHistory& history_;
};

// The screen and the clock are held by reference because each cue must be stored with their state
// at the moment it sounds, not at construction.
class RecordingSpeaker : public Speaker {
 public:
  RecordingSpeaker(std::vector<HeardCue>& cues, const Screen& screen, const double& clock)
      : cues_(cues), screen_(screen), clock_(clock) {}
  void PlayNotes(const std::vector<Note>&, const std::string& music) override {
    cues_.push_back({music, Snapshot(screen_, clock_)});
  }
  void Beep() override { cues_.push_back({"beep", Snapshot(screen_, clock_)}); }

 private:
  std::vector<HeardCue>& cues_;
  const Screen& screen_;
  const double& clock_;
};

// Both cells must have the same size, as they are compared index by index. Colour 2 in the shown
// cell matches anything.
bool SameOutsideStrokes(const CellPixels& shown, const CellPixels& reference) {
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != kCrossOutColour && shown[i] != reference[i]) return false;
  }
  return true;
}

}  // namespace

// Addend 3 gives 2.5 / 9, which scales back to 2.5 and so to choice 3. The middle keeps rounding
// from tipping a value into the next choice.
std::vector<double> FactValues(int addend1, int addend2, int picture, int tile) {
  // The middle of each choice's stretch of [0, 1).
  return {(addend1 - 0.5) / 9, (addend2 - 0.5) / 9, (picture - 0.5) / 7, (tile - 0.5) / 5};
}

std::string ShownScreen::Row(int row) const { return Trimmed(screen.TextLine(row)); }

void ScreenHistory::Record(const Screen& screen) {
  // Text is drawn into the pixels, so an unchanged framebuffer shows unchanged text.
  if (!screens_.empty() && screens_.back().screen.Pixels() == screen.Pixels()) return;
  screens_.push_back(Snapshot(screen, clock_));
}

// The pointer leads into the stored screens, and recording another one may make it invalid.
const ShownScreen* ScreenHistory::First(
    const std::function<bool(const ShownScreen&)>& shows) const {
  for (const ShownScreen& shown : screens_) {
    if (shows(shown)) return &shown;
  }
  return nullptr;
}

std::vector<std::string> ScreenHistory::RowTexts(int row) const {
  std::vector<std::string> texts;
  std::string before;
  for (const ShownScreen& shown : screens_) {
    const std::string text = shown.Row(row);
    if (!text.empty() && text != before) texts.push_back(text);
    // Empty rows are remembered too, so a text that disappears and comes back is listed twice.
    before = text;
  }
  return texts;
}

std::string DigitsShown(const Screen& screen, TopLeft first, int step, int cells) {
  // A cell as wide as the step between cells, at most a whole cell: where cells stand 10
  // apart, the next cell's typing bar begins in the 11th column.
  const int width = step < kBigDigitCellWidth ? step : kBigDigitCellWidth;
  std::string shown;
  for (int i = 0; i < cells; ++i) {
    const CellPixels cell = CellAt(screen, first.x + step * i, first.y, width);
    char reads = '?';
    if (SameOutsideStrokes(cell, CellPixels(cell.size(), 0))) reads = ' ';
    for (int g = 0; g <= 9; ++g) {
      const CellPixels& digit = ReferenceDigits()[static_cast<size_t>(g)];
      // The reference digit is cut to the same width as the cell, or the pixel indexes would not
      // line up.
      if (SameOutsideStrokes(cell, Cropped(digit, width, kBigDigitCellHeight))) {
        reads = static_cast<char>('0' + g);
      }
    }
    shown += reads;
  }
  return shown;
}

FactdrillRig::FactdrillRig(const HeadlessOptions& options)
    : rig(options), history(rig.capture->clock), lesson(rig.runtime, rig.block) {
  // The recorders replace the rig's own display and speaker once all members exist, since they
  // refer to the history, the cues and the clock.
  rig.backend.display = std::make_unique<RecordingDisplay>(history);
  rig.backend.speaker =
      std::make_unique<RecordingSpeaker>(cues, rig.runtime.screen(), rig.capture->clock);
}

void FactdrillRig::StartProblem(int lessonMode, const std::vector<double>& values) {
  lesson.ReadStartupTables();
  lesson.LessonMode = LessonOption(lessonMode);
  lesson.DelaySeconds = 1.5;
  lesson.SpaceText = " ";
  lesson.ScoreFormat = "####";
  lesson.BlankLine = std::string(39, ' ');
  lesson.ProblemsDone = 1;
  // The values must be waiting before the fact is made, and the frame is drawn last because it
  // needs the fact's tile. Values after the first four stay for later draws, such as the praise.
  rig.runtime.random().GiveNextValues(values);
  lesson.MakeFactProblem();
  lesson.DrawWorkFrame();
}

void FactdrillRig::Look() { history.Record(rig.runtime.screen()); }

// The pointers lead into cues, so collect them after the run: another cue may move the list.
std::vector<const HeardCue*> FactdrillRig::CuesOf(const std::string& music) const {
  std::vector<const HeardCue*> found;
  for (const HeardCue& cue : cues) {
    if (cue.music == music) found.push_back(&cue);
  }
  return found;
}

}  // namespace tutor::test_support
