// SPDX-License-Identifier: GPL-3.0-or-later
// The score file: finding or appending the pupil's record, writing it back in place, damaged
// files, failures, and two programs recording at the same time.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "lessonlib/score_history.h"
#include "runtime/control.h"
#include "tests/file_text.h"
#include "tests/full_disk.h"
#include "tests/lesson_probe.h"
#include "tests/test_support.h"
#include "tests/unprivileged_user.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;
using test_support::LessonProbe;
using test_support::ReadWholeFile;

// Exercises recording a lesson result end to end: a probe is given the pupil's two names,
// RecordLessonResult loads or appends the record, puts the result in the shared score table and
// writes it back, and the tests compare the file byte for byte. Record() builds the expected
// bytes, so its layout must agree with the recorder's: 15 bytes of record name, 7 of greeting
// name, 32 digits. The fixture tests run in one process over one temporary folder, while the lock
// and sharing tests fork children that meet at pipes, so that two processes hold the file or the
// loaded record at a known moment.
const std::string kZeros(32, '0');

// Truncates first, so the file holds exactly these bytes whatever was there; binary mode keeps NUL
// and 0xff bytes as given. The stream is a temporary, so the data is flushed and the file closed
// before the call returns.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// resize both pads and cuts: "Ann" becomes "Ann" and four spaces, "Christopher" becomes "Christo".
// The digits are appended as given, so a caller must pass all 32 for a whole 54-byte record. They
// are eight slots of four, two digits of problems then two right, ordered by lesson 1 to 4 and
// within a lesson by mode slot 1 and 2. Lesson 2, mode slot 1 is therefore the third slot, at
// digit 8.
std::string Record(const std::string& recordName, const std::string& greetName,
                   const std::string& digits) {
  std::string record = recordName;
  record.resize(15, ' ');
  std::string greet = greetName;
  greet.resize(7, ' ');
  return record + greet + digits;
}

// One rig serves all the recordings of a test, so the folder and the shared block carry over from
// one to the next as they would between programs run in turn.
class ScoreFile : public ::testing::Test {
 protected:
  std::filesystem::path FilePath() const { return rig.folder.path() / "Scores.DAT"; }
  std::string Contents() const { return ReadWholeFile(FilePath()); }

  // Records one problem set for a pupil in a program.
  void RecordFor(const ProgramVariant& program, const std::string& recordName,
                 const std::string& greetName, int modeSlot, int problems, int right) {
    // A new probe for each call means the pupil's record is looked up by name again, not
    // remembered from the call before. The lesson comes from the program: 1 for kFactdrillVariant,
    // 2 for kColsumVariant.
    LessonProbe lesson(rig, program);
    lesson.RecordName = recordName;
    lesson.GreetName = greetName;
    lesson.RecordLessonResult(program.lessonNumber, modeSlot, problems, right);
    // Kept because the probe ends with this call; the tests read it to tell a record that was
    // found from one that was appended. Record numbers count from 1.
    lastRecordNumber = lesson.RecordNumber;
  }

  HeadlessRig rig;
  int lastRecordNumber = 0;
};

