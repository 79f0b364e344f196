// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/colsum_rig.h"

#include "tests/big_digit_cells.h"
#include "tests/test_support.h"

#include <cmath>
#include <memory>

namespace tutor::test_support {

namespace {

// Stands in for a real display: each presented screen goes to the history, and the pace asked for
// is ignored.
class RecordingDisplay : public Display {
 public:
  explicit RecordingDisplay(TextHistory& history) : history_(history) {}
  void Present(const Screen& screen, PresentPace) override { history_.Record(screen); }

 private:
  TextHistory& history_;
};

// Keeps the music string and drops the notes. Row 10 is read at the moment of the call, so each
// cue is tied to the message then on the screen, even if that message is replaced right after.
class RecordingSpeaker : public Speaker {
 public:
  RecordingSpeaker(std::vector<CueHeard>& cues, const Screen& screen)
      : cues_(cues), screen_(screen) {}
  void PlayNotes(const std::vector<Note>&, const std::string& music) override {
    cues_.push_back({music, Trimmed(screen_.TextLine(10))});
  }
  void Beep() override { cues_.push_back({"beep", Trimmed(screen_.TextLine(10))}); }

 private:
  std::vector<CueHeard>& cues_;
  const Screen& screen_;
};

// The bottom two rows of a cell hold the typing bar: the answer is read off the rows above.
constexpr int kCellInkRows = 12;

}  // namespace

void TextHistory::Record(const Screen& screen) {
  const auto layer = screen.TextLayer();
  std::vector<std::string> rows(layer.begin(), layer.end());
  // Only the latest layer is compared, so a screen that comes back after a change is stored again.
  // Presents without a change add nothing, and the time kept is that of the first one.
  if (layers_.empty() || layers_.back() != rows) {
    layers_.push_back(std::move(rows));
    times_.push_back(clock_);
  }
}

std::vector<std::string> TextHistory::RowTexts(int row) const {
  std::vector<std::string> texts;
  for (const auto& layer : layers_) {
    const std::string text = Trimmed(layer[row - 1]);
    // Blank rows are skipped before the comparison with the last text kept: A, blank, A gives one
    // entry, while A, B, A gives three.
    if (!text.empty() && (texts.empty() || texts.back() != text)) texts.push_back(text);
  }
  return texts;
}

std::vector<TimedText> TextHistory::RowTimeline(int row) const {
  std::vector<TimedText> timeline;
  for (size_t i = 0; i < layers_.size(); ++i) {
    const std::string text = Trimmed(layers_[i][row - 1]);
    if (!text.empty() && (timeline.empty() || timeline.back().text != text)) {
      // Rounded down to whole seconds since the history was made: 1.9 seconds gives 1.
      timeline.push_back({text, static_cast<int>(std::floor(times_[i] - start_))});
    }
  }
  return timeline;
}

// The rows come back untrimmed and counted from 0, so a caller can check the column of a text and
// what other rows showed at the same moment.
std::vector<std::string> TextHistory::LayerWhen(int row, const std::string& text) const {
  for (const auto& layer : layers_) {
    if (Trimmed(layer[row - 1]) == text) return layer;
  }
  return {};
}

// The history takes the rig's clock and the lesson its runtime and block, so rig has to stay
// declared before both. The recording display and speaker then replace what the backend held.
ColsumRig::ColsumRig() : history(rig.capture->clock), lesson(rig.runtime, rig.block) {
  rig.backend.display = std::make_unique<RecordingDisplay>(history);
  rig.backend.speaker = std::make_unique<RecordingSpeaker>(cues, rig.runtime.screen());
}

std::string ColsumRig::AnswerShown() const {
  const Screen& screen = rig.runtime.screen();
  std::string shown;
  // One cell more than the problem has digits, as column 0 is the extra place: 77 in a two-digit
  // problem reads as a blank and two sevens.
  for (int k = 0; k <= lesson.DigitCount; ++k) {
    const PixelPoint at = lesson.Layout.AnswerCell(k);
    const CellPixels cell = CellAt(screen, at.x, at.y, kBigDigitCellWidth, kCellInkRows);
    char reads = '?';
    if (cell == CellPixels(cell.size(), 0)) reads = ' ';
    for (int g = 0; g <= 9; ++g) {
      const CellPixels& digit = ReferenceDigits()[static_cast<size_t>(g)];
      // The reference digit is cut to the same width and rows as the cell; cells of different
      // sizes would never compare equal.
      if (cell == Cropped(digit, kBigDigitCellWidth, kCellInkRows)) {
        reads = static_cast<char>('0' + g);
      }
    }
    shown += reads;
  }
  return shown;
}

bool ColsumRig::PictureShownAt(const Picture& picture, int x, int y) const {
  return test_support::PictureShownAt(rig.runtime.screen(), picture, x, y);
}

void ColsumRig::PutLessonPicture() {
  // The walk-through tests look at this same corner, 210, 80, to see that the picture has been
  // cleared at the end.
  rig.runtime.Put(rig.block.LessonPicture, 210, 80, PutAction::kReplace);
}

// Sets by hand the state the lesson flow would have at its first problem. The counts and the
// random values must be in place before GenerateProblem draws the addends, and AnswerShown later
// relies on the layout made in the last step.
void ColsumRig::StartProblem(int lessonMode, int digits, int addends,
                             const std::vector<double>& values) {
  lesson.BuildCommaGlyph();
  lesson.ReadStartupTables();
  lesson.LessonMode = LessonOption(lessonMode);
  lesson.DigitCount = digits;
  lesson.AddendCount = addends;
  lesson.PraiseRow = 10;
  lesson.BlankLine = std::string(36, ' ');
  lesson.DelaySeconds = 1.5;
  lesson.SpaceText = " ";
  lesson.ScoreFormat = "####";
  rig.runtime.random().GiveNextValues(values);
  lesson.GenerateProblem();
  lesson.ComputeLayout();
}

}  // namespace tutor::test_support
