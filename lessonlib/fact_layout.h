// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the addition-facts lessons draw: the work frame, the scene of two counting groups with
// the addend digits and the signs, the answer cells of each mode and the one-line big fact of
// the speed drill. Pixel positions are top-left corners on the 320 x 200 screen.
#include <vector>

namespace tutor {

struct TopLeft {
  int x = 0;
  int y = 0;
  bool operator==(const TopLeft&) const = default;
};

// A box by its corners, both included.
struct CornerBox {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

namespace fact_layout {

// The work frame: two colour-1 outlines and the patterned band between them.
inline constexpr CornerBox kFrameOuter{10, 58, 245, 148};
inline constexpr CornerBox kFrameInner{15, 63, 240, 143};
inline constexpr TopLeft kFrameBandSeed{13, 60};
inline constexpr int kFrameColour = 1;

// Blanked between problems, in this order: inside the frame, the right panel, the digit line.
inline constexpr CornerBox kWorkAreas[] = {
    {16, 64, 239, 142}, {246, 61, 319, 199}, {0, 149, 246, 199}};

// The option menu and the problem count: text rows.
inline constexpr int kOptionPromptRow = 13;
inline constexpr int kFirstOptionRow = 15;
inline constexpr int kChoicePromptRow = 20;
inline constexpr int kCountPromptRow = 22;

inline constexpr TopLeft kLessonPicture{246, 76};
inline constexpr TopLeft kMenuLessonPicture{220, 103};

// The scene of modes 1 to 3.
inline constexpr TopLeft kFirstAddendDigit{50, 154};
inline constexpr int kFirstGroupLeft = 18;
inline constexpr int kGroupTop = 66;
inline constexpr int kExamplesFirstGroupTop = 64;  // mode 2's first group sits 2 pixels higher
inline constexpr TopLeft kUpperPlusSign{120, 91};
inline constexpr TopLeft kLowerPlusSign{80, 149};
inline constexpr TopLeft kSecondAddendDigit{107, 154};
inline constexpr int kSecondGroupLeft = 140;
inline constexpr TopLeft kEqualsSign{122, 154};
inline constexpr TopLeft kDemonstrationSum{160, 154};
inline constexpr int kDemonstrationSumStep = 10;

// A counting group stands in rows of three on a grid of 32 x 25 pixels.
inline constexpr int kGroupColumns = 3;
inline constexpr int kGroupColumnStep = 32;
inline constexpr int kGroupRowStep = 25;

// Mode 2's answer cells.
inline constexpr TopLeft kHelpFirstCell{160, 154};
inline constexpr int kHelpCellStep = 10;
inline constexpr CornerBox kHelpCueArea{246, 56, 319, 72};

// The answer cell: 11 x 14 pixels, the typing bar in its bottom two rows.
inline constexpr int kCellWidth = 11;
inline constexpr int kCellHeight = 14;
inline constexpr int kCursorTop = 12;

// The cue rows blanked by the judged modes.
inline constexpr CornerBox kJudgedCueRows{246, 60, 319, 76};

// The speed drill's one-line problem inside the frame.
inline constexpr TopLeft kDrillFirstAddendDigit{55, 88};
inline constexpr TopLeft kDrillPlusSign{79, 83};
inline constexpr TopLeft kDrillSecondAddendDigit{103, 88};
inline constexpr TopLeft kDrillEqualsSign{118, 88};

}  // namespace fact_layout

// How a judged answer is laid out and in what order a wrong one is taken back.
enum class JudgedMode { kDoItYourself, kSpeedDrill };

struct AnswerLayout {
  JudgedMode mode;
  TopLeft firstCell;
  int cellStep;
  TopLeft crossOut;    // the strokes start one to three pixels right of x, at y
  TopLeft correction;  // the right answer's first digit
  int correctionStep;
};

inline constexpr AnswerLayout kDoItYourselfLayout{
    JudgedMode::kDoItYourself, {164, 154}, 11, {160, 154}, {196, 154}, 12};
inline constexpr AnswerLayout kSpeedDrillLayout{
    JudgedMode::kSpeedDrill, {152, 88}, 11, {152, 88}, {150, 104}, 12};

// The top-left corners of a group of n pictures (1 to 9) whose full three-by-three grid would
// start at (left, top): rows of three, top row first, the last row left-aligned; groups of
// fewer rows moved down, and groups of one or two moved right, to the middle of the grid.
std::vector<TopLeft> CountingGroupPositions(int n, int left, int top);

}  // namespace tutor
