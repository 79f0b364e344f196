// SPDX-License-Identifier: GPL-3.0-or-later
// Every reader and writer of the pupils' results goes through the host's score store: a lesson's
// set, the teacher's view, the warning before a set, adding results from files; a store's fault
// ends the lesson with its own message. A store that keeps nothing in the data folder leaves the
// folder empty.
#include "lessonlib/score_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "factdrill/factdrill.h"
#include "host/host.h"
#include "lessonlib/answer_log.h"
#include "lessonlib/folder_score_store.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "runtime/control.h"
#include "tests/headless_rig.h"
#include "tests/speech_rig.h"
#include "tests/lesson_probe.h"
#include "tutorhub/teacher/score_import.h"

namespace tutor {
namespace {

using score::ScoreStore;

// Reads in binary, so that line ends reach the byte-for-byte comparisons unchanged. A file that
// cannot be opened gives an empty string, not an error.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps what it is given in memory, as a store elsewhere (a class server) would.
class MemoryStore : public ScoreStore {
 public:
  score::KeepingCheck CheckKeeping() override { return keeping; }
  score::LoadedRecord LoadRecord(const Pupil& pupil) override {
    loaded.push_back(pupil);
    return {7, std::string(score::kDigitsLength, '0')};
  }
  int SaveRecord(const Pupil&, const score::LoadedRecord&, std::string_view digits) override {
    saved.emplace_back(digits);
    return 7;
  }
  // The fault is thrown before the set is kept, so a failed set never shows in sets. With no fault
  // set, the answer is record 7 with all-zero digits.
  score::RecordedSet RecordSet(const score::SetResult& set) override {
    if (fault) throw ServiceFault(*fault);
    sets.push_back(set);
    return {{7, std::string(score::kDigitsLength, '0')}, 7};
  }
  void RecordAnswer(const score::AnswerRecord& answer) override { answers.push_back(answer); }
  score::AnswersRead ReadAnswers(const Pupil& pupil) override {
    answersAskedFor.push_back(pupil);
    return answersRead;
  }
  score::ClassRecords ReadClass() override { return classRecords; }
  // The four counts all differ, so the sentence made from them shows a figure in the wrong place:
  // 1 new pupil, 2 results of pupils already here, 3 history lines, 4 updated.
  score::ImportCounts AddResults(const score::ImportedResults& results) override {
    imported.push_back(results);
    return {.pupilsAdded = 1, .slotsFilled = 2, .resultsUpdated = 4, .historyLinesAdded = 3};
  }
  std::vector<std::filesystem::path> FilesToCarry() override { return {}; }

  score::KeepingCheck keeping;
  score::ClassRecords classRecords;
  std::optional<std::string> fault;  // what RecordSet throws
  std::vector<Pupil> loaded;
  std::vector<std::string> saved;
  std::vector<score::SetResult> sets;
  std::vector<score::AnswerRecord> answers;
  score::AnswersRead answersRead;
  std::vector<Pupil> answersAskedFor;
  std::vector<score::ImportedResults> imported;
};

// Runs whole programs against a MemoryStore. Keys are typed into the rig, the host runs the hub on
// them, and the test then reads what reached the store, the rig's screen or speech, and the data
// folder, which has to stay empty because this store writes no files.
class ScoreStoreSeam : public ::testing::Test {
 protected:
  RunResult RunHub(std::string_view keys) {
    rig.Type(keys);
    return host.Run("tutorhub", rig.block);
  }
  bool FolderIsEmpty() const { return std::filesystem::is_empty(rig.folder.path()); }

