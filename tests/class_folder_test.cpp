// SPDX-License-Identifier: GPL-3.0-or-later
// A class folder that many pupils' accounts share: two real accounts recording into one setgid
// folder keep each other's results, an unwritable file is said before the set, every planted
// name is refused with a message and nothing outside the folder is touched, and the
// administrator's command repairs a folder without following anything in it.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "host/class_folder_setup.h"
#include "lessonlib/answer_log.h"
#include "lessonlib/folder_score_store.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "runtime/control.h"
#include "runtime/files/folder_check.h"
#include "runtime/files/folder_files.h"
#include "runtime/printer/printer.h"
#include "runtime/printout/printout_folder.h"
#include "runtime/printout/staged_file.h"
#include "runtime/files/record_file.h"
#include "tests/child_process.h"
#include "tests/file_text.h"
#include "tests/headless_rig.h"
#include "tests/lesson_probe.h"
#include "tests/test_support.h"
#include "tutorhub/teacher/progress_view.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;
using test_support::LessonProbe;
using test_support::ReadWholeFile;
using test_support::TempFolder;

// Tries the shared class folder with real modes, groups, links and accounts on disk. Small helpers
// read a path's mode and group, pick unused account numbers and run work as another account in a
// forked child, whose answer comes back as text, empty for success. On these stand the tests of
// two pupils recording in turn, a table that puts each planted thing at each name the lessons use,
// and the runs of the administrator's command. Tests that switch accounts or give files away skip
// themselves unless they run as root.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

gid_t GroupOf(const std::filesystem::path& path) {
  struct stat status {};
  // lstat reports on a link itself, so a link put in a file's place cannot pass with its target's
  // group.
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_gid;
}

// Account and group numbers this machine does not use, from `from` on.
uid_t UnusedUid(uid_t from) {
  while (::getpwuid(from) != nullptr) ++from;
  // The number is free but not reserved: a second search from the same start gives it again. A
  // caller that needs two different accounts starts the second search one past the first result.
  return from;
}
gid_t UnusedGid(gid_t from) {
  while (::getgrgid(from) != nullptr) ++from;
  return from;
}

// Runs `work` in a child process as the account (uid, gid) under the umask; returns what it
// says ("" when all went well), or why the child did not finish.
std::string RunAs(uid_t uid, gid_t gid, mode_t mask, const std::function<std::string()>& work) {
  // The account is given up in the forked child, so the test process stays root for the next step.
  // Objects caught by reference are the child's copies, and a failed EXPECT in there would not
  // count in the parent; work has to report through the string it returns.
  return test_support::InChildProcess([&] {
    ::umask(mask);
    // The groups go first, because once setuid has given up root the process may no longer change
    // them. setgroups also drops root's extra groups, which could otherwise open files that the
    // pupil's account cannot.
    if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
      return std::string("cannot become the account");
    }
    return work();
  });
}

// Two lines, one with the pupil's name and one with a lone form feed, are enough to make a
// printout.
PrintJob SmallJob(const std::string& pupil) {
  PrintJob job("addition-facts");
  job.Text("Worksheet of " + pupil);
  job.EndLine();
  job.Text("\x0c");
  job.EndLine();
  return job;
}

// A umask that both pupils record under. A file created as 0660 comes out as 0640 under 022 and
// stays 0660 under 002, so a result that relied on the umask would differ between the two cases.
struct UmaskCase {
  const char* name;
  mode_t mask;
};
// GoogleTest finds this by the argument's namespace and shows the name in its messages in place of
// the struct's raw bytes.
void PrintTo(const UmaskCase& c, std::ostream* out) { *out << c.name; }

// Gives both pupils one setgid folder of a group that is theirs alone. Each recording runs in its
// own child process, so the second pupil meets just what the first left on disk.
class TwoPupilAccounts : public ::testing::TestWithParam<UmaskCase> {
 protected:
  // A skip in here also keeps the test's body from running, so the bodies may count on being root.
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "switching to pupils' accounts needs root";
    // Every account may pass through the parent, as through a school's /srv.
    ::chmod(base.path().c_str(), 0755);
    ASSERT_EQ(::mkdir(classFolder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(classFolder.c_str(), 0, group), 0);
    // chmod gives the exact mode, which mkdir would cut by the umask. The leading 2 is the setgid
    // bit: what is made in the folder takes the folder's group.
    ASSERT_EQ(::chmod(classFolder.c_str(), 02770), 0);
  }

