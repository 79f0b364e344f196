// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher code: its hash made and checked, the codes and settings it refuses, F2 asking for
// it (masked) with three tries before a minute's rest that outlasts the program, no code set,
// a damaged setting, and tutorhub --hash-teacher-code.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "host/data_folder.h"
#include "host/host.h"
#include "host/teacher_code_command.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"
#include "tutorhub/teacher/teacher_code.h"
#include "tutorhub/teacher/teacher_gate.h"

namespace tutor {
namespace {

using hub::CheckTeacherCode;
using hub::CodeCheck;
using hub::HashForm;

// Tests the teacher code from its hash up to the installed programs. The lower tests call the
// hashing, checking and settings functions directly; the gate's tests play keys through tutorhub
// and read the screen, with the runtime or the data folder carrying the count of wrong codes from
// run to run. The last ones start the built programs in a shell, where root can give them a
// settings file of their own, and are skipped where that cannot be done.
constexpr const char* kCode = "Owls 42!";

// Puts the rows into one string with line ends between them, for a runtime that is not the rig's
// own. A text that wraps over two rows is not found by a plain search.
std::string ScreenTextOf(const Runtime& runtime) {
  std::string text;
  for (const std::string& line : runtime.screen().TextLayer()) text += line + "\n";
  return text;
}

// One hash for the whole file: each is made slow on purpose.
const std::string& OwlHash() {
  // Made at the first call, whichever test or case list makes it, so it does not depend on the
  // order in which the file's other statics are set up.
  static const std::string hash = hub::HashTeacherCode(kCode);
  return hash;
}

TEST(TeacherCode, TheHashChecksTheCodeAndNothingElse) {
  const std::string& hash = OwlHash();
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  // The code must not stand readable inside its own hash.
  EXPECT_EQ(hash.find(kCode), std::string::npos);
  EXPECT_EQ(hub::TeacherCodeHashForm(hash), HashForm::kArgon2id);
  EXPECT_EQ(CheckTeacherCode(hash, kCode), CodeCheck::kRight);
  // Capitals count, and so does the last sign: the next code is the right one without its "!".
  EXPECT_EQ(CheckTeacherCode(hash, "owls 42!"), CodeCheck::kWrong);
  EXPECT_EQ(CheckTeacherCode(hash, "Owls 42"), CodeCheck::kWrong);
}

struct FormCase {
  const char* name;
  std::string hash;
};
// Names the case in a failure, in place of its raw bytes.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class MalformedHash : public ::testing::TestWithParam<FormCase> {};

// Both ways to ask must agree: the form is reported as malformed, and checking a code against it
// gives wrong. Even a setting that holds the code in plain text does not let that code in.
TEST_P(MalformedHash, IsRefusedAndNeverRight) {
  EXPECT_EQ(hub::TeacherCodeHashForm(GetParam().hash), HashForm::kMalformed);
  EXPECT_EQ(CheckTeacherCode(GetParam().hash, kCode), CodeCheck::kWrong);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MalformedHash,
    ::testing::Values(FormCase{"Empty", ""}, FormCase{"TheCodeItself", kCode},
                      FormCase{"OnlyThePrefix", "$argon2id$"},
                      FormCase{"AnotherScheme", "$2y$10$abcdefghijklmnopqrstuv"},
                      FormCase{"Cut", OwlHash().substr(0, 40)},
                      FormCase{"TooLong", OwlHash() + std::string(200, 'A')}),
    test_support::CaseName());

TEST(TeacherCode, OnlyWhatTheCodeFieldCanTakeIsACode) {
  // A fault is something, no fault is nothing. The two good codes stand on the limits, 8 and 20
  // characters.
  EXPECT_FALSE(hub::TeacherCodeFault("abcd1234"));
  EXPECT_FALSE(hub::TeacherCodeFault(std::string(20, 'x')));
  // The first two miss the limits by one, with 7 and 21 characters. The others are long enough and
  // fail for what they hold: a blank in front, a tab, a letter outside A to Z.
  for (const std::string& code :
       {std::string("abcd123"), std::string(21, 'x'), std::string(" abcd1234"),
        std::string("abcd\t1234"), std::string("caf\xc3\xa9 au lait")}) {
    EXPECT_TRUE(hub::TeacherCodeFault(code)) << code;
  }
}

// F2 on the name screen, through the whole tutorhub program.
class TeacherGate : public ::testing::Test {
 protected:
  // Hands the setting straight to the runtime; no file is read. The second string is just the
  // place that messages name, which the test of the damaged setting looks for.
  void SetCode(std::string hash) {
    rig.runtime.SetSystemSetting(std::string(hub::kTeacherCodeSetting),
                                 {std::move(hash), "/etc/tutorhub.conf:3"});
  }
  // Runs tutorhub from its start until the keys run out; the runtime, and what it keeps for
  // the run, stays.
  void Run(std::string_view keys) {
    // The keys go in first, as the run ends when none are left. Several calls in one test are
    // several starts of tutorhub on the same runtime.
    rig.Type(keys);
    host.Run("tutorhub", rig.block);
  }
  // Looks at the screen as the last run left it.
  bool Shows(std::string_view text) const {
    return rig.ScreenText().find(text) != std::string::npos;
  }

