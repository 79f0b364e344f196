// SPDX-License-Identifier: GPL-3.0-or-later
// The class progress screen over a small file with two classes: the class asked first, pages,
// the printout after a yes, the exports, and a score file that stays exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lessonlib/answer_log.h"
#include "lessonlib/folder_score_store.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "runtime/backend.h"
#include "runtime/control.h"
#include "runtime/screen/png.h"
#include "tests/file_text.h"
#include "tests/headless_rig.h"
#include "tutorhub/teacher/progress_view.h"

namespace tutor::hub {
namespace {

using test_support::ReadWholeFile;

class ProgressView : public ::testing::Test {
 protected:
  // Pupils P10, P11 ... of class 4A, and three of 4B: Ann, Bob and Cy.
  void WriteClasses(int pupilsOf4A) {
    std::string bytes;
    for (int i = 0; i < pupilsOf4A; ++i) {
      // Results are groups of four digits, two for the problems done and two for those right:
      // "0504" is 4 right of 5 in the first group, and the 28 zeros leave the other seven groups
      // untried.
      bytes += score::EncodeRecord(
          {"4A", "P" + std::to_string(10 + i), "0504" + std::string(28, '0')});
    }
    // Written out of name order on purpose, so that Ann, Bob, Cy on the screen proves sorting.
    // Their second group, "1008", is 8 right of 10.
    for (const char* name : {"Cy", "Ann", "Bob"}) {
      bytes += score::EncodeRecord({"4B", name, "00001008" + std::string(24, '0')});
    }
    // Four stray bytes make an incomplete last record. The view has to read past them, and a
    // rewrite of the file that dropped or padded them would show in the comparison with scores_.
    scores_ = bytes + "torn";
    std::ofstream(rig.folder.path() / "Scores.DAT", std::ios::binary) << scores_;
    // Bob's two visits go from 6 to 8 right of 10, which gives him the later date and the "up" on
    // his row. Nobody else has an entry, so their dates stay blank.
    std::ofstream(rig.folder.path() / history::kFileName, std::ios::binary)
        << history::HeaderLine()
        << history::EntryLine({"2026-12-18", "10:00:00", "4B", "Bob", 1, 2, 10, 6})
        << history::EntryLine({"2026-12-19", "10:00:00", "4B", "Bob", 1, 2, 10, 8});
  }
  // A fresh view on the keys; one that runs out of keys stays on the screen it reached.
  void RunWith(std::string_view keys) {
    // The keys are queued before the view runs, as Run reads them until it leaves or none are
    // left.
    rig.Type(keys);
    score::FolderScoreStore scores(rig.runtime);
    ClassProgressView view(rig.runtime, scores);
    try {
      view.Run();
    } catch (const RunEnded&) {
    }
  }
  // The runtime's date has month, day and year at positions 0, 3 and 6, so "12-19-2026" becomes
  // "2026-12-19", the form used in file names and printouts.
  std::string Today() {
    const std::string date = rig.runtime.Date();
    return date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2);
  }
  test_support::HeadlessRig rig;
  // The exact bytes of Scores.DAT as WriteClasses left them, torn tail included.
  std::string scores_;
};

// The code is typed in small letters and still finds 4B, while the heading repeats it as typed. A
// pupil takes four rows, so Ann starts on row 3, Bob on 7 and Cy on 11.
TEST_F(ProgressView, AClassCodeShowsThatClassInNameOrder) {
  WriteClasses(2);
  RunWith("4b{enter}{esc}");
  const std::string screen = rig.ScreenText();
  EXPECT_EQ(rig.ScreenLine(1), "CLASS 4b           Page 1 of 1, 3 pupils");
  EXPECT_EQ(rig.ScreenLine(3).substr(0, 11), "Ann     4B ");
  EXPECT_EQ(rig.ScreenLine(6), "  Pract  -                              ");
  EXPECT_EQ(rig.ScreenLine(7), "Bob     4B              2026-12-19 up   ");
  EXPECT_EQ(rig.ScreenLine(8).substr(0, 37), "  Facts  -           Drill  8 of 10 M");
  EXPECT_EQ(rig.ScreenLine(11).substr(0, 3), "Cy ");
  EXPECT_EQ(screen.find("P10"), std::string::npos);
  EXPECT_EQ(rig.ScreenLine(24), "M mastered T tried - not tried ? damaged");
  // Thin lines under the heads and between two pupils, on a row's blank top pixels.
  for (int y : {16, 48, 80}) EXPECT_EQ(rig.runtime.screen().Pixel(300, y), 1) << y;
  // A row is 8 pixels high, so row r starts at y = (r - 1) * 8: the lines at 16, 48 and 80 top
  // rows 3, 7 and 11. Row 4, at 24, lies inside Ann's block and must have none.
  EXPECT_EQ(rig.runtime.screen().Pixel(300, 24), 0);
  // With PROGRESS_PNG set to a path, the screen is also saved there for looking at; no check
  // depends on it.
  if (const char* out = std::getenv("PROGRESS_PNG")) WritePng(rig.runtime.screen(), out);
}

TEST_F(ProgressView, AClassOfOnePupilCountsOnePupil) {
  WriteClasses(1);
  RunWith("4a{enter}{esc}");
  EXPECT_EQ(rig.ScreenLine(1), "CLASS 4a            Page 1 of 1, 1 pupil");
}

TEST_F(ProgressView, AnUnknownCodeIsSaidAndAskedAgainEnterAloneShowsEveryone) {
  WriteClasses(20);
  // The keys end right after the refusal, so the screen still holds both the message and the
  // repeated question.
  RunWith("4c{enter}");
  EXPECT_NE(rig.ScreenText().find("No pupil has the class code 4c."), std::string::npos);
  EXPECT_NE(rig.ScreenText().find("Which class?"), std::string::npos);
  // The 23 pupils fill five pages, and Page Down moves the top row from pupil 1 to 6, 11, 16 and
  // 21. Up makes it pupil 20, which is on page 4. Sorted by name, Ann, Bob and Cy come before P10,
  // so the 20th is P26.
  RunWith("{enter}{pgdn}{pgdn}{pgdn}{pgdn}{up}{esc}");
  // Five pupils a page: Page Down stops at the last page, pupil 21 on (Ann, Bob and Cy
  // first); one up from there.
  EXPECT_NE(rig.ScreenLine(1).find("Page 4 of 5, 23 pupils"), std::string::npos)
      << rig.ScreenText();
  EXPECT_EQ(rig.ScreenLine(1).substr(0, 10), "ALL PUPILS");
  EXPECT_EQ(rig.ScreenLine(3).substr(0, 10), "P26     4A");
  EXPECT_EQ(ReadWholeFile(rig.folder.path() / "Scores.DAT"), scores_);
}

TEST_F(ProgressView, CPicksAnotherClass) {
  WriteClasses(2);
  // The two backspaces cover the two characters of 4b, so that the old code cannot end up in front
  // of 4a.
  RunWith("4b{enter}c{bs}{bs}4a{enter}{esc}");
  EXPECT_EQ(rig.ScreenLine(1).substr(0, 8), "CLASS 4a");
  EXPECT_EQ(rig.ScreenLine(3).substr(0, 3), "P10");
}

// Bob of 4B knows 7 + 8 and got 6 + 7 wrong; Ann answered nothing; Cy of 4B answered 7 + 8
// slowly, and a pupil of 4A knows 6 + 7.
TEST_F(ProgressView, FShowsEachPupilsFactsWithTheClasssWeakestAndExportsThem) {
  WriteClasses(1);
  // Builds one line of the answer log. A wrong answer is given as the sum plus one, so 6 + 7 is
  // logged as 14.
  const auto answer = [](const char* record, const char* greet, int a, int b, bool right,
                         int milliseconds) {
    return answers::AnswerLine({"2027-01-04", "10:00:00", {record, greet}, "factdrill", 4, a, b,
                                std::to_string(right ? a + b : a + b + 1),
                                right ? score::AnswerMark::kRight : score::AnswerMark::kWrong,
                                milliseconds});
  };
  // The unnamed stream closes at the end of this statement, so the whole log is on the disk before
  // the view opens it.
  std::ofstream(rig.folder.path() / answers::kFileName, std::ios::binary)
      << answers::HeaderLine() << answer("4B", "Bob", 7, 8, true, 1200)
      << answer("4B", "Bob", 7, 8, true, 2900) << answer("4B", "Bob", 6, 7, false, 1000)
      << answer("4B", "Cy", 7, 8, true, 7000) << answer("4A", "P10", 6, 7, true, 900)
      << answer("4A", "P10", 6, 7, true, 900);
  // The table's first row is Ann; Down goes on to Bob.
  RunWith("4b{enter}f{down}");
  EXPECT_EQ(rig.ScreenLine(1), "FACTS Bob                         2 of 3");
  EXPECT_EQ(rig.ScreenLine(2).substr(0, 18), "4B, known 1 of 81 ");
  EXPECT_EQ(rig.ScreenLine(4).substr(0, 37), "  +   1 2 3 4 5 6 7 8 9   Fewest know");
  // The row for a first number a is 4 + a, and the mark for a second number b is at position 6 + 2
  // * (b - 1): 6 + 7 is on row 10 at position 18.
  EXPECT_EQ(rig.ScreenLine(10).substr(0, 26), "  6   . . . . . . W . .   ");
  EXPECT_EQ(rig.ScreenLine(11).substr(0, 26), "  7   . . . . . . . K .   ");
  // In 4B nobody knows 6 + 7, tried by Bob; 7 + 8 is known by one of three.
  EXPECT_EQ(rig.ScreenLine(5).substr(26), "6+7  0 of 3   ");
  EXPECT_EQ(rig.ScreenLine(24).substr(0, 37), "K known S slow W wrong . not yet seen");
  RunWith("4b{enter}f{down}{down}");
  EXPECT_EQ(rig.ScreenLine(1).substr(0, 9), "FACTS Cy ");
  EXPECT_EQ(rig.ScreenLine(11).substr(0, 26), "  7   . . . . . . . S .   ");

  RunWith("4b{enter}fe{esc}{esc}");
  const std::string exported = ReadWholeFile(rig.folder.path() / ("class-facts-" + Today() + ".csv"));
  std::vector<std::string> lines;
  std::istringstream rows(exported);
  for (std::string line; std::getline(rows, line);) lines.push_back(line);
  // The heading and the three pupils of 4B. This has to stop the test when it fails, as the lines
  // are indexed below.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(0, 60), "class or last name,first name,facts known,1 + 1,1 + 2,1 + 3,");
  // Ann, Bob, Cy as the table has them; a fact a column, 7 + 8 the 71st.
  EXPECT_EQ(lines[1].substr(0, 12), "4B,Ann,0,,,,");
  // Counts columns from 0 by skipping that many commas, then reads up to the next comma or the
  // carriage return that getline leaves at the line's end. In "4B,Ann,0," column 2 is "0". It
  // knows nothing of quoted commas.
  const auto cell = [](const std::string& line, int column) {
    size_t at = 0;
    for (int i = 0; i < column; ++i) at = line.find(',', at) + 1;
    return line.substr(at, line.find_first_of(",\r", at) - at);
  };
  // Class, first name and facts known are columns 0 to 2, so the facts start at column 3.
  EXPECT_EQ(cell(lines[2], 3 + facts::FactIndex({7, 8})), "known");
  EXPECT_EQ(cell(lines[2], 3 + facts::FactIndex({6, 7})), "wrong");
  EXPECT_EQ(cell(lines[3], 3 + facts::FactIndex({7, 8})), "slow");
  EXPECT_EQ(cell(lines[2], 2), "1");

  RunWith("4b{enter}fpy{esc}{esc}");
  // Jobs add up over the visits of one rig, so a count of one also shows that the earlier visits
  // printed nothing.
  ASSERT_EQ(rig.capture->printJobs.size(), 1u);
  const std::string& printed = rig.capture->printJobs[0];
  EXPECT_NE(printed.find("Addition facts: class 4b, " + Today()), std::string::npos);
  EXPECT_NE(printed.find("Bob, 4B: known 1 of 81\r\n  +   1 2 3 4 5 6 7 8 9\r\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("  6 + 7: known by 0 of 3, tried by 1"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(rig.folder.path() / "Scores.DAT"), scores_);
}

TEST_F(ProgressView, PrintsOnlyAfterAYes) {
  WriteClasses(2);
  // With no key left to answer, the visit ends on the question itself.
  RunWith("4b{enter}p");
  EXPECT_EQ(rig.ScreenLine(25).substr(0, 22), "Print the table? (Y/N)");
  RunWith("4b{enter}pn");
  EXPECT_TRUE(rig.capture->printJobs.empty());
  EXPECT_EQ(rig.ScreenLine(25).substr(0, 15), "C class F facts");
  // Escape refuses as N does, and a stray key after it must not start the printout either.
  RunWith("4b{enter}p{esc}x");
  EXPECT_TRUE(rig.capture->printJobs.empty());
  RunWith("4b{enter}py{esc}");
  ASSERT_EQ(rig.capture->printJobs.size(), 1u);
  const std::string& printed = rig.capture->printJobs[0];
  EXPECT_NE(printed.find("Class progress: class 4b, " + Today()), std::string::npos);
  EXPECT_NE(printed.find("Bob     4B              2026-12-19  -          8 of 10 M"),
            std::string::npos)
      << printed;
  EXPECT_EQ(printed.find("P10"), std::string::npos);
  EXPECT_EQ(rig.capture->printJobNames, std::vector<std::string>{"class-progress"});
}

TEST_F(ProgressView, TwoExportsOnOneDayKeepBothFiles) {
  WriteClasses(3);
  RunWith("4b{enter}e");
  const std::filesystem::path first = rig.folder.path() / ("class-progress-" + Today() + ".csv");
  EXPECT_NE(rig.ScreenLine(25).find("Saved " + first.filename().string()), std::string::npos);
  // The second visit exports on the same day and finds the first name taken, so its file gets
  // "-2".
  RunWith("4a{enter}e{esc}");
  const std::filesystem::path second =
      rig.folder.path() / ("class-progress-" + Today() + "-2.csv");
  EXPECT_NE(rig.ScreenLine(25).find("Saved " + second.filename().string()), std::string::npos);
  // Bob's zeros and "10,8" come straight from his record "00001008"; a group with nothing done
  // reads "not tried".
  EXPECT_NE(ReadWholeFile(first).find("4B,Bob,2026-12-19,0,0,not tried,10,8,mastered,"),
            std::string::npos)
      << ReadWholeFile(first);
  // If the second export had overwritten or extended the first file, 4A would appear in it.
  EXPECT_EQ(ReadWholeFile(first).find("4A,"), std::string::npos);
  EXPECT_NE(ReadWholeFile(second).find("4A,P11,,5,4,mastered,"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(rig.folder.path() / "Scores.DAT"), scores_);
}

// A browser's data folder: the files the view offers are handed over as downloads.
class DownloadingStore : public DataStore {
 public:
  // The list belongs to the test, because the store itself is moved into the backend. It is held
  // by reference, so nothing may be offered once the test body has ended.
  explicit DownloadingStore(std::vector<std::string>& offered) : offered_(offered) {}
  void BeforeLockedOpen() override {}
  // Notes the bare file name and claims a download, which leads the view to its downloaded message
  // instead of the "Saved" one.
  FileOffer OfferFile(const std::filesystem::path& file) override {
    offered_.push_back(file.filename().string());
    return FileOffer::kDownloaded;
  }
  void OfferImport(ImportOffer) override {}

 private:
  std::vector<std::string>& offered_;
};

TEST_F(ProgressView, InABrowserTheExportIsDownloadedWithTheScoreFileAndTheHistory) {
  WriteClasses(3);
  std::vector<std::string> offered;
  rig.backend.dataStore = std::make_unique<DownloadingStore>(offered);
  RunWith("4b{enter}e");
  const std::string table = "class-progress-" + Today() + ".csv";
  // The order counts: the table comes first, then the two files it was drawn from.
  EXPECT_EQ(offered, (std::vector<std::string>{table, "Scores.DAT", "history.csv"}));
  EXPECT_NE(rig.ScreenLine(25).find("The table is downloaded."), std::string::npos);
  ASSERT_FALSE(rig.backend.notices->Posted().empty());
  EXPECT_EQ(rig.backend.notices->Posted().back(),
            "Downloaded " + table + ", Scores.DAT and history.csv");
}

// Keys as the headless backend gives them; the layouts an on-screen key pad was asked for.
class KeyPadRecorder : public KeySource {
 public:
  // Takes over the source it wraps, so that typed keys still arrive while the layouts are noted.
  KeyPadRecorder(std::unique_ptr<KeySource> keys, std::vector<KeyPadLayout>& offered)
      : keys_(std::move(keys)), offered_(offered) {}
  std::string PollKey() override { return keys_->PollKey(); }
  void OfferKeys(KeyPadLayout layout) override { offered_.push_back(layout); }

 private:
  std::unique_ptr<KeySource> keys_;
  std::vector<KeyPadLayout>& offered_;
};

TEST_F(ProgressView, AKeyPadOffersTheTeachersKeysAroundTheClassQuestionsLetters) {
  WriteClasses(3);
  std::vector<KeyPadLayout> offered;
  // The old source is moved into the recorder before the recorder takes its place, so the keys
  // behind it stay alive.
  rig.backend.keys = std::make_unique<KeyPadRecorder>(std::move(rig.backend.keys), offered);
  RunWith("4b{enter}{esc}");
  // In order: the view opens, the class question needs letters, the answer brings the teacher's
  // keys back, and leaving restores the lesson's.
  EXPECT_EQ(offered, (std::vector<KeyPadLayout>{KeyPadLayout::kTeacherKeys, KeyPadLayout::kLetters,
                                               KeyPadLayout::kTeacherKeys,
                                               KeyPadLayout::kLessonKeys}));
}

TEST_F(ProgressView, NoScoreFileShowsAnEmptyClassAndCreatesNone) {
  // Page Down on an empty list must do no harm, and reading must not create the missing file.
  RunWith("{enter}{pgdn}{esc}");
  EXPECT_NE(rig.ScreenText().find("No results are recorded yet."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "Scores.DAT"));
}

}  // namespace
}  // namespace tutor::hub