  // The order of these three members matters: host takes rig.runtime when it is built, and store
  // refers to the MemoryStore that host owns. They go in reverse order, so host is gone before the
  // rig it uses.
  test_support::HeadlessRig rig{test_support::Speaking()};
  Host host{rig.runtime, std::make_unique<MemoryStore>()};
  MemoryStore& store = static_cast<MemoryStore&>(host.scores());
};

// Names, colsum; 2 digits, 2 addends, option 3, 3 problems; 45 + 32 answered 77 from the ones;
// Esc at the pause ends the set after one problem; choice 3.
constexpr std::string_view kOneColumnSet = "Ann{enter}2B{enter}12233{enter}77{esc}3";

TEST_F(ScoreStoreSeam, AScoredSetFromTheMenuGoesToTheStoreWithWhatAServerNeeds) {
  rig.runtime.random().GiveNextValues({0.45, 0.32});
  const RunResult result = RunHub(kOneColumnSet);
  EXPECT_EQ(result.ending, RunEnding::kRunEnded);
  ASSERT_EQ(store.sets.size(), 1u);
  const score::SetResult& set = store.sets[0];
  EXPECT_EQ(set.pupil.recordName, "2B");
  EXPECT_EQ(set.pupil.greetName, "Ann");
  EXPECT_EQ(set.lesson, 2);
  EXPECT_EQ(set.modeSlot, 1);
  EXPECT_EQ(set.problems, 1);
  EXPECT_EQ(set.right, 1);
  EXPECT_EQ(set.date, history::IsoDate(rig.runtime.Date()));
  ASSERT_EQ(set.time.size(), 8u);
  // Only the hour and its colon are compared, such as "10:" of "10:00:00". The rig's clock is read
  // after the run, when it may show later minutes or seconds than when the set was recorded.
  EXPECT_EQ(set.time.substr(0, 3), history::TimeOfDay(rig.capture->clock).substr(0, 3));
  EXPECT_TRUE(set.setId.empty());
  EXPECT_TRUE(FolderIsEmpty()) << "nothing of the results goes to the data folder";
}

// Names, factdrill's speed drill of three: 2 + 4 and 9 + 3 right, 9 + 1 answered 11; then the
// after-lesson menu's 2 and the practice from the menu, which asks the store for Ann's answers.
TEST_F(ScoreStoreSeam, TimedAnswersGoToTheStoreAndThePracticeReadsThemFromIt) {
  rig.runtime.random().GiveNextValues({0.12, 0.34, 0.56, 0.78, 0.91, 0.23, 0.45, 0.67, 0.89,
                                       0.11, 0.33, 0.55, 0.77, 0.99});
  // The store starts with one logged answer, 7 + 8 answered 16 and marked wrong. None of the
  // drill's own three problems is 7 + 8, so hearing it later shows that the practice used this
  // text.
  store.answersRead.text = answers::HeaderLine() +
                           answers::AnswerLine({"2027-01-04", "10:00:00", {"2B", "Ann"},
                                                "factdrill", 4, 7, 8, "16",
                                                score::AnswerMark::kWrong, 1500});
  // No Enter stands between the answers: 6, then 12, then 11 run on. The wait comes after the 6,
  // so its 4 seconds count towards the second answer.
  RunHub("Ann{enter}2B{enter}243{enter}6{wait 4}1211 25 ");
  ASSERT_EQ(store.answers.size(), 3u);
  EXPECT_EQ(store.answers[0].pupil.greetName, "Ann");
  EXPECT_EQ(store.answers[0].lesson, "factdrill");
  EXPECT_EQ(store.answers[0].mode, 4);
  EXPECT_EQ(store.answers[0].firstAddend, 2);
  EXPECT_EQ(store.answers[0].secondAddend, 4);
  EXPECT_EQ(store.answers[0].answer, "6");
  EXPECT_EQ(store.answers[0].mark, score::AnswerMark::kRight);
  EXPECT_EQ(store.answers[1].answer, "12");
  EXPECT_EQ(store.answers[1].milliseconds, 4000);  // the wait before its first digit
  EXPECT_EQ(store.answers[2].answer, "11");
  EXPECT_EQ(store.answers[2].mark, score::AnswerMark::kWrong);
  ASSERT_EQ(store.answersAskedFor.size(), 1u);
  EXPECT_EQ(store.answersAskedFor[0].recordName, "2B");
  // The answer the store gave, wrong at its last try, is the practice's first fact.
  const std::string said = SpeechLines(rig.capture->speech);
  const size_t lastProblem = said.rfind(" plus ");
  ASSERT_NE(lastProblem, std::string::npos);
  // "seven" has five letters, so the text starts five before " plus "; 5 + 6 + 5 characters and
  // the line end make 17.
  EXPECT_EQ(said.substr(lastProblem - 5, 17), "seven plus eight\n");
  EXPECT_TRUE(FolderIsEmpty()) << "nothing of the results goes to the data folder";
}

TEST_F(ScoreStoreSeam, TheRecordRoutinesLoadAndSaveThroughTheStore) {
  // The probe calls the record routines directly, with no run of the hub, so the lesson must be
  // given the store before it loads.
  test_support::LessonProbe lesson(rig, kFactdrillVariant);
  lesson.UseScoreStore(store);
  lesson.RecordName = "2B";
  lesson.GreetName = "Ann";
  lesson.LoadScoreRecord();
  ASSERT_EQ(store.loaded.size(), 1u);
  EXPECT_EQ(store.loaded[0].greetName, "Ann");
  EXPECT_EQ(lesson.RecordNumber, 7);
  rig.block.ScoreTable[1][2][score::kProblemsField] = 10;
  rig.block.ScoreTable[1][2][score::kRightField] = 8;
  lesson.SaveScoreRecord();
  // Each slot takes four digits, two for the problems and two for the right answers. Slot 2 with
  // 10 and 8 gives "1008" after the "0000" of the slot before it, and 24 zeros fill the rest of
  // the 32.
  EXPECT_EQ(store.saved, std::vector<std::string>{"00001008" + std::string(24, '0')});
  EXPECT_TRUE(FolderIsEmpty());
}

TEST_F(ScoreStoreSeam, AStoresFaultEndsTheLessonWithItsMessage) {
  rig.runtime.random().GiveNextValues({0.45, 0.32});
  store.fault = "class server 127.0.0.1:9: cannot be reached: timed out";
  // These are the keys of the scored set, so the throw comes when the set is recorded. The fault
  // is reported under colsum, the lesson that was running, though the run started at tutorhub.
  const RunResult result = RunHub(kOneColumnSet);
  EXPECT_EQ(result.ending, RunEnding::kFault);
  EXPECT_EQ(result.program, "colsum");
  EXPECT_EQ(result.message, *store.fault);
}

TEST_F(ScoreStoreSeam, TheTeachersViewShowsTheStoresPupilsAndNotes) {
  // "0504" is 5 problems with 4 right in the first slot, shown as "4 of 5". The record is given no
  // date, so the date on Zoe's line has to come from the history below.
  store.classRecords.records = {score::EncodeRecord({"4B", "Zoe", "0504" + std::string(28, '0')})};
  store.classRecords.history =
      history::HeaderLine() +
      history::EntryLine({"2027-01-04", "09:00:00", "4B", "Zoe", 1, 1, 5, 4});
  store.classRecords.notes = {"2 sets wait to be sent"};
  RunHub("{f2}{enter}");
  EXPECT_EQ(rig.ScreenLine(3).substr(0, 34), "Zoe     4B              2027-01-04");
  EXPECT_EQ(rig.ScreenLine(4).substr(0, 19), "  Facts  4 of 5  M ");
  EXPECT_EQ(rig.ScreenLine(25).substr(0, 22), "2 sets wait to be sent");
  EXPECT_TRUE(FolderIsEmpty());
}

TEST_F(ScoreStoreSeam, TheStoresWarningComesBeforeTheNameIsTyped) {
  store.keeping = {{"The class server does not answer."}, "Ask whoever looks after it.", ""};
  // With no keys typed, the screen stops at what is shown before a name is given.
  RunHub("");
  const std::string screen = rig.ScreenText();
  EXPECT_NE(screen.find("Results cannot be kept here."), std::string::npos) << screen;
  EXPECT_NE(screen.find("The class server does not answer."), std::string::npos) << screen;
  EXPECT_NE(screen.find("Ask whoever looks after it."), std::string::npos) << screen;
}

TEST_F(ScoreStoreSeam, PickedFilesReachTheStoreToldApartAndItsCountsAreSaid) {
  const test_support::TempFolder picked;
  const std::string scores = score::EncodeRecord({"2b", "Ann", std::string(32, '0')});
  const std::string history = history::HeaderLine();
  // The names "a" and "b" say nothing of what is inside, and the history comes first in the list,
  // so the files can only be told apart by their content.
  std::ofstream(picked.path() / "a", std::ios::binary) << history;
  std::ofstream(picked.path() / "b", std::ios::binary) << scores;
  EXPECT_EQ(hub::AddResultsFromFiles(store, {picked.path() / "a", picked.path() / "b"}),
            "Added 1 new pupil with their results, 2 results of pupils already here and 3 "
            "history lines; 4 results updated to later sets. Esc, then F2 shows them.");
  ASSERT_EQ(store.imported.size(), 1u);
  EXPECT_EQ(store.imported[0].scoreFiles, std::vector<std::string>{scores});
  EXPECT_EQ(store.imported[0].histories, std::vector<std::string>{history});
  EXPECT_TRUE(FolderIsEmpty());
}

// A host without a runtime (a server) keeps a class's files byte for byte as a lesson does.
TEST(FolderScoreStore, APlainFolderKeepsTheFilesAsALessonDoes) {
  test_support::HeadlessRig rig;
  test_support::LessonProbe lesson(rig, kFactdrillVariant);
  lesson.RecordName = "2B";
  lesson.GreetName = "Ann";
  lesson.RecordLessonResult(1, 2, 10, 8);
  const std::string history = FileText(rig.folder.path() / "history.csv");
  // The same set, with the date and time the lesson's line holds.
  const std::vector<history::HistoryEntry> entries = history::ParseHistory(history);
  ASSERT_EQ(entries.size(), 1u);
  const test_support::TempFolder plain;
  score::FolderScoreStore store{score::ScoreFolder(plain.path())};
  // The id "set-1" is given only here, yet both files match the lesson's byte for byte, so it is
  // written to neither. The folder starts empty, so the pupil gets record 1.
  const score::RecordedSet recorded =
      store.RecordSet({{"2B", "Ann"}, 1, 2, 10, 8, entries[0].date, entries[0].time, "set-1"});
  EXPECT_EQ(recorded.number, 1);
  EXPECT_EQ(FileText(plain.path() / "Scores.DAT"), FileText(rig.folder.path() / "Scores.DAT"));
  EXPECT_EQ(FileText(plain.path() / "history.csv"), history);
  const score::ClassRecords read = store.ReadClass();
  // With one pupil, the whole of Scores.DAT is that pupil's record, with nothing before or after
  // it.
  EXPECT_EQ(read.records, std::vector<std::string>{FileText(plain.path() / "Scores.DAT")});
  EXPECT_EQ(read.history, history);
  EXPECT_TRUE(read.notes.empty());
}

}  // namespace
}  // namespace tutor
