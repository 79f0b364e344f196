// SPDX-License-Identifier: GPL-3.0-or-later
// A class folder this account cannot write, as a pupil's real account meets it: each cause gets
// the repair that mends it (the usermod line for an account not in the class's group, the
// class-folder command for wrong modes, the truth about a disk that can only be read), and a
// folder that only refuses new files says that results are kept.
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/host.h"
#include "runtime/files/folder_check.h"
#include "tests/child_process.h"
#include "tests/headless_rig.h"
#include "tests/private_mounts.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::TempFolder;

uid_t UnusedUid(uid_t from) {
  while (::getpwuid(from) != nullptr) ++from;
  return from;
}
gid_t UnusedGid(gid_t from) {
  while (::getgrgid(from) != nullptr) ++from;
  return from;
}

enum class Membership { kInTheGroup, kNotInTheGroup };
enum class Disk { kWritable, kReadOnly };
// The files in the folder, each writable by the class's group.
enum class ScoreFile { kNone, kWritableByTheGroup, kWithItsHistory };

struct AdviceCase {
  const char* name;
  mode_t folderMode;
  ScoreFile scoreFile;
  Membership membership;
  Disk disk;
  const char* heading;  // the name screen's first line
  // The advice, with FOLDER, GROUP and ACCOUNT standing for the case's own.
  const char* advice;
  const char* newFiles = "";  // where results are kept: what cannot be made, before FOLDER
};
void PrintTo(const AdviceCase& c, std::ostream* out) { *out << c.name; }

std::string Filled(std::string text, const std::string& mark, const std::string& value) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    text.replace(at, mark.size(), value);
    at += value.size();
  }
  return text;
}

class FolderAdvice : public ::testing::TestWithParam<AdviceCase> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "switching to a pupil's account needs root";
    const AdviceCase& c = GetParam();
    if (c.disk == Disk::kReadOnly && !test_support::CanMountPrivately()) {
      GTEST_SKIP() << "a read-only mount of its own needs the right to mount";
    }
    ::chmod(base.path().c_str(), 0755);
    ASSERT_EQ(::mkdir(classFolder.c_str(), 0700), 0);
    std::vector<std::filesystem::path> files;
    if (c.scoreFile != ScoreFile::kNone) files.push_back(classFolder / "Scores.DAT");
    if (c.scoreFile == ScoreFile::kWithItsHistory) files.push_back(classFolder / "history.csv");
    for (const std::filesystem::path& file : files) {
      std::ofstream(file) << std::string(54, ' ');
      ASSERT_EQ(::chown(file.c_str(), 0, group), 0);
      ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
    }
    ASSERT_EQ(::chown(classFolder.c_str(), 0, group), 0);
    ASSERT_EQ(::chmod(classFolder.c_str(), c.folderMode), 0);
  }

  // What the account sees: the name screen's text and the advice alone, "|" between them.
  std::string AsThePupil() {
    const AdviceCase& c = GetParam();
    const gid_t own = c.membership == Membership::kInTheGroup ? group : otherGroup;
    return test_support::InChildProcess([&] {
      if (c.disk == Disk::kReadOnly) {
        // A share mounted for reading only, in this child's own view of the mounts.
        if (!test_support::MakeMountsPrivate() ||
            ::mount(classFolder.c_str(), classFolder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, classFolder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                    nullptr) != 0) {
          return std::string("child: no read-only mount: ") + std::strerror(errno);
        }
      }
      if (::setgroups(1, &own) != 0 || ::setgid(own) != 0 || ::setuid(pupil) != 0) {
        return std::string("child: cannot become the pupil");
      }
      test_support::HeadlessRig rig;
      Runtime runtime(rig.backend, classFolder);
      Host host(runtime);
      host.Run("tutorhub", rig.block);
      std::string screen;
      for (const std::string& line : runtime.screen().TextLayer()) screen += line + "\n";
      return screen + "|" + FolderRepairAdvice(classFolder);
    });
  }

  std::string Expected(const char* text) const {
    return Filled(
        Filled(Filled(text, "FOLDER", classFolder.string()), "GROUP", std::to_string(group)),
        "ACCOUNT", std::to_string(pupil));
  }

  TempFolder base;
  std::filesystem::path classFolder = base.path() / "class-4b";
  gid_t group = UnusedGid(61100);
  gid_t otherGroup = UnusedGid(group + 1);
  uid_t pupil = UnusedUid(61100);
};

