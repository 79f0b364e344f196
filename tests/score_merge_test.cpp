// SPDX-License-Identifier: GPL-3.0-or-later
// Results from another copy of the score file and the history are added, and nothing here is
// lost: new pupils appended, untried slots filled, a result held giving way only to a later set's
// by the histories' dates, undated and damaged ones kept, history lines once each in time order;
// only score files and histories are taken for what they are.
#include "lessonlib/score_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "tests/test_support.h"

namespace tutor::score {
namespace {

std::string Record(const char* recordName, const char* greetName, const char* digits) {
  return EncodeRecord({recordName, greetName, digits});
}

const char* kNone = "00000000000000000000000000000000";

TEST(MergeScoreFiles, AddsNewPupilsAndFillsOnlyUntriedSlots) {
  // Ann's third slot is damaged: it stays, as her own 3/2 does.
  const std::string here =
      Record("2b", "Ann", "000000000x0003020000000000000000") + Record("2b", "Bob", kNone);
  const std::string imported = Record("2b", "Bob", "00000000100800000000000000000000") +
                               Record("2b", "Ann", "10090000100805050000000000000000") +
                               Record("3a", "Cleo", "00000302000000000000000000000000") +
                               Record("3a", "Cleo", "07070000000000000000000000000000");
  const ScoreFileMerge merge = MergeScoreFiles(here, {imported});
  EXPECT_EQ(merge.bytes, Record("2b", "Ann", "100900000x0003020000000000000000") +
                             Record("2b", "Bob", "00000000100800000000000000000000") +
                             Record("3a", "Cleo", "07070302000000000000000000000000"));
  EXPECT_EQ(merge.pupilsAdded, 1);
  EXPECT_EQ(merge.slotsFilled, 3);  // Ann's first, Bob's third, the second Cleo's first
}

TEST(MergeScoreFiles, NamesCountWithTheirCaseAndATornRecordReadsAsTheLessonsReadIt) {
  const std::string torn = Record("2b", "Ann", kNone).substr(0, 30);
  const std::string imported = Record("2b", "ann", "00000302000000000000000000000000") +
                               Record("2b", "Ann", "00000000000004040000000000000000") + "xyz";
  const ScoreFileMerge merge = MergeScoreFiles(torn, {imported});
  ASSERT_EQ(merge.bytes.size(), 108u);
  // The torn Ann, padded with zero bytes, takes her imported set; the import's torn tail is out.
  EXPECT_EQ(merge.bytes.substr(0, 30), torn);
  EXPECT_EQ(merge.bytes.substr(30, 24), std::string(4, '\0') + "0404" + std::string(16, '\0'));
  EXPECT_EQ(merge.bytes.substr(54), Record("2b", "ann", "00000302000000000000000000000000"));
  EXPECT_EQ(merge.pupilsAdded, 1);
  EXPECT_EQ(merge.slotsFilled, 1);
  EXPECT_EQ(MergeScoreFiles("", {""}).bytes, "");
}

// Ann's first two slots, factdrill's "Do it yourself" and its speed drill, in each copy; the
// history lines each copy brings.
struct Copy {
  const char* slots;
  std::string history;
};

struct NewerCase {
  const char* name;
  Copy here;
  std::vector<Copy> imports;
  const char* kept;  // Ann's first two slots after the merge
  int filled;
  int updated;
};
void PrintTo(const NewerCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* kJan4 = "2027-01-04,10:00:00,2b,Ann,1,1,5,3\r\n";
constexpr const char* kJan11 = "2027-01-11,10:00:00,2b,Ann,1,1,5,4\r\n";
constexpr const char* kJan12 = "2027-01-12,09:00:00,2b,Ann,1,1,5,5\r\n";

std::string AnnWith(const char* slots) {
  return Record("2b", "Ann", (std::string(slots) + std::string(24, '0')).c_str());
}

class MergeKeepsTheLaterSet : public ::testing::TestWithParam<NewerCase> {};

TEST_P(MergeKeepsTheLaterSet, ByTheHistoriesDates) {
  const NewerCase& c = GetParam();
  const std::string header = history::HeaderLine();
  ResultHistories dates;
  dates.here.Add(header + c.here.history);
  dates.all = dates.here;
  std::vector<std::string> files;
  for (const Copy& copy : c.imports) {
    files.push_back(AnnWith(copy.slots));
    dates.all.Add(header + copy.history);
  }
  const ScoreFileMerge merge = MergeScoreFiles(
      AnnWith(c.here.slots), std::vector<std::string_view>(files.begin(), files.end()), dates);
  EXPECT_EQ(merge.bytes, AnnWith(c.kept));
  EXPECT_EQ(merge.slotsFilled, c.filled);
  EXPECT_EQ(merge.resultsUpdated, c.updated);
  EXPECT_EQ(merge.pupilsAdded, 0);
}

// GCC 12's optimiser takes the strings of these cases' temporaries for uninitialised where they
// are destroyed (a known false report of -Wmaybe-uninitialized on aggregates of strings).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
INSTANTIATE_TEST_SUITE_P(
    Slots, MergeKeepsTheLaterSet,
    ::testing::Values(
        // Last week's result came from the tablet; its files of this week bring the next set.
        NewerCase{"ATabletsSecondRoundUpdatesLastWeeksResult",
                  {"05030000", kJan4},
                  {{"05040000", (std::string(kJan4) + kJan11)}},
                  "05040000",
                  0,
                  1},
        NewerCase{"ANewerResultHereStaysAgainstAnOlderImport",
                  {"05050000", kJan12},
                  {{"05040000", kJan11}},
                  "05050000",
                  0,
                  0},
        NewerCase{"WithoutHistoriesOnlyUntriedSlotsAreFilled",
                  {"05030000", ""},
                  {{"05041005", ""}},
                  "05031005",
                  1,
                  0},
        // The imported history dates both sets, but none here dates the result held here: it
        // may be the later one, recorded while the history could not be written.
        NewerCase{"AResultNoHistoryHereDatesStays",
                  {"05030000", ""},
                  {{"05040000", (std::string(kJan4) + kJan11)}},
                  "05030000",
                  0,
                  0},
        NewerCase{
            "ADamagedSlotStays", {"0x030000", kJan4}, {{"05040000", kJan11}}, "0x030000", 0, 0},
        // The tablet's history is newer than its score file: the slot's set has no date.
        NewerCase{"AnImportedResultNoHistoryDatesStaysOut",
                  {"05030000", kJan4},
                  {{"05010000", kJan11}},
                  "05030000",
                  0,
                  0},
        NewerCase{"ALineWhoseDateWasEditedDatesNothing",
                  {"05030000", kJan4},
                  {{"05040000", "11.01.2027,10:00:00,2b,Ann,1,1,5,4\r\n"}},
                  "05030000",
                  0,
                  0},
        NewerCase{"TwoImportsInOneGoKeepTheLatestAndCountItOnce",
                  {"05030000", kJan4},
                  {{"05040000", kJan11}, {"05050000", kJan12}},
                  "05050000",
                  0,
                  1},
        NewerCase{"TwoImportsTheOtherWayRound",
                  {"05030000", kJan4},
                  {{"05050000", kJan12}, {"05040000", kJan11}},
                  "05050000",
                  0,
                  1},
        NewerCase{"AnUntriedSlotFilledByTwoImportsCountsAsFilled",
                  {"00000000", ""},
                  {{"05040000", kJan11}, {"05050000", kJan12}},
                  "05050000",
                  1,
                  0},
        // The history here already holds the tablet's set from a history picked alone, while
        // the slot still holds the older result here.
        NewerCase{"ASetWhoseLineCameBeforeItsScoreFile",
                  {"05030000", (std::string(kJan4) + kJan11)},
                  {{"05040000", ""}},
                  "05040000",
                  0,
                  1}),
    test_support::CaseName());
#pragma GCC diagnostic pop

TEST(LooksLikeScoreFile, TakesRecordsAndRefusesOtherFiles) {
  EXPECT_TRUE(LooksLikeScoreFile(Record("2b", "Ann", kNone) + Record("", "Bob", kNone)));
  EXPECT_TRUE(LooksLikeScoreFile(Record("2b", "Ann", kNone) + "torn"));
  EXPECT_FALSE(LooksLikeScoreFile(""));
  EXPECT_FALSE(LooksLikeScoreFile(history::HeaderLine() + "2027-01-05,10:00:00,2b,Ann,2,2,3,2"));
  EXPECT_FALSE(LooksLikeScoreFile(Record("2b", "Ann", "0000000000000302000000000000000x")));
  EXPECT_FALSE(LooksLikeScoreFile(std::string(54, '\0')));
}

TEST(MergeHistories, KeepsEveryLineHereAndAddsEachNewEntryOnceInTimeOrder) {
  const std::string header = history::HeaderLine();
  const std::string here = header + "2027-01-05,10:00:00,2b,Ann,2,2,3,2\r\n" +
                           "2027-01-05,10:00:00,2b,Ann,2,2,3,2\r\n" +
                           "2027-01-07,09:00:00,2b,Ann,1,2,10,9\r\n";
  const std::string imported = header + "2027-01-06,11:30:00,2b,Bob,1,1,5,5\n" +
                               "2027-01-05,10:00:00,2b,Ann,2,2,3,2\n" + "not a history line\n" +
                               "2027-01-06,11:30:00,2b,Bob,1,1,5,5\n";
  const HistoryMerge merge = MergeHistories(here, imported);
  EXPECT_EQ(merge.text, header + "2027-01-05,10:00:00,2b,Ann,2,2,3,2\r\n" +
                            "2027-01-05,10:00:00,2b,Ann,2,2,3,2\r\n" +
                            "2027-01-06,11:30:00,2b,Bob,1,1,5,5\r\n" +
                            "2027-01-07,09:00:00,2b,Ann,1,2,10,9\r\n");
  EXPECT_EQ(merge.linesAdded, 1);
  EXPECT_EQ(merge.linesLeftOut, 1);
  EXPECT_EQ(merge.firstLeftOut, 4);
  EXPECT_TRUE(LooksLikeHistory(imported));
  EXPECT_FALSE(LooksLikeHistory("class or last name,first name,last set\r\n"));
}

}  // namespace
}  // namespace tutor::score
