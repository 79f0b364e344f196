// SPDX-License-Identifier: GPL-3.0-or-later
// A fault that ends a program, told on a screen of its own: what went wrong with which file or
// folder in plain words, what a grown-up can do, and a wait for a key or half a minute.
#include "host/fault_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;

// Checks the fault screen in two stages. The table hands each service message to ExplainFault as
// plain text, with the class folder beside it, and compares the explanation that comes back. The
// fixture then passes one such explanation to ShowFaultScreen on a headless rig, whose screen
// text, key queue and clock show what was drawn and what ended the wait. No real file, disk or
// settings file takes part, so the paths here are only words in messages.
struct FaultCase {
  const char* name;
  std::string message;  // as the service gives it
  std::string what;
  std::string help;  // its start
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of the struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultExplained : public ::testing::TestWithParam<FaultCase> {};

// The sentence about the fault must match to the letter, but the help only has to begin with the
// row's text, so its later wording can change without touching the table.
TEST_P(FaultExplained, InPlainWordsWithTheFileAndWhatToDo) {
  const FaultCase& c = GetParam();
  // The folder completes a bare file name: Scores.DAT is told as /srv/4b/Scores.DAT, while the
  // printer's message already carries its whole path and keeps it.
  const FaultExplanation explanation = ExplainFault(c.message, "/srv/4b");
  EXPECT_EQ(explanation.what, c.what);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the help begins with these words. An empty help in a row would match anything.
  EXPECT_EQ(explanation.help.rfind(c.help, 0), 0u) << explanation.help;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultExplained,
    ::testing::Values(
        FaultCase{"ScoreFileNotAllowed", "Scores.DAT: cannot open: Permission denied",
                  "The score file /srv/4b/Scores.DAT could not be opened: this account may not "
                  "use it.",
                  "Let the class's accounts read and write the folder"},
        FaultCase{"ScoreFileOnAFullDisk",
                  "Scores.DAT: cannot write record 3: No space left on device",
                  "The score file /srv/4b/Scores.DAT could not be saved: the disk is full.",
                  "Make room on the disk"},
        FaultCase{"ScoreFileLocked",
                  "Scores.DAT: cannot lock: still locked by process 4711 after 10 seconds",
                  "The score file /srv/4b/Scores.DAT could not be opened: another computer is "
                  "using it and does not let go.",
                  "Wait a minute"},
        FaultCase{"HistoryOnAReadOnlyDisk", "history.csv: cannot open: Read-only file system",
                  "The class history /srv/4b/history.csv could not be opened: the disk can only "
                  "be read.",
                  "Use a folder on a disk that can be written."},
        FaultCase{"PrintoutOnAFullDisk",
                  "printer: cannot write /srv/4b/printouts/addition-worksheet-2026-12-20-1005.pdf: "
                  "No space left on device",
                  "The printout /srv/4b/printouts/addition-worksheet-2026-12-20-1005.pdf could "
                  "not be saved: the disk is full.",
                  "Make room on the disk"},
        FaultCase{"ClassFolderMissing",
                  "the data folder /srv/4b (from /etc/tutorhub.conf:3) is not there",
                  "The class folder /srv/4b is not there.", "Is the school drive connected?"},
        FaultCase{"SettingsLineWrong", "/etc/tutorhub.conf:3: expected NAME = VALUE",
                  "Line 3 of the settings file /etc/tutorhub.conf is wrong: expected NAME = "
                  "VALUE.",
                  "As root, mend that line or put # before it"},
        FaultCase{"SettingsLineTwice",
                  "/etc/tutorhub.conf:7: data-folder is set twice, on lines 2 and 7",
                  "Line 7 of the settings file /etc/tutorhub.conf is wrong: data-folder is set "
                  "twice, on lines 2 and 7.",
                  "As root, keep one of the two lines"},
        FaultCase{"TeacherCodeTwice",
                  "/etc/tutorhub.conf:9: teacher-code is set twice, on lines 4 and 9",
                  "Line 9 of the settings file /etc/tutorhub.conf is wrong: teacher-code is set "
                  "twice, on lines 4 and 9.",
                  "As root, run tutorhub --set-teacher-code: it writes one line in place of both."},
        FaultCase{"SettingsLinkToNothing",
                  "/etc/tutorhub.conf: cannot read: it is a link to /mnt/share/tutorhub.conf, "
                  "which is not there",
                  "The settings file /etc/tutorhub.conf cannot be read: it is a link to "
                  "/mnt/share/tutorhub.conf, which is not there.",
                  "As root, make /etc/tutorhub.conf a file (or a link to a file that is there)"},
        FaultCase{"SettingsNotReadable", "/etc/tutorhub.conf: cannot read: Permission denied",
                  "The settings file /etc/tutorhub.conf cannot be read: this account may not "
                  "read it.",
                  "As root, let the accounts that use the lessons read /etc/tutorhub.conf (its "
                  "group and mode)."},
        FaultCase{"SpeechVariableWrong", "TUTOR_SPEECH: wants on or off, not \"maybe\"",
                  "The setting TUTOR_SPEECH is wrong: it wants on or off, not \"maybe\".",
                  "Mend TUTOR_SPEECH where it is set for this account, or remove it"},
        FaultCase{"ClassFolderIsAFile",
                  "the data folder /srv/4b (from /etc/tutorhub.conf:3) is not a folder",
                  "The class folder /srv/4b is not a folder.",
                  "Name the class folder where the program is told of it"},
        FaultCase{"ClassFolderOutOfReach",
                  "the data folder /srv/4b (from --dir) cannot be reached: Permission denied",
                  "The class folder /srv/4b could not be opened: this account may not use it.",
                  "Let the class's accounts read and write the folder"},
        FaultCase{"NoHomeFolder",
                  "no home folder (HOME is not set); give the data folder with --dir",
                  "This account has no home folder to keep its results in (HOME is not set).",
                  "Set HOME for the account, or start the program with --dir FOLDER."},
        FaultCase{"AnythingElse", "tune \"N99\": note out of range at position 2",
                  "Something went wrong: tune \"N99\": note out of range at position 2.",
                  "Start again."}),
    test_support::CaseName());

// GoogleTest builds a new fixture for each test, so both start with an empty key queue and a clock
// of their own.
class FaultScreenTest : public ::testing::Test {
 protected:
  static HeadlessOptions Patient() {
    HeadlessOptions options;
    options.idlePollsBeforeEnd = 1000000;  // keys never run out: only the clock ends the wait
    // Small steps let the wait overshoot its limit by little, which the one-second margin in the
    // timing test depends on.
    options.clockStep = 0.05;
    return options;
  }
  HeadlessRig rig{Patient()};
  // A message with a bare file name and a cause, so the screen has to show the completed path, the
  // reason and the help together.
  const FaultExplanation explanation =
      ExplainFault("Scores.DAT: cannot write record 3: No space left on device", "/srv/4b");
};

// The phrases are pieces that fit in one row each. ScreenText puts a line break between rows, so a
// sentence wrapped over two rows would not be found as a whole.
TEST_F(FaultScreenTest, ShowsWhatWhereAndWhatAGrownUpCanDo) {
  // The key is queued beforehand because ShowFaultScreen returns only once its wait is over;
  // without it the test would sit through the full time on the rig's clock.
  rig.Type("x");
  ShowFaultScreen(rig.runtime, explanation);
  const std::string text = rig.ScreenText();
  for (const char* words : {"Sorry, we have to stop.", "The score file", "/srv/4b/Scores.DAT",
                            "could not be saved: the disk is", "A grown-up can help:", "Make room on the disk,",
                            "Press a key to close."}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
  }
}

// Runs the screen twice on one rig, first with a key waiting and then with none, to tell the two
// endings apart by the time that passed.
TEST_F(FaultScreenTest, WaitsForAKeyOrHalfAMinute) {
  const double start = rig.capture->clock;
  rig.Type("x");
  ShowFaultScreen(rig.runtime, explanation);
  EXPECT_LT(rig.capture->clock - start, 1.0) << "a key ends the wait";
  // The key must be used up by the first screen, or it would end the second wait at once and the
  // time limit would go untested.
  EXPECT_TRUE(rig.capture->keys.empty());

  // The clock runs on from the first screen, so the second wait is measured from a new start.
  const double second = rig.capture->clock;
  ShowFaultScreen(rig.runtime, explanation);
  EXPECT_GE(rig.capture->clock - second, kFaultScreenSeconds);
  EXPECT_LT(rig.capture->clock - second, kFaultScreenSeconds + 1.0);
}

}  // namespace
}  // namespace tutor