// The text without its blanks and line ends, so that words wrapped on the screen (a long
// folder's name cut anywhere) read as they were written.
std::string Unwrapped(const std::string& text) {
  std::string letters;
  for (char c : text) {
    if (c != '\n' && c != ' ') letters += c;
  }
  return letters;
}

TEST_P(FolderAdvice, NamesTheRepairForTheCause) {
  const std::string said = AsThePupil();
  ASSERT_NE(said.rfind("child:", 0), 0u) << said;
  const std::string screen = said.substr(0, said.rfind('|'));
  const std::string advice = said.substr(said.rfind('|') + 1);
  EXPECT_EQ(advice, Expected(GetParam().advice));
  EXPECT_NE(screen.find(GetParam().heading), std::string::npos) << screen;
  // The pupil's screen carries the whole advice.
  EXPECT_NE(Unwrapped(screen).find(Unwrapped(advice)), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FolderAdvice,
    ::testing::Values(
        // A pupil who joined the class mid-year: the folder is right, the account is not.
        AdviceCase{"AccountNotInTheGroup", 02770, ScoreFile::kWritableByTheGroup,
                   Membership::kNotInTheGroup, Disk::kWritable, "Results cannot be kept here.",
                   "This account (ACCOUNT) is not in the class's group GROUP. To fix it, run as "
                   "root: usermod -aG GROUP ACCOUNT, then log this account out and in again."},
        AdviceCase{"FolderTheGroupCannotWrite", 02750, ScoreFile::kNone, Membership::kInTheGroup,
                   Disk::kWritable, "Results cannot be kept here.",
                   "To fix it, run as root: tutorhub --make-class-folder FOLDER --group GROUP"},
        // The files take the results; only new files (printouts, exports) cannot be made, nor
        // the class history while it is not there yet.
        AdviceCase{"FolderRefusesOnlyNewFiles", 02750, ScoreFile::kWithItsHistory,
                   Membership::kInTheGroup, Disk::kWritable, "Results are kept here.",
                   "To fix it, run as root: tutorhub --make-class-folder FOLDER --group GROUP",
                   "New files, such as printouts and exports, cannot be made in "},
        AdviceCase{"FolderRefusesEvenTheFirstHistory", 02750, ScoreFile::kWritableByTheGroup,
                   Membership::kInTheGroup, Disk::kWritable, "Results are kept here.",
                   "To fix it, run as root: tutorhub --make-class-folder FOLDER --group GROUP",
                   "New files, such as printouts, exports and the class history, cannot be made "
                   "in "},
        AdviceCase{"ShareMountedReadOnly", 02770, ScoreFile::kWritableByTheGroup,
                   Membership::kInTheGroup, Disk::kReadOnly, "Results cannot be kept here.",
                   "The disk or share that holds FOLDER can only be read: ask for it to be "
                   "mounted for writing, or for a class folder on a disk that can be written."}),
    test_support::CaseName());

// The folder that only refuses new files says so, and does not say that results are lost.
TEST_P(FolderAdvice, SaysResultsAreKeptOnlyWhenTheyAre) {
  const std::string screen = Unwrapped(AsThePupil());
  const bool kept = std::string(GetParam().heading) == "Results are kept here.";
  EXPECT_EQ(screen.find(Unwrapped("Results cannot be kept here.")) == std::string::npos, kept)
      << screen;
  EXPECT_EQ(screen.find(Unwrapped("cannot be made in")) != std::string::npos, kept) << screen;
  if (kept) {
    EXPECT_NE(screen.find(Unwrapped(GetParam().newFiles + classFolder.string() + ".")),
              std::string::npos)
        << screen;
  }
}

}  // namespace
}  // namespace tutor
