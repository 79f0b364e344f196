// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/files/record_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <string>

#include "runtime/control.h"
#include "tests/file_text.h"
#include "tests/full_disk.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"
#include "tests/unprivileged_user.h"

namespace tutor {
namespace {

// Checks RecordFile on real files in a temporary folder, with records of 54 bytes numbered from 1,
// so that record n starts at byte (n - 1) * 54. Raw bytes are written and read around the class,
// to show what is truly on the disk. Locks are tested against forked children, because a process
// never collides with its own fcntl locks. Full disks are imitated by a limit on file size, and
// parameterised suites cover odd kinds of file and the search. Failures arrive as ServiceFault,
// whose text names the file, the action and the reason.
constexpr int kRecordLength = 54;

class RecordFileTest : public ::testing::Test {
 protected:
  // The unnamed stream closes at the end of the statement, so the bytes are on the disk when a
  // test opens the file.
  void WriteRaw(const std::string& name, const std::string& bytes) {
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
  }
  std::string ReadRaw(const std::string& name) {
    return test_support::ReadWholeFile(folder.path() / name);
  }
  // Opens the file and lets it close again, giving the fault's text or "no fault". When the
  // opening succeeds, a missing file has been created as a side effect.
  std::string FaultOf(const std::filesystem::path& where, const std::string& name) {
    try {
      RecordFile file(where, name, kRecordLength);
    } catch (const ServiceFault& fault) {
      return fault.what();
    }
    return "no fault";
  }

