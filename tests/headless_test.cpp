// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "colsum/colsum.h"
#include "runtime/backend_factory.h"
#include "runtime/control.h"
#include "tests/headless_rig.h"
#include "tests/lesson_probe.h"

namespace tutor {
namespace {

using namespace std::string_literals;

// Each row pairs a script with the keys it must give. Arrow and function keys are two characters
// starting with a NUL, so their strings need the s suffix: as plain literals they would end at the
// NUL and compare as empty.
TEST(KeyScriptTest, ParsesPlainAndNamedKeys) {
  const struct {
    const char* script;
    // A wait is stored on the key after it, and waits in a row add up: 1 and 0.25 before {esc}
    // give one key with 1.25. A wait with no key after it becomes an entry with empty text, as in
    // {"", 30}.
    std::vector<ScriptedKey> keys;
  } cases[] = {
      {"", {}},
      {"12{enter}", {"1", "2", "\r"}},
      {"{esc}{bs}{del}{tab}", {"\x1b", "\b", "\x7f", "\t"}},
      {"{up}{down}{left}{right}", {"\0H"s, "\0P"s, "\0K"s, "\0M"s}},
      {"{f1}{f2}{f10}", {"\0;"s, "\0<"s, "\0D"s}},
      {"{{a}", {"{", "a", "}"}},
      {"{ENTER} ", {"\r", " "}},
      {"1{wait 2.5}2{enter}", {"1", {"2", 2.5}, "\r"}},
      {"{wait 1}{wait 0.25}{esc}", {{"\x1b", 1.25}}},
      {"7{wait 30}", {"7", {"", 30}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseKeyScript(c.script), c.keys) << c.script;
  }
}

// Waits are plain decimal seconds: 1e3 is refused for its notation although 1000 would be in
// range, and 86401 is more than a day.
TEST(KeyScriptTest, UnknownNameOrUnclosedBraceIsRejected) {
  for (const char* script : {"{f11}", "{}", "a{enter", "{", "{escape}", "{wait}", "{wait -1}",
                             "{wait 1e3}", "{wait 86401}", "{wait two}", "{wait 1.2.3}"}) {
    EXPECT_THROW(ParseKeyScript(script), std::invalid_argument) << script;
  }
}

TEST(HeadlessBackendTest, AWaitMovesTheClockOnBeforeTheNextKey) {
  test_support::HeadlessRig rig;
  rig.Type("a{wait 4}b{wait 86000}");
  EXPECT_EQ(rig.runtime.Inkey(), "a");
  const double before = rig.runtime.Timer();
  // The wait takes up one poll that returns no key; b comes with the next one.
  EXPECT_EQ(rig.runtime.Inkey(), "");
  EXPECT_EQ(rig.runtime.Inkey(), "b");
  // The tolerance leaves room for the small steps the clock makes at its own reads.
  EXPECT_NEAR(rig.runtime.Timer() - before, 4.0, 0.1);
  // The last wait has no key to deliver, yet it still moves the clock: from about 36000, 4 + 86000
  // more gives 122004, which wraps to 35604.
  EXPECT_EQ(rig.runtime.Inkey(), "");
  EXPECT_TRUE(rig.capture->keys.empty());
  // Past midnight the clock starts again from 0, as the day's clock does.
  EXPECT_NEAR(rig.runtime.Timer(), before + 4.0 + 86000.0 - 86400.0, 0.2);
}

TEST(HeadlessBackendTest, KeysComeInOrderThenTheRunEndsCleanly) {
  HeadlessOptions options;
  options.idlePollsBeforeEnd = 3;
  test_support::HeadlessRig rig(options);
  rig.Type("a{up}");
  EXPECT_EQ(rig.runtime.Inkey(), "a");
  EXPECT_EQ(rig.runtime.Inkey(), "\0H"s);
  for (int poll = 0; poll < 3; ++poll) EXPECT_EQ(rig.runtime.Inkey(), "");
  rig.Type("b");  // a key in between starts the count again
  EXPECT_EQ(rig.runtime.Inkey(), "b");
  for (int poll = 0; poll < 3; ++poll) EXPECT_EQ(rig.runtime.Inkey(), "");
  // Three empty polls in a row are allowed; the fourth throws. The exception is caught by hand so
  // that its reason can be checked.
  try {
    rig.runtime.Inkey();
    ADD_FAILURE() << "the run did not end";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.why, "keys ran out");
  }
}

TEST(HeadlessBackendTest, ClockAdvancesAtEveryReadAndWrapsAtMidnight) {
  HeadlessOptions options;
  options.startClock = 86399.5;
  options.clockStep = 0.25;
  options.date = "02-29-2028";
  test_support::HeadlessRig rig(options);
  // A read returns the time first and steps afterwards, so the first value is startClock itself.
  // 86399.75 + 0.25 reaches 86400, which reads as 0.
  const double expected[] = {86399.5, 86399.75, 0.0, 0.25};
  for (double seconds : expected) EXPECT_DOUBLE_EQ(rig.runtime.Timer(), seconds);
  // The date stays as given even though the clock has passed midnight.
  EXPECT_EQ(rig.runtime.Date(), "02-29-2028");
}

TEST(HeadlessBackendTest, ALessonPauseByTheClockEndsOnTime) {
  // The pause waits by reading the clock; the virtual clock moves on at every read, so the
  // pause ends at its tick and not one read later.
  test_support::HeadlessRig rig;
  test_support::LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  lesson.DelaySeconds = 1.5;
  // Taken from the capture because a Timer() call would itself move the clock.
  const double start = rig.capture->clock;
  lesson.Pause();
  // The pause ends on a whole second: from 36000.2, 36001.7 is cut to 36001.
  const double tick = std::floor(start + 1.5);
  const double step = HeadlessOptions{}.clockStep;
  EXPECT_GT(rig.capture->clock, tick);
  // One step for the read that reaches the tick, one for the advance after that read.
  EXPECT_LE(rig.capture->clock, tick + 2 * step);
}

TEST(HeadlessBackendTest, CapturesSoundsBeepsPrintJobsAndPresents) {
  test_support::HeadlessRig rig;
  rig.runtime.Play("mb L30 n35n40");
  // The literal is split because B is a hex digit and would otherwise be taken into the \x07
  // escape.
  rig.runtime.Print(
      "A\x07"
      "B");
  EXPECT_EQ(rig.ScreenLine(1).substr(0, 3), "AB ");  // the bell took no cell
  ASSERT_EQ(rig.capture->sounds.size(), 2u);
  EXPECT_EQ(rig.capture->sounds[0].music, "mb L30 n35n40");
  // Nothing has read the clock yet, so the sound carries the default start time.
  EXPECT_DOUBLE_EQ(rig.capture->sounds[0].time, 36000.0);
  EXPECT_EQ(rig.capture->sounds[1].music, "beep");

  // Music that does not parse throws and leaves no entry in the capture.
  EXPECT_THROW(rig.runtime.Play("mb z1"), ServiceFault);
  EXPECT_EQ(rig.capture->sounds.size(), 2u);

  PrintJob job;
  job.Text(
      "\x0e"
      "HI");
  job.EndLine();
  rig.runtime.SubmitPrintJob(job);
  ASSERT_EQ(rig.capture->printJobs.size(), 1u);
  EXPECT_EQ(rig.capture->printJobs[0], "\x0eHI\r\n");

  // Compared with the count so far, so frames presented earlier do not matter.
  const int64_t before = rig.capture->presents;
  rig.runtime.ShowFrame();
  EXPECT_EQ(rig.capture->presents, before + 1);
}

TEST(HeadlessBackendTest, ProgramsLeaveByExceptions) {
  test_support::HeadlessRig rig;
  try {
    rig.runtime.StartProgram("tutorhub");
    ADD_FAILURE();
  } catch (const ProgramSwitch& to) {
    EXPECT_EQ(to.program, "tutorhub");
  }
  EXPECT_THROW(rig.runtime.EndProgram(), ProgramEnd);
}

TEST(HeadlessBackendTest, RecordFilesLiveInTheDataFolder) {
  test_support::HeadlessRig rig;
  rig.runtime.OpenRecordFile("Scores.DAT", 54).Write(1, "x");
  // One character written to record 1 still makes a full record of 54 bytes.
  EXPECT_EQ(std::filesystem::file_size(rig.folder.path() / "Scores.DAT"), 54u);
}

TEST(BackendFactoryTest, HeadlessUsesTheGivenCapture) {
  BackendRequest request;
  request.kind = BackendKind::kHeadless;
  request.capture = std::make_shared<HeadlessCapture>();
  request.capture->keys.push_back("q");
  request.headless.startClock = 100;
  Backend backend = MakeBackend(request);
  EXPECT_EQ(backend.keys->PollKey(), "q");
  EXPECT_DOUBLE_EQ(backend.time->SecondsSinceMidnight(), 100);

  // With no capture in the request, the factory still has to return a working backend.
  request.capture.reset();
  Backend fresh = MakeBackend(request);
  EXPECT_EQ(fresh.time->Today(), HeadlessOptions{}.date);
}

}  // namespace
}  // namespace tutor
