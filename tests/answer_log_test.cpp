// SPDX-License-Identifier: GPL-3.0-or-later
// Each timed answer is one line at the end of the data folder's answers, under the names the
// score record keeps, after a header the first time; a line never runs as a formula.
#include "lessonlib/answer_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lessonlib/folder_score_store.h"
#include "tests/headless_rig.h"

namespace tutor {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

score::AnswerRecord Answer(std::string recordName, std::string greetName, int first, int second,
                           std::string typed, score::AnswerMark mark, int milliseconds) {
  return {"2027-01-05",
          "10:00:03",
          {std::move(recordName), std::move(greetName)},
          "factdrill",
          4,
          first,
          second,
          std::move(typed),
          mark,
          milliseconds};
}

TEST(AnswerLog, AnswersFollowTheHeaderWithTheRecordsNamesAndNoFormula) {
  test_support::HeadlessRig rig;
  score::FolderScoreStore store(rig.runtime);
  store.RecordAnswer(Answer("2B", "Ann", 7, 8, "15", score::AnswerMark::kRight, 2350));
  // Names cut to their fields' widths, as the record keeps them; a name like a formula guarded.
  store.RecordAnswer(
      Answer("Room 4 Westside B", "=Annabelle", 9, 9, "17", score::AnswerMark::kWrong, 61000));
  EXPECT_EQ(FileText(rig.folder.path() / "answers.csv"),
            "date,time,class or last name,first name,lesson,mode,first addend,second addend,"
            "answer,right,milliseconds\r\n"
            "2027-01-05,10:00:03,2B,Ann,factdrill,4,7,8,15,1,2350\r\n"
            "2027-01-05,10:00:03,Room 4 Westside,'=Annabe,factdrill,4,9,9,17,0,61000\r\n");
}

}  // namespace
}  // namespace tutor