// Starting from no file, the load has to create the file and append a record of zeros before the
// save can fill a slot in it. 5 problems with 4 right in lesson 2, mode slot 1 gives "0504" after
// eight untouched digits.
TEST_F(ScoreFile, TheFirstResultCreatesTheFileWithOneRecord) {
  ASSERT_FALSE(std::filesystem::exists(FilePath()));
  RecordFor(kColsumVariant, "Room 4", "Ann", 1, 5, 4);
  EXPECT_EQ(lastRecordNumber, 1);
  EXPECT_EQ(Contents(), Record("Room 4", "Ann",
                               "00000000"
                               "0504" +
                                   std::string(20, '0')));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(rig.folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order, so the names are sorted before the comparison.
  // Listing the whole folder also catches a second spelling of the score file or a leftover
  // temporary.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Scores.DAT", "history.csv"}))
      << "the load and the save name one file";
  const auto& slot = rig.block.ScoreTable[2][1];
  EXPECT_EQ(slot[1], 5);
  EXPECT_EQ(slot[2], 4);
  // Index 5 is worked out during the load, when the slot still read "0000", and recording does not
  // refresh it. 3 is the value for a slot with no problems, although the slot now holds 5 and 4.
  EXPECT_EQ(slot[5], 3) << "the status describes the record as it was loaded";
}

// Two programs add to one history, in the order they recorded. The names are compared in their cut
// form, 15 and 7 characters, since a history line with the full name could not be matched to its
// record.
TEST_F(ScoreFile, EveryRecordedSetIsAddedToTheHistoryWithTheStoredNames) {
  RecordFor(kFactdrillVariant, "Mrs Abernathy's class", "Christopher", 2, 10, 8);
  RecordFor(kColsumVariant, "Room 4", "Ann", 1, 5, 4);
  const auto entries = history::ParseHistory(ReadWholeFile(rig.folder.path() / "history.csv"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].recordName, "Mrs Abernathy's");  // as the record keeps it, to match it
  EXPECT_EQ(entries[0].greetName, "Christo");
  EXPECT_EQ(std::tie(entries[0].lesson, entries[0].modeSlot, entries[0].problems, entries[0].right),
            std::make_tuple(1, 2, 10, 8));
  // Date and time are checked against the rig's runtime and its fixed clock, not the machine's, so
  // the test gives the same result on any day.
  EXPECT_EQ(entries[1].date, history::IsoDate(rig.runtime.Date()));
  EXPECT_EQ(entries[1].time, "10:00:00");
}

TEST_F(ScoreFile, AHistoryThatCannotBeWrittenLeavesTheResultInTheScoreFile) {
  // A folder in the place of history.csv makes the write fail for any user, root included, which
  // permission bits would not.
  std::filesystem::create_directory(rig.folder.path() / "history.csv");
  ::testing::internal::CaptureStderr();
  RecordFor(kColsumVariant, "Room 4", "Ann", 1, 5, 4);
  // The failure is only reported on stderr: no fault leaves RecordFor, and the score file below
  // holds the result as usual.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("history.csv"), std::string::npos);
  EXPECT_EQ(Contents(), Record("Room 4", "Ann",
                               "00000000"
                               "0504" +
                                   std::string(20, '0')));
}

// Ann's record is visited three times around Ben's append. The record number returning to 1 shows
// she is found again, and the final bytes show that a rewrite changes one slot: lesson 1 goes from
// 6 and 6 to "0702", while the "1209" from lesson 2 stays.
TEST_F(ScoreFile, ASecondPupilAppendsAndARewriteKeepsTheOtherSlots) {
  RecordFor(kFactdrillVariant, "Room 4", "Ann", 1, 6, 6);
  RecordFor(kFactdrillVariant, "Room 4", "Ben", 1, 3, 1);
  EXPECT_EQ(lastRecordNumber, 2);
  RecordFor(kColsumVariant, "Room 4", "Ann", 2, 12, 9);
  EXPECT_EQ(lastRecordNumber, 1);
  RecordFor(kFactdrillVariant, "Room 4", "Ann", 1, 7, 2);  // replaces, nothing added up
  EXPECT_EQ(lastRecordNumber, 1);
  EXPECT_EQ(Contents(), Record("Room 4", "Ann",
                               "0702"
                               "0000"
                               "0000"
                               "1209" +
                                   std::string(16, '0')) +
                            Record("Room 4", "Ben", "0301" + std::string(28, '0')));
}

// Lessons run from 1 to 4 and mode slots from 1 to 2, so lesson 5 and mode slot 3 are each one
// past the end. Ann is not in the file, so a check made after the load would already have appended
// a record for her; the unchanged bytes and the absent history show it comes first.
TEST_F(ScoreFile, ASlotOutsideTheRecordIsRefusedBeforeTheFileIsTouched) {
  const std::string ben = Record("Room 4", "Ben", kZeros);
  WriteBytes(FilePath(), ben);
  LessonProbe lesson(rig, kColsumVariant);
  lesson.RecordName = "Room 4";
  lesson.GreetName = "Ann";
  EXPECT_THROW(lesson.RecordLessonResult(5, 1, 3, 2), std::out_of_range);
  EXPECT_THROW(lesson.RecordLessonResult(2, 3, 3, 2), std::out_of_range);
  EXPECT_EQ(Contents(), ben);
  EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "history.csv"));
}

TEST_F(ScoreFile, ASpeedDrillFillsTheSecondSlotOfLessonOne) {
  RecordFor(kFactdrillVariant, "Room 4", "Ann", 2, 10, 8);
  // 22 is the width of the two name fields, so the comparison starts at the digits: slot one stays
  // "0000" and slot two reads "1008".
  EXPECT_EQ(Contents().substr(22), "00001008" + std::string(24, '0'));
}