  // Outlives the RecordFile objects in a test body, so they are closed before the folder goes.
  test_support::TempFolder folder;
};

TEST_F(RecordFileTest, CreatedWhenMissingAndEmpty) {
  RecordFile file(folder.path(), "Scores.DAT", kRecordLength);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Scores.DAT"));
  EXPECT_EQ(file.LengthBytes(), 0);
  EXPECT_TRUE(file.PastEnd(1));
  EXPECT_EQ(file.Read(1), std::nullopt);
  // Numbers start at 1, which leaves 0 free to mean that nothing matched, even for a test that
  // accepts everything.
  EXPECT_EQ(file.FindRecord([](std::string_view) { return true; }), 0);
}

TEST_F(RecordFileTest, WriteAndReadRecordsAtTheirPlaces) {
  {
    RecordFile file(folder.path(), "Scores.DAT", kRecordLength);
    // Record 2 is written first, at byte 54 of an empty file, so a write past the end must leave
    // room for record 1.
    file.Write(2, std::string(kRecordLength, 'b'));
    file.Write(1, "short");               // zero-padded
    file.Write(3, std::string(80, 'c'));  // cut
    // Three records of 54 are 162 bytes: neither the 5-byte nor the 80-byte text changed the size
    // of its place.
    EXPECT_EQ(file.LengthBytes(), 3 * kRecordLength);
    EXPECT_FALSE(file.PastEnd(3));
    EXPECT_TRUE(file.PastEnd(4));
    file.Close();
  }
  // Opened anew, so the records come from the disk and not from anything the first object kept.
  RecordFile again(folder.path(), "Scores.DAT", kRecordLength);
  std::string first = "short";
  // The 5 letters are followed by 49 zero bytes, not blanks.
  first.resize(kRecordLength, '\0');
  EXPECT_EQ(again.Read(1), first);
  EXPECT_EQ(again.Read(2), std::string(kRecordLength, 'b'));
  EXPECT_EQ(again.Read(3), std::string(kRecordLength, 'c'));
  EXPECT_EQ(again.Read(4), std::nullopt);
}

TEST_F(RecordFileTest, TornLastRecordIsPaddedWithZeroBytes) {
  // 57 bytes: one whole record and three bytes of a second.
  WriteRaw("Scores.DAT", std::string(kRecordLength, 'a') + "xyz");
  RecordFile file(folder.path(), "Scores.DAT", kRecordLength);
  // PastEnd and Read differ on a torn record: PastEnd counts it as past the end, while Read still
  // returns its bytes, filled up to 54. Only record 3, with no byte at all, reads as nothing.
  EXPECT_TRUE(file.PastEnd(2));
  std::string torn = "xyz";
  torn.resize(kRecordLength, '\0');
  EXPECT_EQ(file.Read(2), torn);
  EXPECT_EQ(file.Read(3), std::nullopt);
}

TEST_F(RecordFileTest, BadRecordNumbersAreFaults) {
  RecordFile file(folder.path(), "Scores.DAT", kRecordLength);
  EXPECT_THROW(file.Read(0), ServiceFault);
  EXPECT_THROW(file.Write(-1, "x"), ServiceFault);
  // The byte position of this record, its number times 54, does not fit in 64 bits. It has to be
  // refused before the multiplication can overflow.
  EXPECT_THROW(file.PastEnd(INT64_MAX), ServiceFault);
  // With a length of 0 each record would start at the same byte, so the constructor refuses it.
  EXPECT_THROW(RecordFile(folder.path(), "Other.DAT", 0), ServiceFault);
}

TEST_F(RecordFileTest, UseAfterCloseIsAFault) {
  RecordFile file(folder.path(), "Scores.DAT", kRecordLength);
  file.Close();
  EXPECT_THROW(file.Read(1), ServiceFault);
  EXPECT_THROW(file.Write(1, "x"), ServiceFault);
  file.Close();  // twice is harmless
}

TEST_F(RecordFileTest, NamesAreCaseBlind) {
  {
    RecordFile file(folder.path(), "Scores.DAT", kRecordLength);
    file.Write(1, "kept");
  }
  // Asked for under another spelling, the existing file is opened and Path gives the name it has
  // on the disk.
  RecordFile other(folder.path(), "scores.DAT", kRecordLength);
  EXPECT_EQ(other.Path().filename(), "Scores.DAT");
  EXPECT_EQ(other.Read(1)->substr(0, 4), "kept");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++files;
  // One entry shows that the second opening did not create a scores.DAT beside the first.
  EXPECT_EQ(files, 1);
}

TEST_F(RecordFileTest, OfSeveralSpellingsThePreferredOneWinsElseTheFirstInByteOrder) {
  WriteRaw("scores.dat", "lower");
  WriteRaw("Scores.DAT", "mixed");
  WriteRaw("SCORES.DAT", "upper");
  // The preferred spelling wins even when the name asked for matches another file exactly, so each
  // caller ends up with the same file.
  for (const char* name : {"scores.dat", "Scores.DAT", "scores.DAT", "SCORES.DAT"}) {
    EXPECT_EQ(FindFileCaseBlind(folder.path(), name, "Scores.DAT").filename(), "Scores.DAT")
        << name;
  }
  std::filesystem::remove(folder.path() / "Scores.DAT");
  // Capitals come before small letters in byte order, so SCORES.DAT beats scores.dat, though
  // neither is the name asked for.
  EXPECT_EQ(FindFileCaseBlind(folder.path(), "scores.DAT", "Scores.DAT").filename(), "SCORES.DAT");
  // Without a match the name comes back as given, ready for creating the file; a missing folder is
  // treated the same way and is no fault here.
  EXPECT_EQ(FindFileCaseBlind(folder.path(), "New.DAT"), folder.path() / "New.DAT");
  EXPECT_EQ(FindFileCaseBlind(folder.path() / "missing", "x"), folder.path() / "missing" / "x");
}

TEST_F(RecordFileTest, SeveralSpellingsAreNamedOnceOnStandardError) {
  WriteRaw("scores.DAT", "lower");
  WriteRaw("Scores.DAT", "mixed");
  ::testing::internal::CaptureStderr();
  {
    RecordFile load(folder.path(), "Scores.DAT", kRecordLength);
    load.Close();
    // The second opening asks for another spelling and meets the same two files, yet it must add
    // no second message to the captured text.
    RecordFile save(folder.path(), "scores.DAT", kRecordLength, FileLock::kNone, kDefaultLockWait,
                    "Scores.DAT");
    EXPECT_EQ(save.Path().filename(), "Scores.DAT");
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Scores.DAT: 2 spellings of one name in " + folder.path().string() +
                " (Scores.DAT, scores.DAT); using Scores.DAT\n");
}

TEST_F(RecordFileTest, FaultsNameTheFileAndTheReason) {
  WriteRaw("plain", "a file, not a folder");
  // A folder takes the file's name, and the request below spells it differently: the fault shows
  // the name found on the disk.
  std::filesystem::create_directory(folder.path() / "Scores.DAT");
  EXPECT_EQ(FaultOf(folder.path() / "plain", "Scores.DAT"),
            "Scores.DAT: cannot open: Not a directory");
  EXPECT_EQ(FaultOf(folder.path(), "scores.dat"),
            "Scores.DAT: cannot open: it is a folder, not a file");
  // A missing file is created, but a missing folder is not.
  EXPECT_EQ(FaultOf(folder.path() / "missing", "Scores.DAT"),
            "Scores.DAT: cannot open: No such file or directory");
}

TEST_F(RecordFileTest, ReadOnlyFolderFaultMessage) {
  const auto readOnly = folder.path() / "locked";
  std::filesystem::create_directory(readOnly);
  // Without the write bit the folder can be listed and entered, but no file can be created in it.
  std::filesystem::permissions(
      readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Root is not held back by permission bits, so the attempt has to be made as an ordinary user.
  EXPECT_EQ(test_support::AsUnprivilegedUser(folder.path(),
                                             [&] { return FaultOf(readOnly, "Scores.DAT"); }),
            "Scores.DAT: cannot create: Permission denied");
  // Gives the rights back so that the folder can be cleared away afterwards.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

// A child process tries to take the lock without waiting and reports whether it was busy.
bool LockBusyForAnotherProcess(const std::filesystem::path& path) {
  // The probe must be another process. From the holder itself the lock would be granted, and
  // closing a second descriptor of the file would even drop the lock under test.
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    // Start and length stay 0, and a length of 0 means up to the end of the file, however far it
    // grows.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // F_SETLK answers at once instead of waiting, and a system may report a held lock with either
    // of the two error codes. A file that cannot be opened counts as not busy.
    const bool busy =
        fd >= 0 && ::fcntl(fd, F_SETLK, &whole) < 0 && (errno == EAGAIN || errno == EACCES);
    ::_exit(busy ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that died from a signal gives no answer and counts as not busy.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(RecordFileTest, ExclusiveLockHeldUntilClose) {
  RecordFile file(folder.path(), "Scores.DAT", kRecordLength, FileLock::kExclusive);
  EXPECT_TRUE(LockBusyForAnotherProcess(file.Path()));
  file.Close();
  EXPECT_FALSE(LockBusyForAnotherProcess(folder.path() / "Scores.DAT"));

  // Without a lock argument the file is open but not locked, so the probe gets through.
  RecordFile unlocked(folder.path(), "Scores.DAT", kRecordLength);
  EXPECT_FALSE(LockBusyForAnotherProcess(unlocked.Path()));
}

// A child process that holds the file's lock until the parent writes to the pipe (or for the
// given time), so the parent meets a lock another process holds.
class LockHolder {
 public:
  // A negative time means holding on until the destructor; 0 or more is a time in milliseconds
  // after which the child lets go by itself.
  LockHolder(const std::filesystem::path& path, int holdMilliseconds = -1) {
    // The child reports over ready and waits on release. Each side closes the ends it does not
    // use: if the child kept its copy of release[1], its read would never see the pipe close and
    // the destructor would wait forever.
    int ready[2], release[2];
    if (::pipe(ready) < 0 || ::pipe(release) < 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);
      struct flock whole {};
      whole.l_type = F_WRLCK;
      whole.l_whence = SEEK_SET;
      // Does not wait: if something else holds the file, the child reports 'X' and locked() is
      // false.
      const bool locked = fd >= 0 && ::fcntl(fd, F_SETLK, &whole) == 0;
      char byte = locked ? 'L' : 'X';
      (void)!::write(ready[1], &byte, 1);
      if (holdMilliseconds >= 0) {
        ::usleep(static_cast<useconds_t>(holdMilliseconds) * 1000);
      } else {
        (void)!::read(release[0], &byte, 1);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    // Blocks until the child has reported, so the lock is in place when the constructor returns.
    // If the child dies first, the read gives no byte and locked_ stays false.
    locked_ = ::read(ready[0], &byte, 1) == 1 && byte == 'L';
    ::close(ready[0]);
  }
  // Closing the pipe ends the child's read, and its exit frees the lock. A child on a timer is
  // waited for until its time is up.
  ~LockHolder() {
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }
  // Tests check this before going on, as without the lock they would prove nothing.
  bool locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

TEST_F(RecordFileTest, ALockHeldTooLongIsAFaultNamingTheHolder) {
  WriteRaw("Scores.DAT", "");
  LockHolder holder(folder.path() / "Scores.DAT");
  ASSERT_TRUE(holder.locked());
  // A steady clock, so that a change of the system time cannot distort the measured wait.
  const auto start = std::chrono::steady_clock::now();
  try {
    RecordFile file(folder.path(), "scores.DAT", kRecordLength, FileLock::kExclusive,
                    std::chrono::milliseconds(300));
    FAIL() << "the lock was taken while another process held it";
  } catch (const ServiceFault& fault) {
    // The holder's process number comes from the system's lock query, and the wait of 300 ms is
    // given as 0.3 s.
    EXPECT_EQ(std::string(fault.what()), "Scores.DAT: cannot lock: still locked by process " +
                                             std::to_string(holder.pid()) + " after 0.3 s");
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300))
      << "it waited for the holder first";
}

TEST_F(RecordFileTest, ALockReleasedWithinTheWaitIsTaken) {
  WriteRaw("Scores.DAT", "");
  LockHolder holder(folder.path() / "Scores.DAT", 100);
  ASSERT_TRUE(holder.locked());
  // The holder lets go after 100 ms, well inside the 5 seconds allowed, so a slow machine does not
  // spoil the test.
  RecordFile file(folder.path(), "Scores.DAT", kRecordLength, FileLock::kExclusive,
                  std::chrono::milliseconds(5000));
  // The constructor has returned, so the lock this probe meets is the parent's own.
  EXPECT_TRUE(LockBusyForAnotherProcess(file.Path()));
}

TEST_F(RecordFileTest, ASharedReaderNeverCreatesOrWritesAndWaitsForAWriter) {
  // A shared opening is for reading, so a missing file is a fault and must not be created on the
  // way.
  EXPECT_THROW(RecordFile(folder.path(), "Scores.DAT", kRecordLength, FileLock::kShared),
               ServiceFault);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Scores.DAT"));

  WriteRaw("Scores.DAT", std::string(kRecordLength, 'a'));
  {
    RecordFile reader(folder.path(), "Scores.DAT", kRecordLength, FileLock::kShared);
    EXPECT_EQ(reader.Read(1), std::string(kRecordLength, 'a'));
    EXPECT_THROW(reader.Write(1, std::string(kRecordLength, 'b')), ServiceFault);
    // The probe asks for a write lock, which a read lock held elsewhere is enough to refuse.
    EXPECT_TRUE(LockBusyForAnotherProcess(reader.Path())) << "a writer waits for the reader";
  }
  // The reader above is closed by the end of its block; otherwise this child, which does not wait,
  // could not get its lock.
  LockHolder writer(folder.path() / "Scores.DAT");
  ASSERT_TRUE(writer.locked());
  EXPECT_THROW(RecordFile(folder.path(), "Scores.DAT", kRecordLength, FileLock::kShared,
                          std::chrono::milliseconds(100)),
               ServiceFault)
      << "the reader waits for a writer";
}

// One kind of file that is not a regular one: make puts it at the given path, and kind is the
// wording expected in the fault.
struct SpecialFileCase {
  const char* name;
  void (*make)(const std::filesystem::path& path);
  const char* kind;
};

// Found by the test framework, which then prints the case's name in place of its raw bytes.
void PrintTo(const SpecialFileCase& c, std::ostream* out) { *out << c.name; }

class RecordFileOfSpecialKind : public ::testing::TestWithParam<SpecialFileCase> {};

// Reading a device or a pipe would never end or never fill, and a link may lead out of the
// folder: such names are refused at once, never followed.
TEST_P(RecordFileOfSpecialKind, IsRefusedAsNotARegularFile) {
  test_support::TempFolder folder;
  GetParam().make(folder.path() / "Scores.DAT");
  try {
    // The other spelling shows that the kind is checked on the file found, not on the name asked
    // for.
    RecordFile file(folder.path(), "scores.dat", kRecordLength, FileLock::kExclusive);
    FAIL() << "opened";
  } catch (const ServiceFault& fault) {
    EXPECT_EQ(std::string(fault.what()),
              std::string("Scores.DAT: cannot open: it is ") + GetParam().kind + ", not a file");
  }
}

// The links would both open if followed: one gives zeros without end, the other looks like an
// empty file and swallows what is written. Opening the pipe could wait for a partner, so it must
// be refused by its kind.
INSTANTIATE_TEST_SUITE_P(Kinds, RecordFileOfSpecialKind,
                         ::testing::Values(SpecialFileCase{"LinkToDevZero",
                                                           [](const std::filesystem::path& path) {
                                                             std::filesystem::create_symlink(
                                                                 "/dev/zero", path);
                                                           },
                                                           "a symbolic link"},
                                           SpecialFileCase{"LinkToDevNull",
                                                           [](const std::filesystem::path& path) {
                                                             std::filesystem::create_symlink(
                                                                 "/dev/null", path);
                                                           },
                                                           "a symbolic link"},
                                           SpecialFileCase{"NamedPipe",
                                                           [](const std::filesystem::path& path) {
                                                             ::mkfifo(path.c_str(), 0666);
                                                           },
                                                           "a FIFO"}),
                         test_support::CaseName());

struct SearchCase {
  const char* name;
  int64_t wholeRecords;  // records 'a', the one numbered `wanted` 'w'
  std::string tail;      // bytes after them
  int64_t wanted;        // 0: no whole record is wanted
  // The number FindRecord must return, 0 when nothing matches. It differs from `wanted` when the
  // match lies in the tail.
  int64_t found;
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class RecordFileSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RecordFileSearch, FindsTheFirstMatchingRecordBlockByBlock) {
  const SearchCase& c = GetParam();
  test_support::TempFolder folder;
  {
    std::ofstream out(folder.path() / "Scores.DAT", std::ios::binary);
    for (int64_t number = 1; number <= c.wholeRecords; ++number) {
      // All records look alike except the wanted one, so a wrong count of blocks shows as a wrong
      // number.
      out << std::string(kRecordLength, number == c.wanted ? 'w' : 'a');
    }
    out << c.tail;
  }
  RecordFile file(folder.path(), "Scores.DAT", kRecordLength);
  int64_t looked = 0;
  const int64_t found = file.FindRecord([&](std::string_view record) {
    ++looked;
    // Holds for a torn last record too: it is handed over filled up to the full length.
    EXPECT_EQ(record.size(), static_cast<size_t>(kRecordLength));
    return record.front() == 'w';
  });
  EXPECT_EQ(found, c.found);
  // The search stops at its match, so record 1025 takes 1025 calls. Without a match each record
  // held is looked at once.
  EXPECT_EQ(looked, found > 0 ? found : file.RecordsHeld()) << "every record once, in order";
}

// The cases sit on both sides of a block of 1024 records: 1024 ends the first and 1025 begins the
// second. In the torn cases the match is in the tail, so 2048 whole records and one more byte give
// 2049.
INSTANTIATE_TEST_SUITE_P(
    Files, RecordFileSearch,
    ::testing::Values(SearchCase{"Empty", 0, "", 0, 0}, SearchCase{"First", 3, "", 1, 1},
                      SearchCase{"None", 3, "", 0, 0},
                      SearchCase{"TornLastRecord", 2, "w" + std::string(10, 'x'), 0, 3},
                      SearchCase{"LastOfTheFirstBlock", 1024, "", 1024, 1024},
                      SearchCase{"FirstOfTheSecondBlock", 2500, "", 1025, 1025},
                      SearchCase{"AfterSeveralBlocks", 3000, "", 2999, 2999},
                      SearchCase{"TornAfterTwoBlocks", 2048, "w", 0, 2049},
                      SearchCase{"NoneInSeveralBlocks", 3000, "", 0, 0}),
    test_support::CaseName());

// On a disk full after `limit` bytes, appends record `number`; the fault's message.
std::string AppendWithFileSizeLimit(const std::filesystem::path& folder, int64_t number,
                                    rlim_t limit) {
  // The limit makes the write fail with the error for a file grown too large, which stands in for
  // a full disk. The result is "no fault" when the record fits.
  return test_support::FaultOnFullDisk(limit, [&] {
    RecordFile file(folder, "Scores.DAT", kRecordLength, FileLock::kExclusive);
    file.Write(number, std::string(kRecordLength, 'n'));
  });
}

TEST_F(RecordFileTest, AnAppendOnAFullDiskLeavesTheFileAsItWas) {
  // 108 bytes of whole records and 4 torn ones, 112 in all.
  const std::string before = std::string(2 * kRecordLength, 'a') + "torn";
  WriteRaw("Scores.DAT", before);
  // Room for 46 of the new record's 54 bytes.
  EXPECT_EQ(AppendWithFileSizeLimit(folder.path(), 4, 3 * kRecordLength + 46),
            "Scores.DAT: cannot write record 4: File too large");
  EXPECT_EQ(ReadRaw("Scores.DAT"), before);
  // The limit of 110 lies below the present length, so not one byte can be added.
  EXPECT_EQ(AppendWithFileSizeLimit(folder.path(), 4, 2 * kRecordLength + 2),
            "Scores.DAT: cannot write record 4: File too large")
      << "no room at all";
  EXPECT_EQ(ReadRaw("Scores.DAT"), before);
  // Record 2 covers bytes 54 to 107, inside the limit of 162, and the torn bytes behind it must
  // survive.
  EXPECT_EQ(AppendWithFileSizeLimit(folder.path(), 2, 3 * kRecordLength), "no fault")
      << "a record rewritten in place needs no room";
  EXPECT_EQ(ReadRaw("Scores.DAT"),
            std::string(kRecordLength, 'a') + std::string(kRecordLength, 'n') + "torn");
}

}  // namespace
}  // namespace tutor
