// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher code: its hash made and checked, the codes and settings it refuses, F2 asking for
// it (masked) with three tries before a minute's rest that outlasts the program, no code set,
// a damaged setting, and tutorhub --hash-teacher-code.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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

// Holds a capital, a blank, digits and a sign, so that the tests can go wrong in the case of one
// letter or in a missing last character.
constexpr const char* kCode = "Owl 42!";

// One hash for the whole file: each is made slow on purpose.
const std::string& OwlHash() {
  static const std::string hash = hub::HashTeacherCode(kCode);
  return hash;
}

TEST(TeacherCode, TheHashChecksTheCodeAndNothingElse) {
  const std::string& hash = OwlHash();
  // The text before the second "$" names the hashing scheme, and the form check goes on from
  // there.
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  // The setting is kept in a readable file, so the code must not appear in it.
  EXPECT_EQ(hash.find(kCode), std::string::npos);
  EXPECT_EQ(hub::TeacherCodeHashForm(hash), HashForm::kArgon2id);
  EXPECT_EQ(CheckTeacherCode(hash, kCode), CodeCheck::kRight);
  // Upper and lower case count as different.
  EXPECT_EQ(CheckTeacherCode(hash, "owl 42!"), CodeCheck::kWrong);
  EXPECT_EQ(CheckTeacherCode(hash, "Owl 42"), CodeCheck::kWrong);
}

struct FormCase {
  const char* name;
  // A string and not a char pointer, because two of the cases are built from the hash while the
  // program runs.
  std::string hash;
};
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class MalformedHash : public ::testing::TestWithParam<FormCase> {};

// Both functions are asked separately: checking a code against a malformed hash must answer
// "wrong" by itself, even when nobody looked at the form first.
TEST_P(MalformedHash, IsRefusedAndNeverRight) {
  EXPECT_EQ(hub::TeacherCodeHashForm(GetParam().hash), HashForm::kMalformed);
  EXPECT_EQ(CheckTeacherCode(GetParam().hash, kCode), CodeCheck::kWrong);
}

// "TheCodeItself" covers a code written into the settings without hashing. "Cut" and "TooLong"
// both begin like a good hash, so a look at the prefix alone would let them through.
INSTANTIATE_TEST_SUITE_P(
    Settings, MalformedHash,
    ::testing::Values(FormCase{"Empty", ""}, FormCase{"TheCodeItself", kCode},
                      FormCase{"OnlyThePrefix", "$argon2id$"},
                      FormCase{"AnotherScheme", "$2y$10$abcdefghijklmnopqrstuv"},
                      FormCase{"Cut", OwlHash().substr(0, 40)},
                      FormCase{"TooLong", OwlHash() + std::string(200, 'A')}),
    test_support::CaseName());

// A fault that is set means refused. The lengths 4 and 20 are the ends of the range, 3 and 21 just
// outside. The other three refused codes are long enough, so it is their characters that count: a
// leading blank, a tab, and a letter outside ASCII.
TEST(TeacherCode, OnlyWhatTheCodeFieldCanTakeIsACode) {
  EXPECT_FALSE(hub::TeacherCodeFault("abcd"));
  EXPECT_FALSE(hub::TeacherCodeFault(std::string(20, 'x')));
  for (const std::string& code : {std::string("abc"), std::string(21, 'x'), std::string(" abcd"),
                                 std::string("ab\tcd"), std::string("caf\xc3\xa9")}) {
    EXPECT_TRUE(hub::TeacherCodeFault(code)) << code;
  }
}

// F2 on the name screen, through the whole tutorhub program.
class TeacherGate : public ::testing::Test {
 protected:
  // Call this before Run. The second value says where the setting was read, which the
  // damaged-setting message repeats.
  void SetCode(std::string hash) {
    rig.runtime.SetSystemSetting(std::string(hub::kTeacherCodeSetting),
                                 {std::move(hash), "/etc/tutorhub.conf:3"});
  }
  // Runs tutorhub from its start until the keys run out; the runtime, and what it keeps for
  // the run, stays.
  void Run(std::string_view keys) {
    rig.Type(keys);
    host.Run("tutorhub", rig.block);
  }
  // Sees just the screen the last run stopped on; texts from earlier screens are gone.
  bool Shows(std::string_view text) const {
    return rig.ScreenText().find(text) != std::string::npos;
  }