// All eight slots start with known values so that any slot shifted or cleared by the write-back
// would show. Only the fourth, lesson 2 mode slot 2, may change, from "0404" to "2020".
TEST_F(ScoreFile, LessonsThreeAndFourAreCarriedThrough) {
  WriteBytes(FilePath(), Record("Room 4", "Ann",
                                "0101020203030404"
                                "0504"
                                "0503"
                                "0404"
                                "0000"));
  RecordFor(kColsumVariant, "Room 4", "Ann", 2, 20, 20);
  EXPECT_EQ(Contents(), Record("Room 4", "Ann",
                               "0101020203032020"
                               "0504"
                               "0503"
                               "0404"
                               "0000"));
  // The table holds every lesson after a load, not just the program's own. Index 1 is problems, 2
  // is right and 5 the status; here 5 problems with 4 right give 1, 5 with 3 right give 2, 4
  // problems give 2 even with all right, and none gives 3.
  const auto& table = rig.block.ScoreTable;
  EXPECT_EQ(table[3][1][5], 1) << "5 problems, 4 right";
  EXPECT_EQ(table[3][2][5], 2) << "5 problems, 3 right";
  EXPECT_EQ(table[4][1][5], 2) << "4 problems";
  EXPECT_EQ(table[4][2][5], 3) << "no problems";
  EXPECT_EQ(table[1][2][1], 2);
  EXPECT_EQ(table[1][2][2], 2);
  EXPECT_EQ(table[2][2][1], 20);
}

// The lookup must compare the names as cut to their fields. Comparing the full "Christopher" with
// the stored "Christo" would never match, and each of these three calls would append another
// record instead of reaching record 1.
TEST_F(ScoreFile, ANameLongerThanItsFieldIsFoundAgain) {
  RecordFor(kColsumVariant, "Mrs Abernathy's class", "Christopher", 1, 5, 5);
  RecordFor(kFactdrillVariant, "Mrs Abernathy's class", "Christopher", 1, 8, 7);
  RecordFor(kColsumVariant, "Mrs Abernathy's class", "Christopher", 2, 4, 1);
  EXPECT_EQ(lastRecordNumber, 1);
  EXPECT_EQ(Contents(),
            "Mrs Abernathy'sChristo"
            "0807"
            "0000"
            "0505"
            "0401" +
                std::string(16, '0'));
}

// Names are matched byte for byte, unlike the file's own name, which is found in any capitals. A
// change in either field makes a new pupil, hence three records of 54 bytes.
TEST_F(ScoreFile, NamesThatDifferOnlyInCapitalsAreDifferentPupils) {
  RecordFor(kColsumVariant, "Room 4", "Ann", 1, 5, 5);
  RecordFor(kColsumVariant, "room 4", "Ann", 1, 6, 5);
  RecordFor(kColsumVariant, "Room 4", "ANN", 1, 7, 5);
  EXPECT_EQ(lastRecordNumber, 3);
  EXPECT_EQ(Contents().size(), 3u * 54u);
}

// One damaged file: its bytes before the result, and the record number and bytes expected after
// Ann's 3 problems with 2 right in lesson 2, mode slot 1.
struct DamagedCase {
  const char* name;
  std::string before;
  int recordNumber;  // where Ann's result goes
  std::string after;
};
// googletest calls this to print a parameter; with it a failure shows the case's name in place of
// the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedScoreFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedScoreFile, LoadsWithoutLosingOtherRecords) {
  const DamagedCase& c = GetParam();
  HeadlessRig rig;
  // Written in lower case and read back under the same spelling: the recorder has to find the
  // existing file in any capitals and keep its name, not create a "Scores.DAT" beside it.
  WriteBytes(rig.folder.path() / "scores.dat", c.before);
  LessonProbe lesson(rig, kColsumVariant);
  lesson.RecordName = "Room 4";
  lesson.GreetName = "Ann";
  lesson.RecordLessonResult(2, 1, 3, 2);
  EXPECT_EQ(lesson.RecordNumber, c.recordNumber);
  EXPECT_EQ(ReadWholeFile(rig.folder.path() / "scores.dat"), c.after);
}

const std::string kBen = Record("Room 4", "Ben", "0504" + std::string(28, '0'));
const std::string kAnnWith3Of2 = Record("Room 4", "Ann",
                                        "00000000"
                                        "0302" +
                                            std::string(20, '0'));