  // One pupil's lesson: a recorded set and a printout, as that pupil's account.
  std::string RecordAs(uid_t uid, const std::string& name) {
    return RunAs(uid, group, GetParam().mask, [&] {
      HeadlessRig rig;
      // The rig brings a runtime on its own temporary folder; this second one uses the same
      // backend but records in the class folder.
      Runtime runtime(rig.backend, classFolder);
      // Asked before the lesson exists, so a refusal leaves the score file as it was. Only the
      // first problem is passed on, followed by the advice for repairing the folder.
      const std::vector<std::string> problems = FolderWriteProblems(classFolder);
      if (!problems.empty()) {
        return "refused before the set: " + problems.front() + " " +
               FolderRepairAdvice(classFolder);
      }
      LessonProbe lesson(runtime, rig.block, kFactdrillVariant);
      lesson.RecordName = "Room 4";
      lesson.GreetName = name;
      lesson.RecordLessonResult(1, 1, 10, 9);
      std::ostringstream report;
      // The clock stands at zero for both pupils, so their printouts bear the same time and the
      // second has to find a name of its own.
      PrintoutFolder printouts(classFolder, PrintQueueChoice::FromSetting("none"), report,
                               [] { return std::time_t{0}; });
      printouts.Print(SmallJob(name));
      return std::string();
    });
  }

  // Members are initialised in the order they are declared: base has to come before classFolder,
  // and firstPupil before secondPupil, which starts its search one past it.
  TempFolder base;
  std::filesystem::path classFolder = base.path() / "class";
  gid_t group = UnusedGid(61000);
  uid_t firstPupil = UnusedUid(61001);
  uid_t secondPupil = UnusedUid(firstPupil + 1);
};

TEST_P(TwoPupilAccounts, KeepBothResultsHistoryAndPrintouts) {
  EXPECT_EQ(RecordAs(firstPupil, "Ann"), "");
  EXPECT_EQ(RecordAs(secondPupil, "Bob"), "");
  const std::string scores = ReadWholeFile(classFolder / "Scores.DAT");
  // A record is 54 bytes with the pupil's name from byte 15. The second is appended, so Bob's name
  // starts at 54 + 15 = 69. The ASSERT stops the test before substr could throw on a shorter file.
  ASSERT_EQ(scores.size(), 2u * 54u);
  EXPECT_EQ(scores.substr(15, 3), "Ann");
  EXPECT_EQ(scores.substr(54 + 15, 3), "Bob");
  const std::string history = ReadWholeFile(classFolder / "history.csv");
  EXPECT_NE(history.find("Room 4,Ann,1,1,10,9"), std::string::npos) << history;
  EXPECT_NE(history.find("Room 4,Bob,1,1,10,9"), std::string::npos) << history;
  // The group writes everything, whatever the umask; the setgid folder gave the group.
  for (const char* name : {"Scores.DAT", "history.csv"}) {
    // 0660 rather than the 0640 that umask 022 would leave: without the group's write bit the
    // second pupil could not have added a record.
    EXPECT_EQ(ModeOf(classFolder / name), 0660u) << name;
    EXPECT_EQ(GroupOf(classFolder / name), group) << name;
  }
  const std::filesystem::path printouts = classFolder / "printouts";
  // The subfolder has the setgid bit too, so printouts made in it also get the class group.
  EXPECT_EQ(ModeOf(printouts), 02770u);
  int pdfs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(printouts)) {
    EXPECT_EQ(ModeOf(entry.path()), 0660u) << entry.path();
    EXPECT_EQ(GroupOf(entry.path()), group) << entry.path();
    pdfs += entry.path().extension() == ".pdf";
  }
  // One for each pupil: the second printout did not replace the first, though both were made at
  // the same clock time.
  EXPECT_EQ(pdfs, 2);
}

TEST_P(TwoPupilAccounts, AFileTheNextPupilCannotWriteIsSaidBeforeTheSet) {
  EXPECT_EQ(RecordAs(firstPupil, "Ann"), "");
  // The file belongs to the first pupil. 0644 takes the group's write bit away, so the second
  // pupil, who is merely in the group, can read it but not add to it.
  ASSERT_EQ(::chmod((classFolder / "Scores.DAT").c_str(), 0644), 0);
  const std::string said = RecordAs(secondPupil, "Bob");
  // Both numbers were picked for having no name on this machine, so the message shows the owner
  // and the group as numbers.
  EXPECT_EQ(said, "refused before the set: Scores.DAT cannot be written by this account (owner " +
                      std::to_string(firstPupil) + ", group " + std::to_string(group) +
                      ", mode 0644). To fix it, run as root: tutorhub --make-class-folder " +
                      classFolder.string() + " --group " + std::to_string(group));
  // Still the first pupil's single record: the refusal came before anything was written.
  EXPECT_EQ(ReadWholeFile(classFolder / "Scores.DAT").size(), 54u);
}

