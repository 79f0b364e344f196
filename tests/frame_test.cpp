// SPDX-License-Identifier: GPL-3.0-or-later
// The program frame: fresh and warm start, the main screen variants, clearing and the way back
// to the menu.
#include <gtest/gtest.h>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "factsheet/factsheet.h"
#include "runtime/control.h"
#include "sumsheet/sumsheet.h"
#include "tests/headless_rig.h"
#include "tests/lesson_probe.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::CountInk;
using test_support::HeadlessRig;
using test_support::LessonProbe;

// Exercises the frame the lesson programs share through LessonProbe, which runs a callback in
// place of a lesson body. Tests of starting call ProgramStart, check the probe's fields inside the
// callback and leave by EndProgram, whose ProgramEnd exception comes out of ProgramStart. Tests of
// drawing, clearing and leaving call the frame routine itself and compare pixels, text or cursor.
// What is expected depends on the ProgramVariant: the tutors and the printers differ in when the
// title is built, where pictures go and where the cursor ends.
TEST(ProgramFrame, FreshStartTakesTheNamesAndSetsTheSettings) {
  HeadlessRig rig;
  rig.block.SharedName1[1] = "Ann";
  rig.block.SharedName2[1] = "Class 2B";
  rig.block.SharedRecord[1] = 7;
  LessonProbe lesson(rig, kColsumVariant, [](LessonProbe& self) {
    EXPECT_EQ(self.GreetName, "Ann");
    EXPECT_EQ(self.RecordName, "Class 2B");
    EXPECT_EQ(self.RecordNumber, 7);
    EXPECT_EQ(self.ScoreFormat, "####");
    EXPECT_DOUBLE_EQ(self.DelaySeconds, 1.5);
    EXPECT_EQ(self.SpaceText, " ");
    EXPECT_EQ(self.BlankLine, std::string(39, ' '));
    EXPECT_EQ(self.OptionNames[1], "First option");
    EXPECT_EQ(self.CommaGlyph.size(), 2u + 8u);
    EXPECT_TRUE(self.TitlePicture.empty())
        << "the tutors build their title at the first main screen";
    self.EndProgram();
  });
  lesson.startupOptionName = "First option";
  EXPECT_THROW(lesson.ProgramStart(), ProgramEnd);
  EXPECT_EQ(lesson.entries, 1);
}

TEST(ProgramFrame, PrintersBuildTheirTitleAtStartAndHaveNoTutorSettings) {
  for (const ProgramVariant* variant : {&kFactsheetVariant, &kSumsheetVariant}) {
    HeadlessRig rig;
    // The name is in the block here too, so the empty GreetName below shows that these variants
    // leave it there.
    rig.block.SharedName1[1] = "Ann";
    LessonProbe lesson(rig, *variant, [&](LessonProbe& self) {
      EXPECT_EQ(PictureWidth(self.TitlePicture), variant->title.widthPixels);
      EXPECT_EQ(PictureHeight(self.TitlePicture), variant->title.height);
      EXPECT_EQ(self.GreetName, "");
      EXPECT_EQ(self.ScoreFormat, "");
      EXPECT_EQ(self.SpaceText, " ");
      self.EndProgram();
    });
    EXPECT_THROW(lesson.ProgramStart(), ProgramEnd) << variant->name;
  }
}

TEST(ProgramFrame, WarmRestartKeepsStateAndResetsTheSettings) {
  HeadlessRig rig;
  rig.block.SharedName1[1] = "Ann";
  // Kept outside the callback, because the picture from the first entry is compared during the
  // second.
  Picture firstTitle;
  LessonProbe lesson(rig, kColsumVariant, [&](LessonProbe& self) {
    if (self.entries == 1) {
      // A tutor has no title until its first main screen, so one is drawn here to have a picture
      // that the restart could lose.
      self.DrawMainScreen();
      firstTitle = self.TitlePicture;
      // DelaySeconds and BlankLine are settings and must return to 1.5 and 39 spaces. The option
      // name, the greeting name and the title are state and must survive.
      self.DelaySeconds = 2;
      self.BlankLine = std::string(36, ' ');
      self.OptionNames[2] = "changed";
      self.GreetName = "kept";
      // Control does not come back here: the restart enters the callback again with entries at 2,
      // so the checks after this block run on the second entry only.
      self.RestartLesson();
    }
    EXPECT_EQ(self.RestartFlag, 1);
    EXPECT_EQ(self.GreetName, "kept") << "start-up steps must be skipped";
    EXPECT_EQ(self.OptionNames[2], "changed");
    EXPECT_EQ(self.TitlePicture, firstTitle);
    EXPECT_DOUBLE_EQ(self.DelaySeconds, 1.5);
    EXPECT_EQ(self.BlankLine, std::string(39, ' '));
    self.EndProgram();
  });
  EXPECT_THROW(lesson.ProgramStart(), ProgramEnd);
  EXPECT_EQ(lesson.entries, 2);
}

