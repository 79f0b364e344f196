// SPDX-License-Identifier: GPL-3.0-or-later
// Notes over the screen: broken into lines that fit the box, placed where the program's screen
// is empty so that they cover none of its text, and shown for a moment only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "runtime/notices/notice_board.h"
#include "runtime/notices/notice_box.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

// The tests compare the notice functions with literal texts. The first breaks notes into lines,
// the next two draw a note on a Screen and read the characters back from it, and the last posts
// notes to a board and asks what it shows at given moments.
TEST(NoticeLines, BreakAtBlanksAndLongFolderNamesAfterASlash) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // The widest line allowed is 36 characters, the length of the first piece of the word without a
  // slash. A word too long for one line still starts on a line of its own and then breaks after
  // the last slash that fits: adding "tutorhub/" to the 29 characters of
  // "/srv/school-drive/classes/4b/" would make 38.
  const std::vector<Case> cases = {
      {"Sound off", {"Sound off"}},
      {"Saved, not printed: no printer is set up. The sheet is in /home/ann/printouts",
       {"Saved, not printed: no printer is", "set up. The sheet is in", "/home/ann/printouts"}},
      {"The sheet is in /srv/school-drive/classes/4b/tutorhub/printouts",
       {"The sheet is in", "/srv/school-drive/classes/4b/", "tutorhub/printouts"}},
      {"a-word-of-forty-characters-with-no-slash!!", {"a-word-of-forty-characters-with-no-s",
                                                      "lash!!"}},
      {"  two  blanks  ", {"two blanks"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> lines = NoticeLines(c.text);
    EXPECT_EQ(lines, c.lines);
    for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), kNoticeWidth);
  }
}

TEST(NoticeBox, CoversNoneOfTheScreensTextWhenThereIsRoom) {
  Screen screen;
  screen.Locate(3, 1);
  screen.Write("What is 4 + 5?", LineEnd::kEndLine);
  screen.Locate(25, 1);
  screen.Write("Press Space to go on", LineEnd::kStayOnLine);
  const auto before = screen.TextLayer();
  Screen shown = screen;
  DrawNotice(shown, "Printed on Lab-1", NoticePlace::kOverEmptyRows);
  const auto after = shown.TextLayer();
  // Locate counts rows from 1 and the text layer from 0, so rows 3 and 25 are compared at indexes
  // 2 and 24.
  EXPECT_EQ(after[2], before[2]);
  EXPECT_EQ(after[24], before[24]);
  // Right above the bottom line, which it leaves alone.
  EXPECT_NE(after[22].find("Printed on Lab-1"), std::string::npos) << after[22];
}

TEST(NoticeBox, FullScreenGetsItAtTheBottomAndQuestionsInTheMiddle) {
  Screen screen;
  // The filled box leaves no row empty, which forces the choice made when nothing is free.
  screen.DrawLine(0, 0, kScreenWidth - 1, kScreenHeight - 1, 1, LineShape::kFilledBox);
  Screen bottom = screen;
  DrawNotice(bottom, "Sound off", NoticePlace::kOverEmptyRows);
  EXPECT_NE(bottom.TextLine(24).find("Sound off"), std::string::npos);
  Screen middle = screen;
  DrawNotice(middle, "Stop? (Y/N)", NoticePlace::kCentre);
  EXPECT_NE(middle.TextLine(13).find("Stop? (Y/N)"), std::string::npos);
}

// factsheet's start screen after a print has no room for the print's note: the note covers
// some of the text, never the "Press SPACE" the screen waits for.
TEST(NoticeBox, NeverCoversTheKeyTheScreenAsksFor) {
  test_support::HeadlessRig rig;
  rig.Type(" 1 ");
  Host(rig.runtime).Run("factsheet", rig.block);
  const Screen& screen = rig.runtime.screen();
  constexpr int kPressSpaceTop = 8 * 21;  // its big letters stand on the last rows
  bool drawn = false;
  for (int y = kPressSpaceTop; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) drawn |= screen.Pixel(x, y) != 0;
  }
  ASSERT_TRUE(drawn) << "factsheet's start screen shows its key at the foot";
  Screen shown = screen;
  DrawNotice(shown,
             "Saved, not printed: the print server is not running. The sheet is in ~/printouts",
             NoticePlace::kOverEmptyRows);
  for (int y = kPressSpaceTop; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      ASSERT_EQ(shown.Pixel(x, y), screen.Pixel(x, y)) << "covered at " << x << "," << y;
    }
  }
  EXPECT_NE(shown.Pixels(), screen.Pixels()) << "the note is on the screen";
}

TEST(NoticeBoard, ShowsTheLatestNoteForItsTimeOnly) {
  NoticeBoard board;
  const auto now = NoticeBoard::Clock::now();
  EXPECT_EQ(board.Current(now), "");
  board.Post("Sound off");
  board.Post("Sound on");
  EXPECT_EQ(board.Current(NoticeBoard::Clock::now()), "Sound on");
  // The notes were posted slightly after now was read, so the extra second keeps this moment past
  // the end of the longest showing.
  EXPECT_EQ(board.Current(now + NoticeBoard::kLongestShowing + std::chrono::seconds(1)), "");
  // The list keeps both notes in order, although the second replaced the first and its time is
  // over.
  EXPECT_EQ(board.Posted(), (std::vector<std::string>{"Sound off", "Sound on"}));
  EXPECT_LT(NoticeBoard::ShownFor("Sound on"),
            NoticeBoard::ShownFor("Saved, not printed: no printer is set up. The sheet is in "
                                  "/home/ann/.local/share/tutorhub/printouts"));
}

TEST(NoticeBoard, ANoteUntilAKeyOutlastsEveryTimedOneAndGoesWithTheKey) {
  NoticeBoard board;
  const auto muchLater = NoticeBoard::Clock::now() + NoticeBoard::kLongestShowing * 10;
  board.KeyTaken();  // no such note: nothing happens
  board.PostUntilKey("Reading aloud in the default voice: espeak-ng has no voice \"en-zz\"");
  EXPECT_EQ(board.Current(muchLater).rfind("Reading aloud in the default voice", 0), 0u);
  board.KeyTaken();
  EXPECT_EQ(board.Current(NoticeBoard::Clock::now()), "");

  board.PostUntilKey("kept");
  board.Post("Sound on");  // a later note replaces it, for its own time
  EXPECT_EQ(board.Current(muchLater), "");
}

}  // namespace
}  // namespace tutor