INSTANTIATE_TEST_SUITE_P(Umasks, TwoPupilAccounts,
                         ::testing::Values(UmaskCase{"Umask022", 022}, UmaskCase{"Umask002", 002}),
                         test_support::CaseName());

// Planted names: what a pupil's account can leave in the folder.
enum class Planted { kFifo, kLinkToAFileOutside, kDanglingLink, kLinkToDevZero, kFolder };
// The name in the folder that the planted thing takes. Two targets plant SCORES.DAT: alone, it is
// taken for the score file and refused; beside an exact Scores.DAT it is left unused, and
// recording goes on.
enum class Target {
  kScoreFile,
  kOtherSpellingAlone,
  kOtherSpellingBeside,
  kHistory,
  kAnswers,
  kExport,
  kPrintouts
};

// One kind of planted thing. The kind text carries its article because it is set into the expected
// messages as it stands, as in "it is a FIFO, not a file".
struct PlantedCase {
  Planted planted;
  const char* plantedName;
  const char* kind;
};
// The name becomes part of a test's name, where GoogleTest takes no dots or spaces; hence
// ScoresDat for Scores.DAT.
struct TargetCase {
  Target target;
  const char* targetName;
};

// All three links expect the same words: a link is reported as a link, wherever it leads and
// whether or not its target exists.
const PlantedCase kPlanted[] = {
    {Planted::kFifo, "Fifo", "a FIFO"},
    {Planted::kLinkToAFileOutside, "LinkToAFileOutside", "a symbolic link"},
    {Planted::kDanglingLink, "DanglingLink", "a symbolic link"},
    {Planted::kLinkToDevZero, "LinkToDevZero", "a symbolic link"},
    {Planted::kFolder, "Folder", "a folder"},
};
const TargetCase kTargets[] = {
    {Target::kScoreFile, "ScoresDat"},
    {Target::kOtherSpellingAlone, "SCORESDATAlone"},
    {Target::kOtherSpellingBeside, "SCORESDATBesideScoresDat"},
    {Target::kHistory, "HistoryCsv"},
    {Target::kAnswers, "AnswersCsv"},
    {Target::kExport, "Export"},
    {Target::kPrintouts, "PrintoutsFolder"},
};

using HostileCase = std::tuple<TargetCase, PlantedCase>;

// Joins the two names, so a FIFO planted as the score file runs as ScoresDatFifo. The pairs have
// to differ, since GoogleTest refuses two tests of one name.
std::string HostileCaseName(const ::testing::TestParamInfo<HostileCase>& info) {
  return std::string(std::get<0>(info.param).targetName) + std::get<1>(info.param).plantedName;
}

// The rig's own folder plays the class folder, and a second temporary folder stands for everything
// outside it. That one holds a file that must keep its text and a path that must not come into
// being.
class HostileName : public ::testing::TestWithParam<HostileCase> {
 protected:
  // Puts the planted thing at a path that must still be free, as each of these calls fails on a
  // name already taken. A failed ASSERT leaves this helper, not the test that called it.
  void Plant(const std::filesystem::path& path, Planted planted) {
    switch (planted) {
      case Planted::kFifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
        return;
      case Planted::kLinkToAFileOutside:
        // The target comes first and the link's own path second.
        std::filesystem::create_symlink(canary, path);
        return;
      case Planted::kDanglingLink:
        std::filesystem::create_symlink(notThere, path);
        return;
      case Planted::kLinkToDevZero:
        // Reading through this link would never reach an end, so code that followed it would hang
        // or fill memory.
        std::filesystem::create_symlink("/dev/zero", path);
        return;
      case Planted::kFolder:
        std::filesystem::create_directory(path);
        return;
    }
  }
  // A lesson's record; the fault's message, or "" when it was recorded.
  std::string Record() {
    LessonProbe lesson(rig, kColsumVariant);
    lesson.RecordName = "Room 4";
    lesson.GreetName = "Ann";
    try {
      lesson.RecordLessonResult(2, 1, 5, 4);
    } catch (const ServiceFault& fault) {
      return fault.what();
    }
    return "";
  }
  // The keys are queued before Run, as nobody can type while it runs. The strings passed here end
  // in {esc}, which closes the view and lets the call return.
  void RunView(std::string_view keys) {
    rig.Type(keys);
    score::FolderScoreStore scores(rig.runtime);
    hub::ClassProgressView view(rig.runtime, scores);
    view.Run();
  }
  // Turns the runtime's date year first, as the export's name has it: 01-05-2027 gives
  // class-progress-2027-01-05.csv.
  std::string ExportName() {
    const std::string date = rig.runtime.Date();
    return "class-progress-" + date.substr(6, 4) + "-" + date.substr(0, 2) + "-" +
           date.substr(3, 2) + ".csv";
  }