TEST(ProgramFrame, ManyWarmRestartsDoNotGrowTheStack) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kFactdrillVariant, [](LessonProbe& self) {
    // Entries 1 to 4999 restart and the 5000th falls through to EndProgram. A restart that called
    // the body from inside itself would stack up thousands of frames, so each has to unwind first.
    if (self.entries < 5000) self.RestartLesson();
    self.EndProgram();
  });
  EXPECT_THROW(lesson.ProgramStart(), ProgramEnd);
  EXPECT_EQ(lesson.entries, 5000);
}

TEST(ProgramFrame, TutorMainScreenShowsTheCornerPictureOnlyBelowOptionThree) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kColsumVariant, [](LessonProbe&) {});
  lesson.LessonMode = LessonOption::kNone;
  lesson.DrawMainScreen();
  const Screen& screen = rig.runtime.screen();
  EXPECT_GT(CountInk(screen, 30, 20, 221, 38), 0) << "title at (30,20)";
  EXPECT_GT(CountInk(screen, 260, 0, 319, 60), 0) << "corner picture at (260,0)";
  Screen expected;
  // Exclusive-or onto a blank screen gives the picture itself. Comparing all pixels with this
  // hand-built screen also catches ink outside the two pictures.
  expected.Put(lesson.TitlePicture, 30, 20, PutAction::kExclusiveOr);
  expected.Put(rig.block.CornerPicture, 260, 0, PutAction::kReplace);
  EXPECT_EQ(screen.Pixels(), expected.Pixels()) << "title and corner picture at their places";
  Picture title = lesson.TitlePicture;
  lesson.LessonMode = LessonOption::kDoItYourself;
  // Drawn over the first main screen without clearing in between, so the corner picture is still
  // there and the routine itself has to remove it.
  lesson.DrawMainScreen();
  EXPECT_EQ(CountInk(screen, 222, 0, 319, 199), 0) << "no corner picture in options 3 and 4";
  EXPECT_EQ(lesson.TitlePicture, title);
}

TEST(ProgramFrame, PrinterMainScreensPutCornerAndTitleAtTheirPlaces) {
  struct Case {
    const ProgramVariant* variant;
    int cornerX, cornerY, titleX, titleY;
  };
  for (const Case& c :
       {Case{&kFactsheetVariant, 2, 10, 70, 25}, Case{&kSumsheetVariant, 20, 10, 90, 30}}) {
    HeadlessRig rig;
    LessonProbe lesson(rig, *c.variant, [](LessonProbe& self) { self.EndProgram(); });
    // The printers build their title during start-up, so a start has to run before
    // lesson.TitlePicture can serve for the expected screen.
    EXPECT_THROW(lesson.ProgramStart(), ProgramEnd);
    rig.runtime.Print("text that the main screen must clear");
    lesson.DrawMainScreen();
    Screen expected;
    expected.Put(rig.block.CornerPicture, c.cornerX, c.cornerY, PutAction::kExclusiveOr);
    expected.Put(lesson.TitlePicture, c.titleX, c.titleY, PutAction::kExclusiveOr);
    // Colour 0 blanks everything from y 80 down. The box comes after both pictures because it
    // would also cut off any part of them reaching below y 79.
    expected.DrawLine(0, 80, 320, 200, 0, LineShape::kFilledBox);
    EXPECT_EQ(rig.runtime.screen().Pixels(), expected.Pixels()) << c.variant->name;
  }
}

TEST(ProgramFrame, ClearFromRowNeverReachesAboveRowEight) {
  struct Case {
    int row, firstClearedY;
  };
  // Text row r begins at y = (r - 1) * 8, so row 10 gives 72 and row 25 gives 192. Rows 1 and 7
  // are raised to row 8, which gives 56.
  for (const Case& c : {Case{1, 56}, Case{7, 56}, Case{8, 56}, Case{10, 72}, Case{25, 192}}) {
    HeadlessRig rig;
    LessonProbe lesson(rig, kColsumVariant, [](LessonProbe&) {});
    // Filling the screen with colour 2 first makes both sides of the border visible: what was
    // cleared turns 0, what was spared stays 2.
    rig.runtime.Line(0, 0, 319, 199, 2, LineShape::kFilledBox);
    lesson.ClearFromRow(c.row);
    const Screen& screen = rig.runtime.screen();
    EXPECT_EQ(screen.Pixel(319, c.firstClearedY - 1), 2) << c.row;
    EXPECT_EQ(screen.Pixel(0, c.firstClearedY), 0) << c.row;
    EXPECT_EQ(CountInk(screen, 0, c.firstClearedY, 319, 199), 0) << c.row;
  }
}

