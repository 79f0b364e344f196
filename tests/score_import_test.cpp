// SPDX-License-Identifier: GPL-3.0-or-later
// Results brought in from files the teacher picked are told apart by what they hold and added
// to the data folder's, saying what was added; a picked file that is neither is refused and
// changes nothing.
#include "tutorhub/teacher/score_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lessonlib/folder_score_store.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "tests/headless_rig.h"

namespace tutor::hub {
namespace {

std::string Record(const char* recordName, const char* greetName, const char* digits) {
  return score::EncodeRecord({recordName, greetName, digits});
}

const char* kNone = "00000000000000000000000000000000";

class ImportIntoDataFolder : public ::testing::Test {
 protected:
  std::filesystem::path Put(const std::filesystem::path& folder, const char* name,
                            const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  test_support::HeadlessRig rig;
  const test_support::TempFolder& data = rig.folder;
  score::FolderScoreStore scores{rig.runtime};
  test_support::TempFolder picked;
};

TEST_F(ImportIntoDataFolder, AddsBothFilesWhateverTheirNamesAndSaysWhat) {
  const std::string ann = Record("2b", "Ann", "00000302000000000000000000000000");
  Put(data.path(), "Scores.DAT", ann);
  const std::string line = "2027-01-06,11:30:00,2b,Bob,1,1,5,5\r\n";
  const std::string said = hub::AddResultsFromFiles(
      scores, {Put(picked.path(), "Scores (1).DAT", Record("2b", "Bob", kNone) + ann),
               Put(picked.path(), "history (1).csv", history::HeaderLine() + line)});
  EXPECT_EQ(said, "Added 1 pupil, 0 results and 1 history line. Esc, then F2 shows them.");
  EXPECT_EQ(Read(data.path() / "Scores.DAT"), ann + Record("2b", "Bob", kNone));
  EXPECT_EQ(Read(data.path() / "history.csv"), history::HeaderLine() + line);
  EXPECT_EQ(hub::AddResultsFromFiles(scores, {picked.path() / "Scores (1).DAT"}),
            "Nothing new: every result in those files is here already.");
}

TEST_F(ImportIntoDataFolder, RefusesAFileThatIsNeitherAndChangesNothing) {
  const std::string ann = Record("2b", "Ann", "00000302000000000000000000000000");
  Put(data.path(), "Scores.DAT", ann);
  const std::string said = hub::AddResultsFromFiles(
      scores, {Put(picked.path(), "Scores.DAT", Record("2b", "Bob", kNone)),
               Put(picked.path(), "class-progress-2027-01-06.csv",
                   "class or last name,first name,last set\r\n2b,Ann,2027-01-05\r\n")});
  EXPECT_EQ(said,
            "class-progress-2027-01-06.csv is not a score file or a history: nothing was added.");
  EXPECT_EQ(Read(data.path() / "Scores.DAT"), ann);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "history.csv"));
  EXPECT_EQ(hub::AddResultsFromFiles(scores, {}),
            "Pick a score file (Scores.DAT), a history (history.csv) or both.");
}

}  // namespace
}  // namespace tutor::hub
