// SPDX-License-Identifier: GPL-3.0-or-later
// The screen services at full size: each should stay well under a millisecond (a window's
// frame is 16 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/notices/notice_box.h"
#include "runtime/screen/screen.h"

namespace tutor {
namespace {

void BM_PaintTileFullScreen(benchmark::State& state) {
  Screen screen;
  const std::vector<uint8_t> tile = {0x1B, 0xE4};
  for (auto _ : state) {
    screen.Clear();
    screen.PaintTile(160, 100, tile, 3);  // the tile holds the border colour: one pass, no re-entry
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_PaintTileFullScreen)->Unit(benchmark::kMicrosecond);

void BM_PrintFullScreen(benchmark::State& state) {
  Screen screen;
  std::vector<std::string> lines;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < kTextColumns; ++column)
      line.push_back(static_cast<char>(33 + (row + column) % 94));
    lines.push_back(line);
  }
  for (auto _ : state) {
    screen.Locate(1, 1);
    // 25 full rows; ending the last one scrolls the screen once, as a pupil's screen would.
    for (const std::string& line : lines) screen.Write(line, LineEnd::kEndLine);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_PrintFullScreen)->Unit(benchmark::kMicrosecond);

void BM_PutPicture64Xor(benchmark::State& state) {
  Screen screen;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) screen.SetPixel(x, y, (x + y) % 4);
  }
  const Picture picture = screen.Capture(0, 0, 63, 63);
  for (auto _ : state) {
    screen.Put(picture, 101, 67, PutAction::kExclusiveOr);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_PutPicture64Xor)->Unit(benchmark::kMicrosecond);

// A note over a screen with no empty place for it, as the window draws it on every frame while
// it shows: where it covers least, never over the screen's lowest line. Every row is written
// but the twentieth, with a big key at the foot.
void BM_NoticeOverAFullScreen(benchmark::State& state) {
  Screen screen;
  for (int row = 1; row < kTextRows; ++row) {
    if (row == 20) continue;
    screen.Locate(row, 4);
    screen.Write("This program makes Worksheets for", LineEnd::kStayOnLine);
  }
  screen.DrawLine(60, 176, 260, 196, 3, LineShape::kFilledBox);
  for (auto _ : state) {
    Screen shown = screen;
    DrawNotice(shown, "Saved, not printed: the print server is not running. The sheet is in "
                      "~/printouts", NoticePlace::kOverEmptyRows);
    benchmark::DoNotOptimize(shown.Pixels().data());
  }
}
BENCHMARK(BM_NoticeOverAFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tutor
