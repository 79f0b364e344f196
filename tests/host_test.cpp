// SPDX-License-Identifier: GPL-3.0-or-later
// The host: each program starts fresh on its main screen; unknown names are refused.
#include <gtest/gtest.h>

#include "host/host.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;
using test_support::PictureShownAt;

// Runs programs by name through Host and checks the ending, the screen and the shared block left
// behind. For the lessons no keys are queued, so a run stops at its first wait for input with the
// main screen still showing. Expected pictures come from the rig's own block and from a second
// program object that only builds its title.
struct MainScreenCase {
  const char* program;
  int titleX, titleY, cornerX, cornerY;
};

TEST(Host, EachLessonStartsOnItsMainScreen) {
  for (const MainScreenCase& c :
       {MainScreenCase{"colsum", 30, 20, 260, 0}, MainScreenCase{"factdrill", 30, 20, 260, 0},
        MainScreenCase{"factsheet", 70, 25, 2, 10}, MainScreenCase{"sumsheet", 90, 30, 20, 10}}) {
    HeadlessRig rig;
    Host host(rig.runtime);
    RunResult result = host.Run(c.program, rig.block);
    EXPECT_EQ(result.ending, RunEnding::kRunEnded) << c.program;
    EXPECT_EQ(result.program, c.program);
    std::unique_ptr<Lesson> fresh = MakeProgram(c.program, rig.runtime, rig.block);
    fresh->BuildTitlePicture();
    const Screen& screen = rig.runtime.screen();
    // Guards the next check, which would prove little with an empty title.
    EXPECT_GT(PictureWidth(fresh->TitlePicture), 0) << c.program;
    EXPECT_TRUE(PictureShownAt(screen, fresh->TitlePicture, c.titleX, c.titleY)) << c.program;
    EXPECT_TRUE(PictureShownAt(screen, rig.block.CornerPicture, c.cornerX, c.cornerY)) << c.program;
  }
}

TEST(Host, UnknownProgramIsNamed) {
  HeadlessRig rig;
  Host host(rig.runtime);
  RunResult result = host.Run("chess", rig.block);
  EXPECT_EQ(result.ending, RunEnding::kUnknownProgram);
  EXPECT_NE(result.message.find("chess"), std::string::npos);
  EXPECT_FALSE(IsProgramName("chess"));
  EXPECT_TRUE(IsProgramName("tutorhub"));
}

TEST(Host, DamagedPicturesInTheBlockAreReplaced) {
  HeadlessRig rig;
  SharedBlock damaged = rig.block;
  // The width is in bits, two a pixel: 120 bits are 15 bytes a row, so 40 rows need 300 words and
  // only two follow the header.
  damaged.CornerPicture = {120, 40, 1, 2};  // far fewer words than its size needs
  // A single word is not even a complete header of width and height.
  damaged.DigitGlyphs[3] = {7};
  Host host(rig.runtime);
  host.Run("sumsheet", damaged);
  // The damage was done to a copy, so rig.block still holds the good pictures to compare with.
  EXPECT_EQ(host.block().CornerPicture, rig.block.CornerPicture);
  EXPECT_EQ(host.block().DigitGlyphs[3], rig.block.DigitGlyphs[3]);
}

}  // namespace
}  // namespace tutor