// SlotsNotDigits shows how digits are read: each two-character count is taken alone, a leading
// blank is allowed and anything else makes it 0. "x9 7" gives "00" and "07", "-5ab" gives "0000",
// and " 8  " is overwritten by the new "0302". BytesNotText has a first record of 54 unreadable
// bytes, which still counts as record 1 and is kept, so Ann follows Ben as record 3.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedScoreFile,
    ::testing::Values(
        DamagedCase{"Empty", "", 1, kAnnWith3Of2},
        // A torn record of another pupil stays as it was; the new record goes after it.
        DamagedCase{"TornOtherPupil", kBen + "Room 4", 3,
                    kBen + "Room 4" + std::string(48, '\0') + kAnnWith3Of2},
        // The pupil's own torn record is found, read as far as it goes, and written whole.
        DamagedCase{"TornOwnRecord", kBen + Record("Room 4", "Ann", "1211").substr(0, 26), 2,
                    kBen + Record("Room 4", "Ann",
                                  "1211"
                                  "0000"
                                  "0302" +
                                      std::string(20, '0'))},
        DamagedCase{"SlotsNotDigits",
                    Record("Room 4", "Ann", "x9 7-5ab 8  " + std::string(20, '#')), 1,
                    Record("Room 4", "Ann",
                           "0007"
                           "0000"
                           "0302" +
                               std::string(20, '0'))},
        DamagedCase{"BytesNotText", std::string(22, '\xff') + std::string(32, '\0') + kBen, 3,
                    std::string(22, '\xff') + std::string(32, '\0') + kBen + kAnnWith3Of2}),
    test_support::CaseName());

TEST_F(ScoreFile, AFileThatCannotBeOpenedEndsTheProgramNamingIt) {
  // Opening a folder for writing fails for every user, so this needs no change of user. The fault
  // must carry both the file's name and the reason.
  std::filesystem::create_directory(FilePath());
  LessonProbe lesson(rig, kColsumVariant);
  lesson.RecordName = "Room 4";
  lesson.GreetName = "Ann";
  try {
    lesson.RecordLessonResult(2, 1, 3, 2);
    FAIL() << "no fault";
  } catch (const ServiceFault& fault) {
    const std::string message = fault.what();
    EXPECT_NE(message.find("Scores.DAT"), std::string::npos) << message;
    EXPECT_NE(message.find("it is a folder"), std::string::npos) << message;
  }
}

TEST_F(ScoreFile, AReadOnlyFileEndsTheProgramAndStaysAsItWas) {
  WriteBytes(FilePath(), kBen);
  std::filesystem::permissions(FilePath(), std::filesystem::perms::owner_read);
  // Root may write a file whatever its permission bits say, so the recording runs as an
  // unprivileged user; otherwise the read-only bit would have no effect when the tests run as
  // root.
  const std::string outcome = test_support::AsUnprivilegedUser(rig.folder.path(), [&] {
    LessonProbe lesson(rig, kFactdrillVariant);
    lesson.RecordName = "Room 4";
    lesson.GreetName = "Ann";
    try {
      lesson.RecordLessonResult(1, 1, 3, 2);
    } catch (const ServiceFault&) {
      return std::string("the program ended with a fault");
    }
    return std::string("recorded");
  });
  EXPECT_EQ(outcome, "the program ended with a fault");
  EXPECT_EQ(Contents(), kBen);
}

// A copy onto a case-sensitive disk leaves two spellings: the load and the write-back both use
// the first in byte order, so Ann's result goes to her own record and the other file stays.
TEST_F(ScoreFile, TwoSpellingsOfTheFileAreOneFileForTheLoadAndTheSave) {
  // Ann also stands in this second file, as record 2, so a load that chose it would find her there
  // and the save could then write to the wrong file. Only the bytes of both files tell the cases
  // apart, as her record number is 2 in either.
  const std::string otherFile = Record("Room 4", "Cat", kZeros) + Record("Room 4", "Ann", kZeros);
  WriteBytes(rig.folder.path() / "scores.DAT", otherFile);
  WriteBytes(FilePath(), kBen);
  ::testing::internal::CaptureStderr();
  RecordFor(kColsumVariant, "Room 4", "Ann", 1, 3, 2);
  RecordFor(kColsumVariant, "Room 4", "Ann", 2, 4, 4);
  const std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lastRecordNumber, 2);
  EXPECT_EQ(Contents(), kBen + Record("Room 4", "Ann",
                                      "00000000"
                                      "0302"
                                      "0404" +
                                          std::string(16, '0')));
  EXPECT_EQ(ReadWholeFile(rig.folder.path() / "scores.DAT"), otherFile);
  // The whole of stderr is compared, so the warning must appear exactly once although two results
  // were recorded, each with a load and a save. "Scores.DAT" is chosen because 'S' sorts before
  // 's' in byte order.
  EXPECT_EQ(warnings, "Scores.DAT: 2 spellings of one name in " + rig.folder.path().string() +
                          " (Scores.DAT, scores.DAT); using Scores.DAT\n");
}