  test_support::HeadlessRig rig;
  // Built on the rig's runtime, so the rig must be declared first. Both last through several calls
  // of Run in one test.
  Host host{rig.runtime};
};

TEST_F(TeacherGate, NoCodeSetOpensTheClassProgressAtOnce) {
  Run("An{f2}");
  EXPECT_TRUE(Shows("Which class?"));
}

TEST_F(TeacherGate, TheRightCodeOpensItTypedAsStars) {
  SetCode(OwlHash());
  // There is no Enter, so the run stops with the field still showing: seven stars for the seven
  // characters, the blank included.
  Run("An{f2}Owl 42!");
  EXPECT_TRUE(Shows("Type the teacher code"));
  EXPECT_TRUE(Shows("Code: *******"));
  EXPECT_FALSE(Shows("Owl"));
  // The second run starts at the name screen again, so the name and F2 have to be typed once more.
  Run("An{f2}Owl 42!{enter}");
  EXPECT_TRUE(Shows("Which class?"));
}

TEST_F(TeacherGate, EscGoesBackToTheNameScreen) {
  SetCode(OwlHash());
  // Esc comes in the middle of the code, so a part of a code must neither be checked nor open
  // anything.
  Run("An{f2}Ow{esc}");
  EXPECT_TRUE(Shows("Type your name"));
  EXPECT_FALSE(Shows("Which class?"));
}

TEST_F(TeacherGate, ThreeWrongCodesRestF2AMinuteEvenAfterTheProgramStartsAgain) {
  SetCode(OwlHash());
  // Two wrong codes, one with a small "o" and one without its blank and sign, leave one try of the
  // three.
  Run("An{f2}owl 42!{enter}Owl42{enter}");
  EXPECT_TRUE(Shows("That is not the teacher code."));
  EXPECT_TRUE(Shows("One more try, then F2 rests a minute."));
  EXPECT_FALSE(Shows("Which class?"));
  // The third wrong code in the run, though tutorhub started anew meanwhile.
  Run("An{f2}Owl 43!{enter}");
  // The count is kept by the runtime. If it were kept by tutorhub, starting again would give three
  // new tries.
  EXPECT_TRUE(Shows("Three wrong codes: F2 rests a minute."));
  Run("An{f2}");
  // A minute, less the moments the keys took.
  EXPECT_TRUE(Shows("Try again in 60 seconds.") || Shows("Try again in 59 seconds."))
      << rig.ScreenText();
  // During the rest the code is not even asked for, so no further guess can be typed.
  EXPECT_FALSE(Shows("Type the teacher code"));
  // A key at the rest message leads back to the name screen, so a pupil can go on while F2 rests.
  Run("An{f2}x");
  EXPECT_TRUE(Shows("Type your name"));
  // The headless clock is moved on by the whole rest instead of waiting for it.
  rig.capture->clock += hub::kRestSeconds;
  Run("An{f2}Owl 42!{enter}");
  EXPECT_TRUE(Shows("Which class?"));
}

TEST_F(TeacherGate, ADamagedSettingKeepsF2ClosedAndSaysWhere) {
  // The prefix is right and the remainder is not, so this counts as damaged and not as "no code
  // set", which would open the class progress at once.
  SetCode("$argon2id$v=19$not-a-hash");
  // Capturing has to begin before the run that writes the message.
  testing::internal::CaptureStderr();
  Run("An{f2}");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Shows("The teacher code setting is damaged,"));
  EXPECT_FALSE(Shows("Type the teacher code"));
  // The message for the grown-ups names file, line and setting; the screen says only that the
  // setting is damaged.
  EXPECT_NE(said.find("/etc/tutorhub.conf:3: teacher-code"), std::string::npos) << said;
  Run("An{f2}{enter}");
  EXPECT_TRUE(Shows("Type your name"));
  EXPECT_FALSE(Shows("Which class?"));
}