  test_support::HeadlessRig rig;
  // Declared after the rig because it is built from the rig's runtime: members are made in this
  // order and destroyed in reverse.
  Host host{rig.runtime};
};

TEST_F(TeacherGate, NoCodeSetOpensTheClassProgressAtOnce) {
  // F2 works in the middle of a name, here after "An".
  Run("An{f2}");
  EXPECT_TRUE(Shows("Which class?"));
}

TEST_F(TeacherGate, TheRightCodeOpensItTypedAsStars) {
  SetCode(OwlHash());
  // Without Enter the run ends while the code is still in its field: eight characters typed, eight
  // stars shown, and no part of the code to be read. The second run types it again with Enter.
  Run("An{f2}Owls 42!");
  EXPECT_TRUE(Shows("Type the teacher code"));
  EXPECT_TRUE(Shows("Code: ********"));
  EXPECT_FALSE(Shows("Owl"));
  Run("An{f2}Owls 42!{enter}");
  EXPECT_TRUE(Shows("Which class?"));
}

TEST_F(TeacherGate, EscGoesBackToTheNameScreen) {
  SetCode(OwlHash());
  // Esc comes with half a code typed and still leads back to the name, not on to the classes.
  Run("An{f2}Ow{esc}");
  EXPECT_TRUE(Shows("Type your name"));
  EXPECT_FALSE(Shows("Which class?"));
}

TEST_F(TeacherGate, ThreeWrongCodesRestF2AMinuteEvenAfterTheProgramStartsAgain) {
  SetCode(OwlHash());
  // The first code differs in its capital letter, the second lacks the blank. After these two the
  // screen must warn that one try is left.
  Run("An{f2}owls 42!{enter}Owls42{enter}");
  EXPECT_TRUE(Shows("That is not the teacher code."));
  EXPECT_TRUE(Shows("One more try, then F2 rests a minute."));
  EXPECT_FALSE(Shows("Which class?"));
  // The third wrong code in the run, though tutorhub started anew meanwhile.
  Run("An{f2}Owls 43!{enter}");
  EXPECT_TRUE(Shows("Three wrong codes: F2 rests a minute."));
  Run("An{f2}");
  // A minute, less the moments the keys took.
  EXPECT_TRUE(Shows("Try again in 60 seconds.") || Shows("Try again in 59 seconds."))
      << rig.ScreenText();
  EXPECT_FALSE(Shows("Type the teacher code"));
  // A further key leaves the notice for the name screen; the rest goes on.
  Run("An{f2}x");
  EXPECT_TRUE(Shows("Type your name"));
  // Moves the rig's clock on by the whole rest, so the test does not wait. The moments already
  // spent come on top, so the rest is over for certain.
  rig.capture->clock += hub::kRestSeconds;
  Run("An{f2}Owls 42!{enter}");
  EXPECT_TRUE(Shows("Which class?"));
}

// A pupil who closes tutorhub and starts it again gets no new tries: the count stands in the
// data folder, for every run that uses it.
TEST_F(TeacherGate, ThreeWrongCodesRestF2AlsoForTheNextRunOfTutorhub) {
  SetCode(OwlHash());
  Run("An{f2}owls 42!{enter}Owls42{enter}Owls 43!{enter}");
  EXPECT_TRUE(Shows("Three wrong codes: F2 rests a minute."));
  // Has a backend, a screen and a clock of its own, as a newly started program would.
  test_support::HeadlessRig next;
  // Takes the new backend but the first rig's data folder, which is the one thing the two runs
  // share. The count can reach this runtime no other way.
  Runtime again(next.backend, rig.folder.path());
  again.SetSystemSetting(std::string(hub::kTeacherCodeSetting),
                         {OwlHash(), "/etc/tutorhub.conf:3"});
  // Puts the new clock ten seconds after the old one, well inside the rest. A clock behind the
  // first would make the rest begin in the future, and such a rest does not count.
  next.capture->clock = rig.capture->clock + 10;
  next.Type("An{f2}");
  Host(again).Run("tutorhub", next.block);
  const std::string shown = ScreenTextOf(again);
  // The notice comes at once and the code is not asked for, though this runtime has seen no wrong
  // code itself.
  EXPECT_NE(shown.find("Three wrong codes: F2 rests a minute."), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Type the teacher code"), std::string::npos) << shown;
  // After the minute the right code opens it, and the count starts again.
  next.capture->clock += hub::kRestSeconds;
  next.Type("An{f2}Owls 42!{enter}");
  Host(again).Run("tutorhub", next.block);
  EXPECT_NE(ScreenTextOf(again).find("Which class?"), std::string::npos);
}

// The count's file is writable by every account of a class folder: a rest that would begin
// in the future is none, so that nobody can close F2 for good by writing one.
TEST_F(TeacherGate, ARestWrittenToBeginLaterIsNone) {
  SetCode(OwlHash());
  // Written before the first run, so the program finds three tries with a time far ahead. The
  // right code must then open the view at once.
  std::ofstream(rig.folder.path() / "teacher-code-tries") << "3 99999999999\n";
  Run("An{f2}Owls 42!{enter}");
  EXPECT_TRUE(Shows("Which class?")) << rig.ScreenText();
}

TEST_F(TeacherGate, ADamagedSettingKeepsF2ClosedAndSaysWhere) {
  // Begins like a real hash, so the prefix alone must not be enough for the setting to be taken.
  SetCode("$argon2id$v=19$not-a-hash");
  testing::internal::CaptureStderr();
  Run("An{f2}");
  // Ends the capture, so the second run below writes its messages to the real stream again.
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Shows("The teacher code setting is damaged,"));
  EXPECT_FALSE(Shows("Type the teacher code"));
  // The message names the place given in SetCode, so a teacher can find the line to mend.
  EXPECT_NE(said.find("/etc/tutorhub.conf:3: teacher-code"), std::string::npos) << said;
  // Enter on the notice leads back to the name screen and must not open the class list, as it
  // would with no code set.
  Run("An{f2}{enter}");
  EXPECT_TRUE(Shows("Type your name"));
  EXPECT_FALSE(Shows("Which class?"));
}

// One run of the command: all that is typed, the exit status, and a piece of text the messages
// must contain. Nothing is printed on the output when the status is not 0.
struct CommandCase {
  const char* name;
  const char* typed;
  int status;
  const char* says;  // on the messages
};
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class HashTeacherCodeCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(HashTeacherCodeCommand, PrintsTheSettingsLineOnlyForTheSameGoodCodeTwice) {
  std::istringstream input(GetParam().typed);
  // Kept apart because the output may hold the settings line and nothing else, while prompts and
  // faults go to the messages.
  std::ostringstream out, messages;
  EXPECT_EQ(tutor::HashTeacherCodeCommand(input, -1, out, messages), GetParam().status);
  EXPECT_NE(messages.str().find(GetParam().says), std::string::npos) << messages.str();
  // Each typed code in the table begins with "bird", so this one search shows that the messages do
  // not repeat a code. A new case has to keep to that.
  EXPECT_EQ(messages.str().find("bird"), std::string::npos);
  if (GetParam().status != 0) {
    EXPECT_EQ(out.str(), "");
    return;
  }
  const std::string line = out.str();
  // Has to hold before the line is cut below, which counts on this beginning and on the line end.
  ASSERT_EQ(line.rfind("teacher-code = $argon2id$", 0), 0u) << line;
  ASSERT_EQ(line.back(), '\n');
  // "teacher-code = " has 15 characters; 16 off the length drops the line end too, which leaves
  // the bare hash.
  const std::string hash = line.substr(15, line.size() - 16);
  EXPECT_EQ(CheckTeacherCode(hash, "bird song"), CodeCheck::kRight);
}

// Each way to fail has its own wording. The long text in the middle shows the fault right behind
// the first prompt, with no second prompt between them, and the last case ends its input before
// the code is repeated.
INSTANTIATE_TEST_SUITE_P(
    Typed, HashTeacherCodeCommand,
    ::testing::Values(
        CommandCase{"SameTwice", "bird song\nbird song\n", 0, "set-teacher-code writes it"},
        CommandCase{"TwoDifferent", "bird song\nbird sing\n", 1, "differ"},
        CommandCase{"TooShort", "bird\nbird\n", 1, "at least 8"},
        // Refused before it is asked again, not after it was typed twice.
        CommandCase{"TooShortAtTheFirstPrompt", "bird\n", 1,
                    "(8 to 20 characters: letters A to Z, digits, blanks, signs): tutorhub: that "
                    "cannot be a "
                    "teacher code: it needs at least 8 characters; nothing written\n"},
        CommandCase{"ALetterBeyondAToZ", "bird caf\xc3\xa9\nbird caf\xc3\xa9\n", 1,
                    "takes only the letters A to Z and a to z, the digits, blanks and the signs"},
        CommandCase{"OnlyOnce", "bird song\n", 1, "no code"}),
    test_support::CaseName());

TEST(HashTeacherCodeOption, TutorhubReadsTheCodeFromItsInputAndPrintsTheLine) {
  // The double backslashes leave "\n" for the shell's printf to turn into line ends. The messages
  // are thrown away, so what is read is the output alone.
  FILE* pipe = ::popen(
      "printf 'bird song\\nbird song\\n' | " TUTORHUB_PATH " --hash-teacher-code 2>/dev/null", "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // The status is that of the last command in the pipe, which is tutorhub: 0 means that it ended
  // by itself and without a fault.
  EXPECT_EQ(::pclose(pipe), 0);
  EXPECT_EQ(output.rfind("teacher-code = $argon2id$", 0), 0u) << output;
}

TEST(TeacherCodeSetting, TheSettingsFileHandsItOnWithWhereItStands) {
  test_support::TempFolder folder;
  const std::filesystem::path file = folder.path() / "tutorhub.conf";
  std::ofstream(file) << "# the lab\ndata-folder = /srv/class/4b\nteacher-code = " << OwlHash()
                      << "\n";
  const std::vector<ProgramSetting> settings = ReadProgramSettings(file);
  // The data folder's line is not among the settings handed on here.
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_EQ(settings[0].name, "teacher-code");
  EXPECT_EQ(settings[0].value, OwlHash());
  EXPECT_EQ(settings[0].origin, file.string() + ":3");
}

// The teacher-code line written into a settings file, everything else kept.
struct LinesCase {
  const char* name;
  std::string before;
  std::string after;  // with H for the hash
  int line;
  int removed;
};
void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }

class TeacherCodeLine : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TeacherCodeLine, StandsOnceWhereTheOldOneStoodAndTheRestIsKept) {
  // A plain "H" will do for the hash, as the function puts in what it is given without checking
  // its form.
  const TeacherCodeLines changed = WithTeacherCode(GetParam().before, "H");
  EXPECT_EQ(changed.text, GetParam().after);
  EXPECT_EQ(changed.line, GetParam().line);
  EXPECT_EQ(changed.removed, GetParam().removed);
}

// The edges of the rule: a commented example is no setting and stays, a last line without its end
// gets one before the new line is added, and Windows line ends are kept. A replaced line loses its
// indent and its trailing comment. Names are compared whole, so "teacher-codes" is left alone.
INSTANTIATE_TEST_SUITE_P(
    Files, TeacherCodeLine,
    ::testing::Values(
        LinesCase{"NoFileYet", "", "teacher-code = H\n", 1, 0},
        LinesCase{"AddedBelowTheCommentedExample",
                  "# the lab\ndata-folder = /srv/4b\n# teacher-code = $argon2id$...\n",
                  "# the lab\ndata-folder = /srv/4b\n# teacher-code = $argon2id$...\n"
                  "teacher-code = H\n",
                  4, 0},
        LinesCase{"ALastLineWithoutItsEnd", "speech = off", "speech = off\nteacher-code = H\n", 2,
                  0},
        LinesCase{"ReplacedInItsPlace", "speech = off\n  teacher-code=$old # x\nspeech-rate = 90\n",
                  "speech = off\nteacher-code = H\nspeech-rate = 90\n", 2, 0},
        LinesCase{"ASecondLineIsLeftOut",
                  "teacher-code = $old\r\nspeech = off\r\nteacher-code = $older\r\n",
                  "teacher-code = H\r\nspeech = off\r\n", 1, 1},
        LinesCase{"ANameThatOnlyBeginsAlikeIsKept", "teacher-codes = x\n",
                  "teacher-codes = x\nteacher-code = H\n", 2, 0}),
    test_support::CaseName());

// The old recipe, run twice, left two lines; the command run twice leaves one, and every
// program can read the file.
TEST(SetTeacherCodeCommand, RunTwiceLeavesOneLineTheFileWholeAndItsModeAndOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "the command is root's";
  test_support::TempFolder folder;
  const std::filesystem::path file = folder.path() / "tutorhub.conf";
  const std::string hash = OwlHash();
  std::ofstream(file) << "# the lab\nspeech = off\nteacher-code = " << hash << "\n"
                      << "teacher-code = " << hash << "\n";
  // Mode 0640 and group 4 are set by hand, so that a file written anew with plain defaults would
  // be noticed at the end.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(::chown(file.c_str(), 0, 4), 0);
  // A second line is a fault that names both, with the way out.
  try {
    ReadProgramSettings(file);
    // Reached only if the doubled setting was read without a fault, which must fail the test.
    ADD_FAILURE() << "two teacher-code lines were taken";
  } catch (const DataFolderError& fault) {
    EXPECT_EQ(std::string(fault.what()),
              file.string() + ":4: teacher-code is set twice, on lines 3 and 4");
  }
  for (const char* code : {"bird song\nbird song\n", "Owls 42!\nOwls 42!\n"}) {
    std::istringstream typed(code);
    std::ostringstream messages;
    EXPECT_EQ(tutor::SetTeacherCodeCommand(typed, -1, file, messages), 0) << messages.str();
    EXPECT_NE(messages.str().find("The teacher code is set: " + file.string() + ":3"),
              std::string::npos)
        << messages.str();
  }
  const std::vector<ProgramSetting> settings = ReadProgramSettings(file);
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_EQ(settings[0].origin, file.string() + ":3");
  EXPECT_EQ(CheckTeacherCode(settings[0].value, kCode), CodeCheck::kRight);
  std::ifstream in(file);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first + "|" + second, "# the lab|speech = off");
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // The mask keeps the permission bits and drops the file type, which stat puts in the same
  // number.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(status.st_gid, 4u);
  // Nothing was left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    // A helper file left in the folder would show up here as a second entry.
    EXPECT_EQ(entry.path(), file);
  }
}