  HeadlessRig rig;
  TempFolder outside;
  const std::string canaryText = "the teacher's own file\n";
  std::filesystem::path canary = outside.path() / "marks.txt";
  std::filesystem::path notThere = outside.path() / "made-by-a-link";
};

// Plants one thing at one name, drives the code that would use that name, and checks the message
// for that target. The checks after the switch hold for every pair: the outside file keeps its
// text, the dangling link's target was not made, and no dot file stays in the folder.
TEST_P(HostileName, IsRefusedWithAMessageAndNothingOutsideIsTouched) {
  const auto& [target, planted] = GetParam();
  std::ofstream(canary) << canaryText;
  const std::filesystem::path folder = rig.folder.path();
  // A valid record of another pupil, for the two targets that need a real score file next to the
  // planted name.
  const std::string record = score::EncodeRecord({"Room 3", "Cy", std::string(32, '0')});
  ::testing::internal::CaptureStderr();
  switch (target.target) {
    case Target::kScoreFile:
    case Target::kOtherSpellingAlone: {
      // The messages have to give the spelling found on disk, so the expected text is built from
      // the same name that is planted.
      const std::string name = target.target == Target::kScoreFile ? "Scores.DAT" : "SCORES.DAT";
      Plant(folder / name, planted.planted);
      EXPECT_EQ(Record(), name + ": cannot open: it is " + planted.kind + ", not a file");
      // at(0) throws when no problem is reported, so an empty list fails the test instead of
      // reading past its end.
      EXPECT_NE(FolderWriteProblems(folder).at(0).find(name + " in " + folder.string() + " is " +
                                                       planted.kind),
                std::string::npos);
      // The teacher's view stays open and says what it did not read.
      RunView("{enter}{esc}");
      // rfind from position 0 can match at the start alone, so this asks whether the line begins
      // with the text; the rest of the line is free.
      EXPECT_EQ(rig.ScreenLine(25).rfind(name + ": " + planted.kind + ", not read", 0), 0u)
          << rig.ScreenLine(25);
      // Unread is not empty: the class's results may all be in it.
      EXPECT_EQ(rig.ScreenText().find("No results are recorded yet."), std::string::npos);
      EXPECT_NE(rig.ScreenText().find("The results could not be read."), std::string::npos);
      break;
    }
    case Target::kOtherSpellingBeside: {
      // The exact spelling is the score file; the planted one takes nothing over.
      std::ofstream(folder / "Scores.DAT", std::ios::binary) << record;
      // Planted after the real file is written, so both spellings are in the folder when the
      // lesson looks for its score file.
      Plant(folder / "SCORES.DAT", planted.planted);
      EXPECT_EQ(Record(), "");
      const std::string scores = ReadWholeFile(folder / "Scores.DAT");
      // The record written above and Ann's after it: the lesson added to Scores.DAT and did not
      // start a new file.
      ASSERT_EQ(scores.size(), 2u * 54u);
      EXPECT_EQ(scores.substr(54 + 15, 3), "Ann");
      RunView("{enter}{esc}");
      // 33 is the length of the expected text, so what follows it on the line is not compared.
      EXPECT_EQ(rig.ScreenLine(25).substr(0, 33), "SCORES.DAT is also here: not used");
      break;
    }
    case Target::kHistory:
      Plant(folder / "history.csv", planted.planted);
      // The result stands in the score file; only its history line is refused.
      EXPECT_EQ(Record(), "");
      // No score file was there before, so Ann's is the first record and her name starts at byte
      // 15.
      EXPECT_EQ(ReadWholeFile(folder / "Scores.DAT").substr(15, 3), "Ann");
      RunView("{enter}{esc}");
      EXPECT_EQ(
          rig.ScreenLine(25).rfind(std::string("history.csv: ") + planted.kind + ", not read", 0),
          0u)
          << rig.ScreenLine(25);
      // A history that cannot be read does not keep the view from showing the results in the score
      // file.
      EXPECT_NE(rig.ScreenText().find("Ann"), std::string::npos);
      break;
    case Target::kAnswers: {
      Plant(folder / "answers.csv", planted.planted);
      // Refused and said; the lesson goes on.
      score::FolderScoreStore store(rig.runtime);
      // Unlike a refused score file, a refused answers file must not throw: it would end the
      // lesson in the middle of a set. The refusal is looked for on stderr further down.
      EXPECT_NO_THROW(store.RecordAnswer({"2027-01-05", "10:00:00", {"Room 3", "Cy"}, "factdrill",
                                          4, 7, 8, "15", score::AnswerMark::kRight, 900}));
      EXPECT_NE(FolderWriteProblems(folder).at(0).find("answers.csv in " + folder.string() +
                                                       " is " + planted.kind),
                std::string::npos);
      // Compares the whole list, so a second note or a missing one fails as well.
      EXPECT_EQ(answers::ReadAnswerFile(folder).notes,
                std::vector<std::string>{std::string("answers.csv: ") + planted.kind +
                                         ", not read"});
      break;
    }
    case Target::kExport:
      std::ofstream(folder / "Scores.DAT", std::ios::binary) << record;
      Plant(folder / ExportName(), planted.planted);
      // The planted name is passed by, as an earlier export would be: the table goes to -2.
      RunView("{enter}e{esc}");
      // Dropping the last 4 characters takes off ".csv", so the name sought is like
      // class-progress-2027-01-05-2.csv.
      EXPECT_NE(rig.ScreenLine(25).find("Saved " + ExportName().substr(0, ExportName().size() - 4) +
                                        "-2.csv"),
                std::string::npos)
          << rig.ScreenLine(25);
      break;
    case Target::kPrintouts: {
      Plant(folder / "printouts", planted.planted);
      std::ostringstream report;
      PrintoutFolder printouts(folder, PrintQueueChoice::FromSetting("none"), report,
                               [] { return std::time_t{0}; });
      // Stays empty when Print succeeds, which is the result expected for a planted folder.
      std::string fault;
      try {
        printouts.Print(SmallJob("Ann"));
      } catch (const ServiceFault& refused) {
        fault = refused.what();
      }
      // A folder of that name is the printouts folder itself; anything else is refused.
      EXPECT_EQ(fault, planted.planted == Planted::kFolder
                           ? ""
                           : "printer: " + (folder / "printouts").string() +
                                 ": cannot make the folder: it is " + planted.kind +
                                 ", not a folder");
      break;
    }
  }
  // Ends the capture begun before the switch. History and answers faults do not reach the caller,
  // so stderr is where their full message can be checked.
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (target.target == Target::kHistory) {
    EXPECT_NE(said.find("history: history.csv: cannot open: it is " + std::string(planted.kind)),
              std::string::npos)
        << said;
  }
  if (target.target == Target::kAnswers) {
    EXPECT_NE(said.find("answers: answers.csv: cannot open: it is " + std::string(planted.kind)),
              std::string::npos)
        << said;
  }
  EXPECT_EQ(ReadWholeFile(canary), canaryText);
  // A write through the dangling link would have created this path. symlink_status does not follow
  // links, so even a link left here would count as existing.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(notThere)));
  // Nothing was left behind in the folder under a temporary name.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

// 7 targets by 5 planted things make 35 tests; a new entry in either table is paired with the
// whole of the other.
INSTANTIATE_TEST_SUITE_P(Table, HostileName,
                         ::testing::Combine(::testing::ValuesIn(kTargets),
                                            ::testing::ValuesIn(kPlanted)),
                         HostileCaseName);

// A pupil who swaps a link in for the printouts folder while a printout is written gains
// nothing: the file is made and placed in the folder that was opened.
TEST(PrintoutsFolderSwap, AFileStaysInTheFolderItWasMadeIn) {
  TempFolder data, outside;
  // The descriptor belongs to the folder itself and not to its name, so it still leads there after
  // the rename below.
  const UniqueFd printouts = MakeFolderIn(data.path(), "printouts");
  std::filesystem::rename(data.path() / "printouts", data.path() / "moved");
  std::filesystem::create_symlink(outside.path(), data.path() / "printouts");
  // By now this path leads through the link into the outside folder. A file opened by its path
  // would land there.
  const std::filesystem::path name = data.path() / "printouts" / "sheet.prn";
  StagedFile file(printouts.Get(), name);
  const std::string bytes = "a worksheet";
  file.Write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  file.Close();
  // Placing has to go through the descriptor as well: giving the file its final name by path would
  // look for it in the outside folder.
  EXPECT_EQ(file.PlaceAs(name), Placing::kPlaced);
  EXPECT_EQ(ReadWholeFile(data.path() / "moved" / "sheet.prn"), bytes);
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  EXPECT_THROW(MakeFolderIn(data.path(), "printouts"), ServiceFault);  // the link itself
}

TEST(ScoreFileLimit, AFilePastAMillionRecordsIsRefusedUntouched) {
  HeadlessRig rig;
  const std::filesystem::path path = rig.folder.path() / "Scores.DAT";
  // One record past the limit: with the 1,000,000 records that the message names, that is
  // 1,000,001 * 54 = 54,000,054 bytes. It is a whole number of records, so the length alone is the
  // reason for refusing.
  const auto length = static_cast<off_t>((kMostRecords + 1) * 54);
  { std::ofstream(path, std::ios::binary) << "x"; }
  ASSERT_EQ(::truncate(path.c_str(), length), 0);  // sparse: no disk is used
  LessonProbe lesson(rig, kColsumVariant);
  lesson.RecordName = "Room 4";
  lesson.GreetName = "Ann";
  try {
    lesson.RecordLessonResult(2, 1, 5, 4);
    // Reached when nothing was thrown; without it a recording that went through would pass
    // unnoticed until the size check.
    ADD_FAILURE() << "recorded";
  } catch (const ServiceFault& fault) {
    EXPECT_EQ(std::string(fault.what()),
              "Scores.DAT: cannot open: it is longer than 1,000,000 records, more than a score "
              "file holds");
  }
  // An added record would have made the file 54 bytes longer.
  EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(length));
}