struct CommandCase {
  const char* name;
  // The whole input: the code on one line and its repetition on the next.
  const char* typed;
  int status;
  const char* says;  // on the messages
};
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class HashTeacherCodeCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(HashTeacherCodeCommand, PrintsTheSettingsLineOnlyForTheSameGoodCodeTwice) {
  std::istringstream input(GetParam().typed);
  std::ostringstream out, messages;
  EXPECT_EQ(tutor::HashTeacherCodeCommand(input, -1, out, messages), GetParam().status);
  EXPECT_NE(messages.str().find(GetParam().says), std::string::npos) << messages.str();
  // The typed code must not be echoed in any message, neither on success nor on failure.
  EXPECT_EQ(messages.str().find("bird"), std::string::npos);
  if (GetParam().status != 0) {
    // A failed call leaves the output empty, so that nothing half made can end up in a settings
    // file.
    EXPECT_EQ(out.str(), "");
    return;
  }
  const std::string line = out.str();
  // This must hold before the line is cut up below, which counts on this exact beginning.
  ASSERT_EQ(line.rfind("teacher-code = $argon2id$", 0), 0u) << line;
  ASSERT_EQ(line.back(), '\n');
  // "teacher-code = " is 15 characters long, and the newline at the end is one more, hence the 16
  // taken off the length.
  const std::string hash = line.substr(15, line.size() - 16);
  EXPECT_EQ(CheckTeacherCode(hash, "bird song"), CodeCheck::kRight);
}

// In "OnlyOnce" the input ends before the repetition, which is reported as no code at all and not
// as two that differ.
INSTANTIATE_TEST_SUITE_P(
    Typed, HashTeacherCodeCommand,
    ::testing::Values(CommandCase{"SameTwice", "bird song\nbird song\n", 0, "Put that line into"},
                      CommandCase{"TwoDifferent", "bird song\nbird sing\n", 1, "differ"},
                      CommandCase{"TooShort", "bir\nbir\n", 1, "at least 4"},
                      CommandCase{"OnlyOnce", "bird song\n", 1, "no code"}),
    test_support::CaseName());

TEST(HashTeacherCodeOption, TutorhubReadsTheCodeFromItsInputAndPrintsTheLine) {
  // The doubled backslashes leave "\n" for the shell's printf to turn into line ends. The messages
  // go to /dev/null, so the pipe carries only the settings line.
  FILE* pipe = ::popen(
      "printf 'bird song\\nbird song\\n' | " TUTORHUB_PATH " --hash-teacher-code 2>/dev/null", "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // A shell pipeline reports the status of its last command, so this is tutorhub's exit status and
  // not printf's.
  EXPECT_EQ(::pclose(pipe), 0);
  EXPECT_EQ(output.rfind("teacher-code = $argon2id$", 0), 0u) << output;
}

TEST(TeacherCodeSetting, TheSettingsFileHandsItOnWithWhereItStands) {
  test_support::TempFolder folder;
  const std::filesystem::path file = folder.path() / "tutorhub.conf";
  // The stream is a temporary: it is closed at the end of this statement, so the file is complete
  // before it is read.
  std::ofstream(file) << "# the lab\ndata-folder = /srv/class/4b\nteacher-code = " << OwlHash()
                      << "\n";
  const std::vector<ProgramSetting> settings = ReadProgramSettings(file);
  // The comment and the data-folder line are not handed on as program settings.
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_EQ(settings[0].name, "teacher-code");
  EXPECT_EQ(settings[0].value, OwlHash());
  // Lines count from 1 and include the comment, so the third line is the right one.
  EXPECT_EQ(settings[0].origin, file.string() + ":3");
}

}  // namespace
}  // namespace tutor
