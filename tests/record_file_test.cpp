#include "runtime/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "runtime/control.h"
#include "tests/headless_rig.h"

namespace tutor {
namespace {

constexpr int kRecordLength = 54;

class RecordFileTest : public ::testing::Test {
 protected:
  void WriteRaw(const std::string& name, const std::string& bytes) {
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
  }
  std::string ReadRaw(const std::string& name) {
    std::ifstream in(folder.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string FaultOf(const std::filesystem::path& where, const std::string& name) {
    try {
      RecordFile file(where, name, kRecordLength);
    } catch (const ServiceFault& fault) {
      return fault.what();
    }
    return "no fault";
  }

  test_support::TempFolder folder;
};

TEST_F(RecordFileTest, CreatedWhenMissingAndEmpty) {
  RecordFile file(folder.path(), "Scores.DAT", kRecordLength);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Scores.DAT"));
  EXPECT_EQ(file.LengthBytes(), 0);
  EXPECT_TRUE(file.PastEnd(1));
  EXPECT_EQ(file.Read(1), std::nullopt);
  EXPECT_EQ(file.ReadAll(), "");
}

TEST_F(RecordFileTest, WriteAndReadRecordsAtTheirPlaces) {
  {
    RecordFile file(folder.path(), "Scores.DAT", kRecordLength);
    file.Write(2, std::string(kRecordLength, 'b'));
    file.Write(1, "short");                         // zero-padded
    file.Write(3, std::string(80, 'c'));            // cut
    EXPECT_EQ(file.LengthBytes(), 3 * kRecordLength);
    EXPECT_FALSE(file.PastEnd(3));
    EXPECT_TRUE(file.PastEnd(4));
    file.Close();
  }
  RecordFile again(folder.path(), "Scores.DAT", kRecordLength);
  std::string first = "short";
  first.resize(kRecordLength, '\0');
  EXPECT_EQ(again.Read(1), first);
  EXPECT_EQ(again.Read(2), std::string(kRecordLength, 'b'));
  EXPECT_EQ(again.Read(3), std::string(kRecordLength, 'c'));
  EXPECT_EQ(again.Read(4), std::nullopt);
  EXPECT_EQ(again.ReadAll(), first + std::string(kRecordLength, 'b') + std::string(kRecordLength, 'c'));
}

TEST_F(RecordFileTest, TornLastRecordIsPaddedWithZeroBytes) {
  WriteRaw("Scores.DAT", std::string(kRecordLength, 'a') + "xyz");
  RecordFile file(folder.path(), "Scores.DAT", kRecordLength);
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
  EXPECT_THROW(file.PastEnd(INT64_MAX), ServiceFault);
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
  RecordFile other(folder.path(), "scores.DAT", kRecordLength);
  EXPECT_EQ(other.Path().filename(), "Scores.DAT");
  EXPECT_EQ(other.Read(1)->substr(0, 4), "kept");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(RecordFileTest, CaseBlindLookupPrefersTheExactName) {
  WriteRaw("SCORES.DAT", "upper");
  WriteRaw("scores.dat", "lower");
  EXPECT_EQ(FindFileCaseBlind(folder.path(), "scores.dat").filename(), "scores.dat");
  EXPECT_EQ(FindFileCaseBlind(folder.path(), "SCORES.DAT").filename(), "SCORES.DAT");
  EXPECT_EQ(FindFileCaseBlind(folder.path(), "New.DAT"), folder.path() / "New.DAT");
  EXPECT_EQ(FindFileCaseBlind(folder.path() / "missing", "x"), folder.path() / "missing" / "x");
}

TEST_F(RecordFileTest, FaultsNameTheFileAndTheReason) {
  WriteRaw("plain", "a file, not a folder");
  std::filesystem::create_directory(folder.path() / "Scores.DAT");
  EXPECT_EQ(FaultOf(folder.path() / "plain", "Scores.DAT"), "Scores.DAT: cannot open: Not a directory");
  EXPECT_EQ(FaultOf(folder.path(), "scores.dat"), "Scores.DAT: cannot open: Is a directory");
  EXPECT_EQ(FaultOf(folder.path() / "missing", "Scores.DAT"),
            "Scores.DAT: cannot open: No such file or directory");
}

TEST_F(RecordFileTest, ReadOnlyFolderFaultMessage) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  const auto readOnly = folder.path() / "locked";
  std::filesystem::create_directory(readOnly);
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(FaultOf(readOnly, "Scores.DAT"), "Scores.DAT: cannot open: Permission denied");
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

// A child process tries to take the lock without waiting and reports whether it was busy.
bool LockBusyForAnotherProcess(const std::filesystem::path& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const bool busy = fd >= 0 && ::fcntl(fd, F_SETLK, &whole) < 0 && (errno == EAGAIN || errno == EACCES);
    ::_exit(busy ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(RecordFileTest, ExclusiveLockHeldUntilClose) {
  RecordFile file(folder.path(), "Scores.DAT", kRecordLength, FileLock::kExclusive);
  EXPECT_TRUE(LockBusyForAnotherProcess(file.Path()));
  file.Close();
  EXPECT_FALSE(LockBusyForAnotherProcess(folder.path() / "Scores.DAT"));

  RecordFile unlocked(folder.path(), "Scores.DAT", kRecordLength);
  EXPECT_FALSE(LockBusyForAnotherProcess(unlocked.Path()));
}

}  // namespace
}  // namespace tutor
