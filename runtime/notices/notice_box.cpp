// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/notices/notice_box.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tutor {

namespace {

constexpr int kFrameColour = 2;
constexpr int kInnerFrameColour = 1;
constexpr int kMargin = 4;  // pixels between the text and the frame

struct Box {
  int left, top, right, bottom;  // pixels, inclusive
};

int LeftColumn(int width) { return 1 + (kTextColumns - width) / 2; }

Box BoxAround(int topRow, int lineCount, int width) {
  const int column = LeftColumn(width);
  return Box{8 * (column - 1) - kMargin, 8 * (topRow - 1) - kMargin,
             8 * (column - 1 + width) + kMargin - 1, 8 * (topRow - 1 + lineCount) + kMargin - 1};
}

// How many pixels are drawn on in each pixel row, between the columns of a box.
std::vector<int> InkByRow(const Screen& screen, int left, int right) {
  std::vector<int> ink(kScreenHeight, 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = std::max(left, 0); x <= std::min(right, kScreenWidth - 1); ++x) {
      ink[static_cast<size_t>(y)] += screen.Pixel(x, y) != 0;
    }
  }
  return ink;
}

int InkIn(const std::vector<int>& inkByRow, const Box& box) {
  int ink = 0;
  for (int y = std::max(box.top, 0); y <= std::min(box.bottom, kScreenHeight - 1); ++y) {
    ink += inkByRow[static_cast<size_t>(y)];
  }
  return ink;
}

// The pixel rows of the lowest thing drawn on the screen: what a screen asks for last stands at
// its foot ("Press SPACE"), and a note must leave it readable. Rows closer than a few pixels
// belong together (the letters of one big word). {-1, -1} on an empty screen.
std::pair<int, int> LowestInk(const std::vector<int>& inkByRow) {
  constexpr int kGapThatSeparates = 4;
  const auto hasInk = [&](int y) { return inkByRow[static_cast<size_t>(y)] != 0; };
  int bottom = kScreenHeight - 1;
  while (bottom >= 0 && !hasInk(bottom)) --bottom;
  if (bottom < 0) return {-1, -1};
  int top = bottom;
  for (int y = bottom - 1; y >= 0 && top - y <= kGapThatSeparates; --y) {
    if (hasInk(y)) top = y;
  }
  return {top, bottom};
}

// Splits a word longer than a line after its last "/" that fits, or else at the line's end.
void AddLongWord(std::string_view word, std::vector<std::string>& lines) {
  while (static_cast<int>(word.size()) > kNoticeWidth) {
    const size_t slash = word.substr(0, kNoticeWidth).rfind('/');
    const size_t cut = slash != std::string_view::npos && slash > 0 ? slash + 1 : kNoticeWidth;
    lines.emplace_back(word.substr(0, cut));
    word.remove_prefix(cut);
  }
  if (!word.empty()) lines.emplace_back(word);
}

}  // namespace

std::vector<std::string> NoticeLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) <= kNoticeWidth) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    if (static_cast<int>(word.size()) <= kNoticeWidth) {
      line = word;
    } else {
      AddLongWord(word, lines);
      line = lines.back();
      lines.pop_back();
    }
  }
  if (!line.empty()) lines.push_back(line);
  if (static_cast<int>(lines.size()) > kLongestNotice) lines.resize(kLongestNotice);
  return lines;
}

int NoticeTopRow(const Screen& screen, int lineCount, int width, NoticePlace place) {
  // The frame stays on the screen: from the second row to the row above the last.
  const int lowest = kTextRows - lineCount;
  if (place == NoticePlace::kCentre) return 1 + (kTextRows - lineCount) / 2;
  const Box widest = BoxAround(lowest, lineCount, width);
  // Over the whole screen's width: the lowest thing drawn may stand beside the box, not under it.
  const std::vector<int> ink = InkByRow(screen, widest.left, widest.right);
  for (int top = lowest; top >= 2; --top) {
    if (InkIn(ink, BoxAround(top, lineCount, width)) == 0) return top;
  }
  // No room: over as little as can be, and never over the lowest thing on the screen.
  const auto [inkTop, inkBottom] = LowestInk(InkByRow(screen, 0, kScreenWidth - 1));
  int best = lowest;
  int bestInk = -1;
  for (int top = lowest; top >= 2; --top) {
    const Box box = BoxAround(top, lineCount, width);
    if (box.bottom >= inkTop && box.top <= inkBottom) continue;
    const int covered = InkIn(ink, box);
    if (bestInk < 0 || covered < bestInk) {
      best = top;
      bestInk = covered;
    }
  }
  return best;
}

void DrawNotice(Screen& screen, std::string_view text, NoticePlace place) {
  const std::vector<std::string> lines = NoticeLines(text);
  if (lines.empty()) return;
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, static_cast<int>(line.size()));
  const int lineCount = static_cast<int>(lines.size());
  const int top = NoticeTopRow(screen, lineCount, width, place);
  const Box box = BoxAround(top, lineCount, width);
  screen.DrawLine(box.left, box.top, box.right, box.bottom, 0, LineShape::kFilledBox);
  screen.DrawLine(box.left, box.top, box.right, box.bottom, kFrameColour, LineShape::kBoxOutline);
  screen.DrawLine(box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, kInnerFrameColour,
                  LineShape::kBoxOutline);
  const int column = LeftColumn(width);
  for (int i = 0; i < lineCount; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    // Each line centred in the box.
    screen.Locate(top + i, column + (width - static_cast<int>(line.size())) / 2);
    screen.Write(line, LineEnd::kStayOnLine);
  }
}

}  // namespace tutor
