// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's view on a disk that is really full (a small memory disk of its own, in a child
// with its own view of the mounts): the export and the class table's printout each say the
// reason and the file, and the view goes on to the next key.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "lessonlib/folder_score_store.h"
#include "lessonlib/score_record.h"
#include "runtime/control.h"
#include "runtime/printout/printout_folder.h"
#include "tests/child_process.h"
#include "tests/headless_rig.h"
#include "tests/private_mounts.h"
#include "tests/test_support.h"
#include "tutorhub/teacher/progress_view.h"
#include "tutorhub/teacher/write_fault.h"

namespace tutor::hub {
namespace {

struct FullDiskCase {
  const char* name;
  const char* keys;  // after the class; the view must still take the Esc after them
  const char* row;   // in place of the keys
  const char* note;  // its start, with FILE for the file that could not be written
};
void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class TeacherViewOnAFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// Fills the disk the folder is on until it takes no byte more.
void Fill(const std::filesystem::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'x');
  while (filler.write(block.data(), block.size())) {
  }
  filler.close();
  // The last bytes, one at a time, for the block the stream kept back.
  std::ofstream last(folder / "filler-end", std::ios::binary);
  while (last.put('x') && last.flush()) {
  }
}

TEST_P(TeacherViewOnAFullDisk, SaysTheReasonAndTheFileAndGoesOn) {
  if (!test_support::CanMountPrivately()) {
    GTEST_SKIP() << "a memory disk of its own needs root and the right to mount";
  }
  const FullDiskCase& c = GetParam();
  test_support::HeadlessRig rig;
  const std::filesystem::path folder = rig.folder.path();
  const std::string said = test_support::InChildProcess([&] {
    if (!test_support::MakeMountsPrivate() ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
      return std::string("child: no disk of its own: ") + std::strerror(errno);
    }
    std::ofstream(folder / "Scores.DAT", std::ios::binary)
        << score::EncodeRecord({"4B", "Ann", "00001008" + std::string(24, '0')});
    Fill(folder);
    rig.backend.printer = std::make_unique<PrintoutFolder>(
        folder, PrintQueueChoice::FromSetting("none"), rig.backend.notices);
    rig.Type(std::string("4b{enter}") + c.keys);
    score::FolderScoreStore scores(rig.runtime);
    ClassProgressView view(rig.runtime, scores);
    std::string ending = "left on Esc";
    try {
      view.Run();
    } catch (const RunEnded&) {
      ending = "still waiting";
    } catch (const ServiceFault& fault) {
      ending = std::string("ended by the fault: ") + fault.what();
    }
    const std::vector<std::string> notes = rig.backend.notices->Posted();
    return ending + "|" + rig.ScreenLine(25) + "|" + (notes.empty() ? "" : notes.back());
  });
  ASSERT_NE(said.rfind("child:", 0), 0u) << said;
  const size_t first = said.find('|');
  const size_t second = said.find('|', first + 1);
  EXPECT_EQ(said.substr(0, first), "still waiting") << said;
  EXPECT_EQ(said.substr(first + 1, second - first - 1).rfind(c.row, 0), 0u) << said;
  const std::string note = said.substr(second + 1);
  std::string expected = c.note;
  const std::string date = rig.runtime.Date();
  const std::string today = date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2);
  const std::string file = std::string(c.name) == "Export"
                               ? (folder / ("class-progress-" + today + ".csv")).string()
                               : (folder / "printouts").string();
  expected.replace(expected.find("FILE"), 4, file);
  EXPECT_EQ(note.rfind(expected, 0), 0u) << note;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, TeacherViewOnAFullDisk,
    ::testing::Values(FullDiskCase{"Export", "e", "Not saved: the disk is full.",
                                   "The table could not be saved as FILE: the disk is full. Make "
                                   "room on the disk, then press E again."},
                      FullDiskCase{"Print", "py", "Not printed: the disk is full.",
                                   "The printout FILE"}),
    test_support::CaseName());

// The words for faults that are not a full disk, and for one the view knows no reason for.
TEST(TeacherViewWriteFault, NamesTheFileTheReasonAndTheKeyToTryAgain) {
  struct Case {
    TableWrite write;
    const char* fault;
    const char* row;
    const char* note;
  };
  const Case cases[] = {
      {TableWrite::kExport,
       "class progress: cannot write /srv/4b/class-progress-2027-01-05.csv: Read-only file system",
       "Not saved: the disk can only be read.",
       "The table could not be saved as /srv/4b/class-progress-2027-01-05.csv: the disk can only "
       "be read. Use a folder on a disk that can be written."},
      {TableWrite::kPrint,
       "printer: cannot write /srv/4b/printouts/class-progress-2027-01-05-0900.pdf: Disk quota "
       "exceeded",
       "Not printed: see the note.",
       "The printout /srv/4b/printouts/class-progress-2027-01-05-0900.pdf could not be saved: this "
       "account has used all its disk space. Make room in the account, or ask for more space."},
      {TableWrite::kPrint,
       "printer: the printing module /usr/lib/tutorhub/libtutor_printout.so is missing",
       "Not printed: see the note.",
       "The table could not be printed: printer: the printing module "
       "/usr/lib/tutorhub/libtutor_printout.so is missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const WriteFaultWords words = DescribeWriteFault(c.write, c.fault, "/srv/4b");
    EXPECT_EQ(words.row, c.row);
    EXPECT_LE(words.row.size(), 39u) << "fits the keys' row";
    EXPECT_EQ(words.note, c.note);
  }
}

}  // namespace
}  // namespace tutor::hub