TEST(ProgramFrame, ReturnToMenuPrintsAndStartsTutorhub) {
  struct Case {
    const ProgramVariant* variant;
    int row, column, cursorRowAfter, cursorColumnAfter;
  };
  // The tutors leave the cursor at the top left. The printers leave it at the start of the row
  // below the message, 22 after 21.
  for (const Case& c :
       {Case{&kColsumVariant, 19, 5, 1, 1}, Case{&kFactdrillVariant, 19, 5, 1, 1},
        Case{&kFactsheetVariant, 21, 1, 22, 1}, Case{&kSumsheetVariant, 21, 1, 22, 1}}) {
    HeadlessRig rig;
    LessonProbe lesson(rig, *c.variant, [](LessonProbe&) {});
    // Caught by hand rather than with EXPECT_THROW, because the program named in the exception is
    // checked as well.
    try {
      lesson.ReturnToMenu(c.row, c.column);
      ADD_FAILURE() << "ReturnToMenu returned";
    } catch (const ProgramSwitch& change) {
      EXPECT_EQ(change.program, "tutorhub");
    }
    // Columns count from 1 and substr from 0, hence the minus one; 15 is the length of the
    // message.
    EXPECT_EQ(rig.ScreenLine(c.row).substr(c.column - 1, 15), "Loading Menu...") << c.variant->name;
    EXPECT_EQ(rig.runtime.CursorRow(), c.cursorRowAfter) << c.variant->name;
    EXPECT_EQ(rig.runtime.CursorColumn(), c.cursorColumnAfter) << c.variant->name;
  }
}

TEST(ProgramFrame, CommaGlyphSetsItsEightPixelsAndXorTwiceRestores) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kColsumVariant, [](LessonProbe&) {});
  lesson.BuildCommaGlyph();
  // An 8 x 8 picture whose rows 0 to 5 are the six given words.
  EXPECT_EQ(lesson.CommaGlyph, (Picture{16, 8, 0, 0, -4096, -4096, -16381, 15, 0, 0}));
  rig.runtime.Put(lesson.CommaGlyph, 100, 50, PutAction::kExclusiveOr);
  // Each row is one word, stored low byte first, with two bits a pixel from the left. Row 2 is
  // -4096, or 0xF000, so its bytes are 00 F0 and pixels 4 and 5 get colour 3. Row 4 is -16381, or
  // 0xC003, so its bytes are 03 C0 and pixels 3 and 4 are set.
  const int ink[][2] = {{4, 2}, {5, 2}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {2, 5}, {3, 5}};
  for (const auto& pixel : ink)
    EXPECT_EQ(rig.runtime.screen().Pixel(100 + pixel[0], 50 + pixel[1]), 3);
  // The counted area is wider than the glyph, so a total of 8 rules out stray pixels beside the
  // listed ones.
  EXPECT_EQ(CountInk(rig.runtime.screen(), 90, 40, 120, 70), 8);
  rig.runtime.Put(lesson.CommaGlyph, 100, 50, PutAction::kExclusiveOr);
  EXPECT_EQ(rig.runtime.screen().Pixels(), Screen().Pixels());
}

TEST(ProgramFrame, TitleWordsLandFromTheirFirstByte) {
  // The sumsheet table starts one byte into row 1: byte 52, not 51.
  HeadlessRig rig;
  LessonProbe lesson(rig, kSumsheetVariant, [](LessonProbe&) {});
  lesson.BuildTitlePicture();
  const TitleTable& table = kSumsheetVariant.title;
  // A row takes 51 bytes, so byte 51 is the first of row 1 and stays blank.
  EXPECT_EQ(PictureByte(lesson.TitlePicture, 51), 0);
  // The cast to an unsigned word keeps a negative table entry from spreading its sign into the
  // high byte when shifted.
  EXPECT_EQ(PictureByte(lesson.TitlePicture, 52), static_cast<uint16_t>(table.words[0]) & 0xFF);
  EXPECT_EQ(PictureByte(lesson.TitlePicture, 53), static_cast<uint16_t>(table.words[0]) >> 8);
  // Two header words, then 51 * 20 = 1020 bytes rounded up to whole words: 510, so 512 in all.
  EXPECT_EQ(lesson.TitlePicture.size(), 2u + (51u * 20u + 1u) / 2u);
}

}  // namespace
}  // namespace tutor