TEST(SetTeacherCodeCommand, ACodeThatCannotBeOneLeavesTheFileAsItWas) {
  test_support::TempFolder folder;
  const std::filesystem::path file = folder.path() / "tutorhub.conf";
  std::ofstream(file) << "speech = off\n";
  // Four characters, less than the eight a code needs, and no second line: the command must give
  // up with status 1.
  std::istringstream typed("bird\n");
  std::ostringstream messages;
  EXPECT_EQ(tutor::SetTeacherCodeCommand(typed, -1, file, messages), 1);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // The whole text is compared, so an added line or an emptied file would both be seen.
  EXPECT_EQ(text.str(), "speech = off\n");
}

// Runs the shell script with a /etc/tutorhub.conf of its own, in a private mount namespace
// whose /etc is the machine's under a layer in memory, so that the machine's /etc stays as it
// is. Nothing when no such namespace can be made here.
struct EtcRun {
  // What the script exited with, or -1 when the shell was ended by a signal.
  int status;
  std::string output;
};
std::optional<EtcRun> WithOwnSettings(const std::filesystem::path& work,
                                      const std::string& settings, const std::string& script) {
  const std::string layer = (work / "layer").string();
  std::filesystem::create_directories(layer);
  // Written to the work folder first; the command below copies it into the layer that will lie
  // over /etc.
  std::ofstream(work / "tutorhub.conf") << settings;
  std::ofstream(work / "script.sh") << script;
  // The steps are joined so that the script starts only when all mounts worked, and exec makes its
  // exit status the command's own. The upper and work folders share one mount in memory, as an
  // overlay needs both on the same file system. The mounts end with the namespace. Paths go in
  // without quotes, so the work folder's name may hold no blanks.
  const std::string command = "unshare -m --propagation private sh -c 'mount -t tmpfs layer " +
                              layer + " && mkdir " + layer + "/upper " + layer + "/work && cp " +
                              (work / "tutorhub.conf").string() + " " + layer +
                              "/upper/ && mount -t overlay etc -o lowerdir=/etc,upperdir=" + layer +
                              "/upper,workdir=" + layer + "/work /etc && exec sh " +
                              (work / "script.sh").string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = ::pclose(pipe);
  // The tools put their own name before a fault, and that is how a machine without such namespaces
  // is told from a failing script. A script run here must therefore not print these words itself.
  if (output.find("unshare:") != std::string::npos || output.find("mount:") != std::string::npos) {
    return std::nullopt;
  }
  return EtcRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The README's recipe, run twice through tutorhub itself: one teacher-code line, the newest
// code's, and every other line as it was.
TEST(SetTeacherCodeOption, TheRecipeRunTwiceLeavesOneLineAndTheRest) {
  if (::geteuid() != 0) GTEST_SKIP() << "a private mount namespace needs root";
  test_support::TempFolder folder;
  // The two exit codes, 7 and 8, tell which of the two runs failed. The dashes part the messages
  // from the file's text.
  const std::optional<EtcRun> run =
      WithOwnSettings(folder.path(), "# room 4b\nspeech = off\n",
                      "printf 'bird song\\nbird song\\n' | " TUTORHUB_PATH
                      " --set-teacher-code || exit 7\n"
                      "printf 'Owls 42!\\nOwls 42!\\n' | " TUTORHUB_PATH
                      " --set-teacher-code || exit 8\n"
                      "echo ---\ncat /etc/tutorhub.conf\n");
  if (!run) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(run->status, 0) << run->output;
  // Skips the three dashes and their line end, four characters, so that the rest is the file
  // alone.
  const std::string file = run->output.substr(run->output.find("---\n") + 4);
  ASSERT_EQ(file.rfind("# room 4b\nspeech = off\nteacher-code = $argon2id$", 0), 0u) << file;
  // The inner search finds the first line, the outer one starts one character later and must find
  // no other.
  EXPECT_EQ(file.find("teacher-code", file.find("teacher-code") + 1), std::string::npos) << file;
  // The new line is the last of the file, so the hash runs from its first sign to just before the
  // final line end.
  const std::string hash =
      file.substr(file.find("$argon2id$"), file.size() - 1 - file.find("$argon2id$"));
  EXPECT_EQ(CheckTeacherCode(hash, kCode), CodeCheck::kRight);
  EXPECT_NE(run->output.find("The teacher code is set: /etc/tutorhub.conf:3"), std::string::npos)
      << run->output;
}

// tutorsim is installed for every account: the teacher's view does not open through it without
// the machine's code.
struct SimCase {
  const char* name;
  std::string settings;  // /etc/tutorhub.conf, with HASH for the owl's code's hash
  const char* keys;
  const char* shows;
  bool exported;
};
void PrintTo(const SimCase& c, std::ostream* out) { *out << c.name; }

class TutorsimTeacherCode : public ::testing::TestWithParam<SimCase> {};

TEST_P(TutorsimTeacherCode, HoldsAsInTutorhub) {
  if (::geteuid() != 0) GTEST_SKIP() << "a private mount namespace needs root";
  test_support::TempFolder folder;
  const std::filesystem::path dir = folder.path() / "class";
  std::filesystem::create_directories(dir);
  std::string settings = GetParam().settings;
  // Each pass replaces the first mark still there, until none is left. The case with two
  // teacher-code lines needs two passes.
  for (size_t at; (at = settings.find("HASH")) != std::string::npos;) {
    settings.replace(at, 4, OwlHash());
  }
  // The keys stand in single quotes because they hold blanks and braces, so a case's keys may have
  // no single quote. The screen is written beside the class folder, not into it.
  const std::optional<EtcRun> run = WithOwnSettings(
      folder.path(), settings,
      std::string(TUTORSIM_PATH) + " --program tutorhub --dir " + dir.string() + " --keys '" +
          GetParam().keys + "' --screen-text " + (folder.path() / "screen").string() + "\n");
  if (!run) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(run->status, 0) << run->output;
  std::ifstream in(folder.path() / "screen");
  std::stringstream screen;
  screen << in.rdbuf();
  EXPECT_NE(screen.str().find(GetParam().shows), std::string::npos) << screen.str() << run->output;
  bool exported = false;
  // Looks through the whole class folder by the beginning of the name, so the test does not depend
  // on where the export is put.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    exported |= entry.path().filename().string().rfind("class-progress", 0) == 0;
  }
  EXPECT_EQ(exported, GetParam().exported);
}

// The closed cases must show the notice or the question and leave no export, even when "E" is
// pressed after Enter. The open ones reach the list of pupils and write the file. Two teacher-code
// lines cannot be read, and that has to close the view, not count as no code set.
INSTANTIATE_TEST_SUITE_P(
    Settings, TutorsimTeacherCode,
    ::testing::Values(
        SimCase{"ACodeSetAsksForIt", "teacher-code = HASH\n", " {f2}{enter}E",
                "Type the teacher code", false},
        SimCase{"TheRightCodeOpensIt", "teacher-code = HASH\n", " {f2}Owls 42!{enter}{enter}E",
                "ALL PUPILS", true},
        SimCase{"AFileThatCannotBeReadKeepsItClosed", "teacher-code = HASH\nteacher-code = HASH\n",
                " {f2}", "The teacher code setting is damaged,", false},
        SimCase{"NoCodeSetOpensIt", "speech = off\n", " {f2}{enter}E", "ALL PUPILS", true}),
    test_support::CaseName());

}  // namespace
}  // namespace tutor