TEST_F(ScoreFile, ALockHeldElsewhereEndsTheProgramNamingTheFileAndTheHolder) {
  WriteBytes(FilePath(), kBen);
  int release[2];
  int locked[2];
  ASSERT_EQ(::pipe(release), 0);
  ASSERT_EQ(::pipe(locked), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  // The child closes its copy of the write end because a read sees end of file only when every
  // copy is closed; holding one, it would wait for itself and never exit.
  if (holder == 0) {
    ::close(release[1]);
    // The lock is held as long as this object lives, which is until the child leaves after its
    // read. The byte is sent only once the lock is taken, so the parent cannot try too early.
    RecordFile file(rig.folder.path(), "Scores.DAT", 54, FileLock::kExclusive);
    char byte = 'L';
    (void)!::write(locked[1], &byte, 1);
    (void)!::read(release[0], &byte, 1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(locked[0], &byte, 1), 1);
  // Shortens the wait so the test ends quickly; the same 200 ms appear in the expected message as
  // "0.2 s".
  rig.runtime.SetRecordLockWait(std::chrono::milliseconds(200));
  LessonProbe lesson(rig, kFactdrillVariant);
  lesson.RecordName = "Room 4";
  lesson.GreetName = "Ann";
  try {
    lesson.RecordLessonResult(1, 1, 3, 2);
    // ADD_FAILURE, not FAIL: FAIL would return from the test at once and leave the holder neither
    // released nor waited for.
    ADD_FAILURE() << "recorded while another process held the lock";
  } catch (const ServiceFault& fault) {
    EXPECT_EQ(std::string(fault.what()), "Scores.DAT: cannot lock: still locked by process " +
                                             std::to_string(holder) + " after 0.2 s");
  }
  ::close(release[1]);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(Contents(), kBen);
}

// On a disk full after `limit` bytes, records a result; the fault's message.
std::string RecordOnFullDisk(const std::filesystem::path& folder, rlim_t limit) {
  // The limit is a file size, counted from the start of the file and so including what it already
  // holds. The runtime is built inside the body, with its own block, and the text returned is "no
  // fault" when the recording succeeds.
  return test_support::FaultOnFullDisk(limit, [&] {
    auto capture = std::make_shared<HeadlessCapture>();
    Backend backend = MakeHeadlessBackend(capture, {});
    Runtime runtime(backend, folder);
    SharedBlock block;
    LessonProbe lesson(runtime, block, kColsumVariant);
    lesson.RecordName = "Room 4";
    lesson.GreetName = "Ann";
    lesson.RecordLessonResult(2, 1, 3, 2);
  });
}

TEST_F(ScoreFile, ANewPupilOnAFullDiskGetsNoTornRecord) {
  WriteBytes(FilePath(), kBen);
  // Ben's 54 bytes leave room for 46 of the new record's 54, so the append can only be partial.
  // The file must end as Ben's record alone, with no 46-byte tail; the second attempt then gets
  // record number 2 again and fits exactly.
  EXPECT_EQ(RecordOnFullDisk(rig.folder.path(), 54 + 46),
            "Scores.DAT: cannot write record 2: File too large");
  EXPECT_EQ(Contents(), kBen);
  EXPECT_EQ(RecordOnFullDisk(rig.folder.path(), 54 + 54), "no fault")
      << "room for exactly one record";
  EXPECT_EQ(Contents(), kBen + kAnnWith3Of2);
}

// Two lessons record the same new pupil at once: each is held after its load until both have
// loaded, then both write back; each result stands in the one record.
TEST(ScoreFileSharing, TwoLessonsHeldBetweenLoadAndSaveKeepBothResults) {
  test_support::TempFolder folder;
  WriteBytes(folder.path() / "Scores.DAT", kBen);
  struct Side {
    const ProgramVariant* variant;
    int lesson, modeSlot, problems, right;
  };
  // The two results belong in neighbouring slots of one record: lesson 1 mode slot 2 is the
  // second, lesson 2 mode slot 1 the third. A save that wrote back the whole record as loaded
  // would put zeros over the other lesson's result.
  const Side sides[] = {{&kColsumVariant, 2, 1, 12, 9}, {&kFactdrillVariant, 1, 2, 10, 8}};
  int loaded[2];
  int release[2];
  ASSERT_EQ(::pipe(loaded), 0);
  ASSERT_EQ(::pipe(release), 0);
  std::vector<pid_t> children;
  for (const Side& side : sides) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(release[1]);
      // The child's exit code tells the parent what went wrong: 1 for an exception, 2 for a record
      // number other than 2, and 0 when all went well.
      int status = 1;
      try {
        // Built after the fork, so each child has its own runtime and block and shares only the
        // file with the other, as two separate programs would.
        auto capture = std::make_shared<HeadlessCapture>();
        Backend backend = MakeHeadlessBackend(capture, {});
        Runtime runtime(backend, folder.path());
        SharedBlock block;
        LessonProbe lesson(runtime, block, *side.variant);
        lesson.RecordName = "Room 4";
        lesson.GreetName = "Ann";
        // The steps of RecordLessonResult, held between the load and the save.
        lesson.LoadScoreRecord();
        // Sets the table directly, index 1 for problems and 2 for right, because a call to
        // RecordLessonResult would load and save in one go and leave no point to wait between
        // them.
        block.ScoreTable[side.lesson][side.modeSlot][1] = static_cast<int16_t>(side.problems);
        block.ScoreTable[side.lesson][side.modeSlot][2] = static_cast<int16_t>(side.right);
        char byte = 'L';
        (void)!::write(loaded[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);
        lesson.SaveScoreRecord();
        // Both must hold record 2: whichever loads second has to find the record the first
        // appended, not append a third.
        status = lesson.RecordNumber == 2 ? 0 : 2;
      } catch (...) {
      }
      ::_exit(status);
    }
    children.push_back(child);
  }
  char byte = 0;
  // One byte comes from each child after its load, so both have loaded before either is released.
  // Closing the write end then wakes both at once, as each read returns at end of file.
  for (size_t i = 0; i < children.size(); ++i) ASSERT_EQ(::read(loaded[0], &byte, 1), 1);
  ::close(release[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  EXPECT_EQ(ReadWholeFile(folder.path() / "Scores.DAT"), kBen + Record("Room 4", "Ann",
                                                                   "0000"
                                                                   "1008"
                                                                   "1209" +
                                                                       std::string(20, '0')));
}

// Several programs record new pupils into one file at once; the lock keeps every record.
TEST(ScoreFileSharing, ProgramsRecordingAtOnceLoseNothing) {
  constexpr int kPrograms = 4;
  constexpr int kPupilsEach = 40;
  test_support::TempFolder folder;
  std::vector<pid_t> children;
  for (int program = 0; program < kPrograms; ++program) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int status = 0;
      try {
        auto capture = std::make_shared<HeadlessCapture>();
        Backend backend = MakeHeadlessBackend(capture, {});
        Runtime runtime(backend, folder.path());
        SharedBlock block;
        for (int pupil = 0; pupil < kPupilsEach; ++pupil) {
          // Even program numbers record as one lesson and odd as the other, so both kinds of
          // program compete for the file.
          LessonProbe lesson(runtime, block, program % 2 == 0 ? kColsumVariant : kFactdrillVariant);
          // Program and pupil number make each name unique, "P0-0" to "P3-39", and all fit the
          // 15-byte field uncut, so no two pupils can fall together.
          lesson.RecordName = "P" + std::to_string(program) + "-" + std::to_string(pupil);
          lesson.GreetName = "Kid";
          lesson.RecordLessonResult(lesson.variant().lessonNumber, 1, 5, pupil % 6);
        }
      } catch (...) {
        status = 1;
      }
      ::_exit(status);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string contents = ReadWholeFile(folder.path() / "Scores.DAT");
  // 4 × 40 records of 54 bytes are 8640. An append that overwrote another would leave the file
  // short and a torn one would break the multiple; ASSERT stops here, so the loop below steps over
  // whole records only.
  ASSERT_EQ(contents.size(), static_cast<size_t>(kPrograms * kPupilsEach * 54));
  std::set<std::string> names;
  for (size_t offset = 0; offset < contents.size(); offset += 54) {
    names.insert(contents.substr(offset, 15));
    EXPECT_EQ(contents.substr(offset + 15, 7), "Kid    ");
  }
  // With the size already right, 160 different names mean that no pupil was lost and none was
  // recorded twice.
  EXPECT_EQ(names.size(), static_cast<size_t>(kPrograms * kPupilsEach));
}

}  // namespace
}  // namespace tutor