TEST(ClassFolderCommand, RepairsTheFolderAndLeavesPlantedNamesAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to another group needs root";
  TempFolder base, outside;
  const std::filesystem::path folder = base.path() / "class";
  const gid_t group = UnusedGid(61000);
  const std::filesystem::path canary = outside.path() / "marks.txt";
  std::ofstream(canary) << "kept";
  ::chmod(canary.c_str(), 0600);
  {
    // Made first, as a first lesson under umask 022 would have made it.
    std::filesystem::create_directories(folder / "printouts");
    std::ofstream(folder / "Scores.DAT") << "";
    std::ofstream(folder / "printouts" / "sheet.pdf") << "";
    ::chmod((folder / "Scores.DAT").c_str(), 0644);
    ::chmod((folder / "printouts").c_str(), 0755);
    // A command that changed modes or groups through this link would alter the outside file, whose
    // mode and group are checked at the end.
    std::filesystem::create_symlink(canary, folder / "history.csv");
    ::mkfifo((folder / "pipe").c_str(), 0644);
  }
  std::ostringstream report;
  MakeClassFolder(folder, std::to_string(group), report);
  const std::string said = report.str();
  EXPECT_EQ(ModeOf(folder), 02770u);
  EXPECT_EQ(GroupOf(folder), group);
  for (const std::filesystem::path& file :
       {folder / "Scores.DAT", folder / "printouts/sheet.pdf"}) {
    EXPECT_EQ(ModeOf(file), 0660u) << file;
    EXPECT_EQ(GroupOf(file), group) << file;
  }
  EXPECT_EQ(ModeOf(folder / "printouts"), 02770u);
  // Group 0 has a name and is shown by it, while the new group, picked for having none, appears as
  // a number.
  EXPECT_NE(said.find(folder.string() + "/Scores.DAT: group root -> " + std::to_string(group) +
                      ", mode 0644 -> 0660\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find(folder.string() + "/history.csv: left alone: it is a symbolic link"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find(folder.string() + "/pipe: left alone: it is a FIFO"), std::string::npos)
      << said;
  EXPECT_NE(said.find("ACL"), std::string::npos) << said;
  // The link's target is the teacher's, as it was.
  EXPECT_EQ(ModeOf(canary), 0600u);
  EXPECT_EQ(GroupOf(canary), 0u);
  // Run again, it has nothing left to change.
  std::ostringstream again;
  MakeClassFolder(folder, std::to_string(group), again);
  // The arrow marks a change in the report, so its absence means that the second run found every
  // mode and group as wanted.
  EXPECT_EQ(again.str().find(" -> "), std::string::npos) << again.str();
  // A group that does not exist is refused with an exception, not passed over in the report.
  EXPECT_THROW(MakeClassFolder(folder, "no-such-group-here", again), ClassFolderError);
}

// What root's run of the command must not do, whatever a pupil's account left at the folder's
// name or in it: every case keeps the file and folder outside as they were.
struct CommandCase {
  const char* name;
  // Makes the case: the class folder's path, a folder outside, its root-only file.
  std::function<void(const std::filesystem::path& folder, const std::filesystem::path& outside,
                     const std::filesystem::path& secret)>
      plant;
  std::string said;  // in the report or the refusal, with FOLDER for the folder's path
  // True when the command must throw and the text is in the exception; false when it must return
  // and the text is in its report.
  bool refused;
};
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class ClassFolderRun : public ::testing::TestWithParam<CommandCase> {};

// Each case prepares the folder's path in its own way, then the command runs once. Report and
// refusal end up in one string, and the flag tells which of the two ways it had to come.
TEST_P(ClassFolderRun, ChangesOnlyWhatIsTheClasssAndSaysSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to another group needs root";
  TempFolder base, outside;
  const std::filesystem::path folder = base.path() / "class";
  const std::filesystem::path secret = outside.path() / "secret";
  const gid_t group = UnusedGid(61000);
  std::ofstream(secret) << "root's own";
  // These modes differ from the 0660 and 02770 that the command gives, so a change that reached
  // the outside folder or its file would show below.
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(outside.path().c_str(), 0700), 0);
  GetParam().plant(folder, outside.path(), secret);
  std::ostringstream report;
  std::string said;
  try {
    MakeClassFolder(folder, std::to_string(group), report);
    said = report.str();
    EXPECT_FALSE(GetParam().refused) << said;
  } catch (const ClassFolderError& refusal) {
    said = refusal.what();
    EXPECT_TRUE(GetParam().refused) << said;
  }
  std::string expected = GetParam().said;
  // Replaces the first FOLDER, 6 letters long. A case's text has to contain the word, or replace
  // would throw for a position past the end.
  expected.replace(expected.find("FOLDER"), 6, folder.string());
  EXPECT_NE(said.find(expected), std::string::npos) << said;
  EXPECT_EQ(ModeOf(secret), 0600u);
  EXPECT_EQ(GroupOf(secret), 0u);
  EXPECT_EQ(ModeOf(outside.path()), 0700u);
  EXPECT_EQ(GroupOf(outside.path()), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassFolderRun,
    ::testing::Values(
        CommandCase{"ALinkAtTheFoldersNameIsRefusedAndNamed",
                    [](auto& folder, auto& outside, auto&) {
                      // Followed, this link would have the outside folder turned from 0700 into
                      // 02770 and given to the class group.
                      std::filesystem::create_symlink(outside, folder);
                    },
                    "FOLDER is a symbolic link to ", true},
        CommandCase{"ADanglingLinkAtTheFoldersNameIsRefused",
                    [](auto& folder, auto& outside, auto&) {
                      std::filesystem::create_symlink(outside / "gone", folder);
                    },
                    "FOLDER is a symbolic link to ", true},
        CommandCase{"AFileWithASecondNameIsLeftAloneAndNamed",
                    [](auto& folder, auto&, auto& secret) {
                      std::filesystem::create_directory(folder);
                      // Both names stand for one file, so a chmod of Scores.DAT would change the
                      // outside file too. It looks like a plain file; its count of 2 names is what
                      // gives it away.
                      std::filesystem::create_hard_link(secret, folder / "Scores.DAT");
                    },
                    "FOLDER/Scores.DAT: left alone: it has 2 names (hard links)", false},
        CommandCase{"ASecondRunHasNothingToChange",
                    [](auto& folder, auto&, auto&) {
                      std::filesystem::create_directories(folder / "printouts");
                      std::ofstream(folder / "Scores.DAT") << "";
                      std::ostringstream first;
                      // The same search gives the same number as in the test's body, so the second
                      // run asks for the very group that the first one set.
                      MakeClassFolder(folder, std::to_string(UnusedGid(61000)), first);
                      // The first run must have changed something, or the second run's "nothing to
                      // change" would prove nothing.
                      ASSERT_NE(first.str().find(" -> "), std::string::npos) << first.str();
                      ASSERT_EQ(first.str().find("nothing to change"), std::string::npos);
                    },
                    "FOLDER: nothing to change\n", false}),
    test_support::CaseName());

TEST(ClassFolderCommand, MakesAFolderOnlyTheTeachersEnterAndKeepsTheirFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to another group needs root";
  TempFolder base;
  ::chmod(base.path().c_str(), 0755);  // as a school's /srv
  const std::filesystem::path folder = base.path() / "class";
  const std::filesystem::path teacher = folder / kTeachersFolder;
  const gid_t pupils = UnusedGid(61000);
  // Searched from one past the pupils' number, so the two groups differ and a folder given to the
  // wrong one shows.
  const gid_t teachers = UnusedGid(pupils + 1);
  std::ostringstream report;
  MakeClassFolder(folder, std::to_string(pupils), report, std::to_string(teachers));
  EXPECT_NE(report.str().find(teacher.string() + ": made"), std::string::npos) << report.str();
  EXPECT_EQ(ModeOf(teacher), 02770u);
  EXPECT_EQ(GroupOf(teacher), teachers);
  // An export, as the teacher's view leaves it: the exporting account's alone.
  std::ofstream(teacher / "class-progress.csv") << "Ann";
  ASSERT_EQ(::chmod((teacher / "class-progress.csv").c_str(), 0600), 0);
  // Runs the command again, once naming the teachers' group and once with an empty name. Neither
  // may change the teachers' folder, nor open the 0600 export to the group as it does the files of
  // the class.
  for (const std::string& teachersGroup : {std::to_string(teachers), std::string()}) {
    std::ostringstream again;
    MakeClassFolder(folder, std::to_string(pupils), again, teachersGroup);
    EXPECT_EQ(again.str().find(" -> "), std::string::npos) << again.str();
    EXPECT_EQ(ModeOf(teacher), 02770u);
    EXPECT_EQ(GroupOf(teacher), teachers);
    EXPECT_EQ(ModeOf(teacher / "class-progress.csv"), 0600u);
  }
  // A pupil's account of the class, not in the teachers' group, cannot even look in.
  const std::string looked = RunAs(UnusedUid(61001), pupils, 022, [&] {
    // Two conditions in one: reading the teachers' folder has to fail, while writing to the class
    // folder has to work. Without the second, an account shut out of everything would pass.
    return ::access(teacher.c_str(), R_OK) == 0 || ::access(folder.c_str(), W_OK) != 0
               ? std::string("the pupil can look into the teachers' folder, or not record")
               : std::string();
  });
  EXPECT_EQ(looked, "");
}

// The exported class table names every pupil: the pupils' accounts of the class group cannot
// read it, in the teachers' folder when the class folder has one, else beside the score file.
struct ExportCase {
  const char* name;
  // Whether the command is given a teachers' group and so makes their folder; it also decides
  // where the export is expected.
  bool teachersFolder;
};
void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.name; }

class ClassTableExport : public ::testing::TestWithParam<ExportCase> {};

// Three accounts take part: root prepares the folder, a teacher's account exports in one child,
// and a pupil's account tries to read the table in another.
TEST_P(ClassTableExport, IsTheExportingAccountsAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "switching to teachers' and pupils' accounts needs root";
  TempFolder base;
  ::chmod(base.path().c_str(), 0755);
  const std::filesystem::path folder = base.path() / "class";
  const gid_t pupils = UnusedGid(61000);
  const gid_t teachers = UnusedGid(pupils + 1);
  const uid_t teacher = UnusedUid(61001);
  const uid_t pupil = UnusedUid(teacher + 1);
  std::ostringstream report;
  MakeClassFolder(folder, std::to_string(pupils), report,
                  GetParam().teachersFolder ? std::to_string(teachers) : std::string());
  std::ofstream(folder / "Scores.DAT", std::ios::binary)
      << score::EncodeRecord({"Room 3", "Cy", std::string(32, '0')});
  ASSERT_EQ(::chmod((folder / "Scores.DAT").c_str(), 0660), 0);
  // The teacher's account is neither root nor the owner, so it reads the scores through the class
  // group and the 0660 mode.
  ASSERT_EQ(::chown((folder / "Scores.DAT").c_str(), 0, pupils), 0);
  // The teacher's account is in both groups, and exports from the teacher's view.
  const std::string exported = test_support::InChildProcess([&] {
    // RunAs sets a single group, and the teacher needs two: the pupils' to read the scores and the
    // teachers' to enter their folder.
    const gid_t groups[] = {pupils, teachers};
    if (::setgroups(2, groups) != 0 || ::setgid(pupils) != 0 || ::setuid(teacher) != 0) {
      return std::string("cannot become the teacher");
    }
    HeadlessRig rig;
    Runtime runtime(rig.backend, folder);
    rig.Type("{enter}e{esc}");
    score::FolderScoreStore scores(runtime);
    hub::ClassProgressView view(runtime, scores);
    view.Run();
    // Runs as the teacher, who may enter both folders. No lesson was recorded here, so there is no
    // history.csv to be taken for the export.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() == ".csv") return entry.path().string();
    }
    return std::string("no export");
  });
  const std::filesystem::path expected =
      GetParam().teachersFolder ? folder / hub::kTeachersFolder : folder;
  // If the child failed, exported holds its message in place of a path; the parent folder then
  // does not match and the message is printed.
  ASSERT_EQ(std::filesystem::path(exported).parent_path(), expected) << exported;
  // 0600 shuts out the group, which matters most beside the score file, where the pupils' group
  // can enter the folder.
  EXPECT_EQ(ModeOf(exported), 0600u);
  EXPECT_NE(ReadWholeFile(exported).find("Cy"), std::string::npos);
  const std::string read = RunAs(pupil, pupils, 022, [&] {
    return ::open(exported.c_str(), O_RDONLY) >= 0 ? std::string("a pupil read the table")
                                                   : std::string();
  });
  EXPECT_EQ(read, "");
}

INSTANTIATE_TEST_SUITE_P(Folders, ClassTableExport,
                         ::testing::Values(ExportCase{"InTheTeachersFolder", true},
                                           ExportCase{"BesideTheScoreFile", false}),
                         test_support::CaseName());

}  // namespace
}  // namespace tutor
