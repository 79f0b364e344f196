// SPDX-License-Identifier: GPL-3.0-or-later
// Results brought in from files the teacher picked are told apart by what they hold and added
// to the data folder's, saying what was added; a picked file that is neither is refused and
// changes nothing.
#include "tests/file_text.h"
#include "tutorhub/teacher/score_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lessonlib/folder_score_store.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor::hub {
namespace {

using test_support::ReadWholeFile;

// A whole record as the score file holds it. `digits` is 32 characters, eight slots of four:
// "0302" in the second slot is a set of 3 with 2 right. Expected file contents below are these
// records joined with nothing between them.
std::string Record(const char* recordName, const char* greetName, const char* digits) {
  return score::EncodeRecord({recordName, greetName, digits});
}

// Eight slots of "0000", a pupil with no set tried yet. Such a record still counts as a new pupil
// when the name is not here.
const char* kNone = "00000000000000000000000000000000";

// One set of counts and the exact sentence the teacher reads for it.
struct SaidCase {
  const char* name;
  score::ImportCounts counts;
  const char* said;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// the bytes of the struct.
void PrintTo(const SaidCase& c, std::ostream* out) { *out << c.name; }

class ImportSaidTest : public ::testing::TestWithParam<SaidCase> {};

TEST_P(ImportSaidTest, NamesWhatCameInWhatWasUpdatedAndWhatWasLeftOut) {
  EXPECT_EQ(ImportSaid(GetParam().counts), GetParam().said);
}

// Counts a case doesn't name keep their defaults, so each sentence shows only the parts its case
// sets. The cases cover singular and plural ("1 result of a pupil", "2 results of pupils"), the
// joining of two or three parts with "and", and updates after a semicolon or standing alone. Lines
// left out come last, after the hint about F2, or after "Nothing new" when no result came in.
INSTANTIATE_TEST_SUITE_P(
    Counts, ImportSaidTest,
    ::testing::Values(
        SaidCase{"NewPupilsComeWithTheirResults",
                 {.pupilsAdded = 25},
                 "Added 25 new pupils with their results. Esc, then F2 shows them."},
        SaidCase{"ResultsOfPupilsHere",
                 {.slotsFilled = 1, .historyLinesAdded = 3},
                 "Added 1 result of a pupil already here and 3 history lines. Esc, then F2 shows "
                 "them."},
        SaidCase{"AllThree",
                 {.pupilsAdded = 1, .slotsFilled = 2, .historyLinesAdded = 1},
                 "Added 1 new pupil with their results, 2 results of pupils already here and 1 "
                 "history line. Esc, then F2 shows them."},
        SaidCase{"ResultsUpdatedBesideWhatWasAdded",
                 {.slotsFilled = 1, .resultsUpdated = 3, .historyLinesAdded = 5},
                 "Added 1 result of a pupil already here and 5 history lines; 3 results updated "
                 "to later sets. Esc, then F2 shows them."},
        SaidCase{"OnlyAResultUpdated",
                 {.resultsUpdated = 1},
                 "1 result updated to a later set. Esc, then F2 shows them."},
        SaidCase{"ALineLeftOut",
                 {.historyLinesAdded = 2, .historyLinesLeftOut = 1, .firstLeftOut = 7},
                 "Added 2 history lines. Esc, then F2 shows them. 1 history line could not be "
                 "read and was left out (line 7)."},
        SaidCase{"NothingNewButLinesLeftOut",
                 {.historyLinesLeftOut = 3, .firstLeftOut = 2},
                 "Nothing new: every result in those files is here already. 3 history lines "
                 "could not be read and were left out (the first: line 2)."}),
    test_support::CaseName());

// Members are built in this order and destroyed in reverse: `data` refers into `rig` and `scores`
// is made from its runtime, so `rig` must stay first. `picked` is a folder of its own, so a picked
// Scores.DAT can't overwrite the one it is to be merged into.
class ImportIntoDataFolder : public ::testing::Test {
 protected:
  // Replaces a file of that name. Binary mode keeps the "\r\n" line ends and record bytes as
  // given, and the temporary stream closes at the end of its statement, so the bytes are on disk
  // before the path is returned.
  std::filesystem::path Put(const std::filesystem::path& folder, const char* name,
                            const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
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
  // Bob stands before Ann in the picked file, and Ann's record equals the one here, so only Bob
  // counts as added.
  const std::string said = hub::AddResultsFromFiles(
      scores, {Put(picked.path(), "Scores (1).DAT", Record("2b", "Bob", kNone) + ann),
               Put(picked.path(), "history (1).csv", history::HeaderLine() + line)});
  EXPECT_EQ(said, "Added 1 new pupil with their results and 1 history line. Esc, then F2 shows "
                  "them.");
  // Ann keeps her place and Bob is appended after her, whatever the order in the import. The data
  // folder had no history.csv, so the import makes one with its header.
  EXPECT_EQ(ReadWholeFile(data.path() / "Scores.DAT"), ann + Record("2b", "Bob", kNone));
  EXPECT_EQ(ReadWholeFile(data.path() / "history.csv"), history::HeaderLine() + line);
  EXPECT_EQ(hub::AddResultsFromFiles(scores, {picked.path() / "Scores (1).DAT"}),
            "Nothing new: every result in those files is here already.");
}

// The tablet's files of the second round: its history dates the result here (the first round's
// set) and its newer set, so the newer set takes the slot; the same files again change nothing.
TEST_F(ImportIntoDataFolder, ATabletsSecondRoundUpdatesLastWeeksResult) {
  const std::string header = history::HeaderLine();
  // The fields 2,1 point to the third slot and 5,3 are its digits: "0503" after eight zeros in the
  // record below. This week's 5,4 becomes "0504" in the same slot.
  const std::string lastWeek = "2027-01-04,10:00:00,2b,Ann,2,1,5,3\r\n";
  const std::string thisWeek = "2027-01-11,10:00:00,2b,Ann,2,1,5,4\r\n";
  Put(data.path(), "Scores.DAT", Record("2b", "Ann", "00000000050300000000000000000000"));
  // This line is what dates the 0503 held here. MergeScoreFiles keeps a held result that no
  // history here dates, so without it the slot would not change.
  Put(data.path(), "history.csv", header + lastWeek);
  const std::vector<std::filesystem::path> tablet{
      Put(picked.path(), "Scores (2).DAT", Record("2b", "Ann", "00000000050400000000000000000000")),
      Put(picked.path(), "history (2).csv", header + lastWeek + thisWeek)};
  // Last week's line is in both histories and isn't added twice, hence one line. The slot already
  // held a result, so it counts as updated, not as filled.
  EXPECT_EQ(hub::AddResultsFromFiles(scores, tablet),
            "Added 1 history line; 1 result updated to a later set. Esc, then F2 shows them.");
  EXPECT_EQ(ReadWholeFile(data.path() / "Scores.DAT"),
            Record("2b", "Ann", "00000000050400000000000000000000"));
  EXPECT_EQ(ReadWholeFile(data.path() / "history.csv"), header + lastWeek + thisWeek);
  EXPECT_EQ(hub::AddResultsFromFiles(scores, tablet),
            "Nothing new: every result in those files is here already.");
}

// What a spreadsheet makes of the history when it saves it again: a byte-order mark first is
// taken, semicolons between the fields are refused with the reason, and a line whose quote was
// left open is left out and named.
TEST_F(ImportIntoDataFolder, SaysWhatItMadeOfASpreadsheetsHistory) {
  const std::string header = history::HeaderLine();
  const std::string line = "2027-01-06,11:30:00,2b,Bob,1,1,5,5\r\n";
  EXPECT_EQ(hub::AddResultsFromFiles(
                scores, {Put(picked.path(), "marked.csv", "\xEF\xBB\xBF" + header + line +
                                                                   "2027-01-06,11:31:00,\"2b,Eve,1,1,5,5\r\n")}),
            "Added 1 history line. Esc, then F2 shows them. 1 history line could not be read "
            "and was left out (line 3).");
  // Neither the byte-order mark nor Eve's line reaches the data folder's file.
  EXPECT_EQ(ReadWholeFile(data.path() / "history.csv"), header + line);
  std::string semicolons = header + line;
  // The header's commas change too, as they would in a real save, so the file has to be recognised
  // from a header that no longer matches HeaderLine().
  std::replace(semicolons.begin(), semicolons.end(), ',', ';');
  EXPECT_EQ(hub::AddResultsFromFiles(scores, {Put(picked.path(), "saved.csv", semicolons)}),
            "saved.csv was saved by a spreadsheet with semicolons between its fields: nothing "
            "was added. Pick the history the lessons wrote, or save it again as CSV with commas.");
  EXPECT_EQ(ReadWholeFile(data.path() / "history.csv"), header + line);
}

TEST_F(ImportIntoDataFolder, RefusesAFileThatIsNeitherAndChangesNothing) {
  const std::string ann = Record("2b", "Ann", "00000302000000000000000000000000");
  Put(data.path(), "Scores.DAT", ann);
  // The first file is good and would add Bob on its own. The refusal of the second must hold it
  // back too, so every picked file has to be judged before the first write.
  const std::string said = hub::AddResultsFromFiles(
      scores, {Put(picked.path(), "Scores.DAT", Record("2b", "Bob", kNone)),
               Put(picked.path(), "class-progress-2027-01-06.csv",
                   "class or last name,first name,last set\r\n2b,Ann,2027-01-05\r\n")});
  EXPECT_EQ(said,
            "class-progress-2027-01-06.csv is not a score file or a history: nothing was added.");
  // Both files are checked: no Bob in the scores, and no history.csv made, not even one with just
  // a header.
  EXPECT_EQ(ReadWholeFile(data.path() / "Scores.DAT"), ann);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "history.csv"));
  // An empty pick gets its own sentence, since "Nothing new" would suggest that files had been
  // read.
  EXPECT_EQ(hub::AddResultsFromFiles(scores, {}),
            "Pick a score file (Scores.DAT), a history (history.csv) or both.");
}

}  // namespace
}  // namespace tutor::hub
