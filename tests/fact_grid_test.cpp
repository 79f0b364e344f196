// SPDX-License-Identifier: GPL-3.0-or-later
// The facts grid: a fact is known after two quick right answers in a row, right but slow, wrong
// at its last try or not seen; from a hand-made answer file, for a pupil and for the class.
#include <gtest/gtest.h>

#include <string>

#include "lessonlib/answer_log.h"
#include "lessonlib/fact_grid.h"
#include "tests/test_support.h"

namespace tutor::facts {
namespace {

struct TriesCase {
  const char* name;
  std::vector<Try> tries;  // oldest first
  FactStanding standing;
};
void PrintTo(const TriesCase& c, std::ostream* out) { *out << c.name; }

constexpr Try kQuick{true, 2100};
constexpr Try kJustInTime{true, kQuickMilliseconds};
constexpr Try kJustTooSlow{true, kQuickMilliseconds + 1};
constexpr Try kWrongQuick{false, 900};

const TriesCase kTries[] = {
    {"NeverTried", {}, FactStanding::kNotSeen},
    {"OnceQuickIsNotYetKnown", {kQuick}, FactStanding::kRightSlow},
    {"TwiceQuickIsKnown", {kQuick, kQuick}, FactStanding::kKnown},
    {"ThreeSecondsIsStillQuick", {kJustInTime, kJustInTime}, FactStanding::kKnown},
    {"AMillisecondMoreIsSlow", {kQuick, kJustTooSlow}, FactStanding::kRightSlow},
    {"SlowThenQuickIsNotYetKnown", {kJustTooSlow, kQuick}, FactStanding::kRightSlow},
    {"KnownThenWrongIsWrong", {kQuick, kQuick, kWrongQuick}, FactStanding::kWrong},
    {"WrongThenTwiceQuickIsKnownAgain", {kWrongQuick, kQuick, kQuick}, FactStanding::kKnown},
    {"WrongThenOnceQuick", {kQuick, kWrongQuick, kQuick}, FactStanding::kRightSlow},
};

class FactStandingFromTries : public ::testing::TestWithParam<TriesCase> {};

TEST_P(FactStandingFromTries, DependsOnTheLastTwoTries) {
  FactRecord record;
  for (const Try attempt : GetParam().tries) record.Add(attempt, 20000);
  EXPECT_EQ(record.Standing(), GetParam().standing);
}

INSTANTIATE_TEST_SUITE_P(Table, FactStandingFromTries, ::testing::ValuesIn(kTries),
                         test_support::CaseName{});

// Room 4's answers by hand: Ann knows 3 + 4, is slow at 9 + 8 and got 6 + 7 wrong at last; Ben
// answered 4 + 3 (another fact) twice quick; a damaged line and another class are left out.
constexpr std::string_view kRoom4 =
    "date,time,class or last name,first name,lesson,mode,first addend,second addend,answer,"
    "right,milliseconds\r\n"
    "2027-01-04,10:00:00,Room 4,Ann,factdrill,4,3,4,7,1,1500\r\n"
    "2027-01-04,10:00:05,Room 4,Ben,factdrill,4,4,3,7,1,1100\r\n"
    "2027-01-04,10:00:09,Room 4,Ann,factdrill,4,9,8,17,1,2000\r\n"
    "2027-01-04,10:00:15,Room 4,Ann,factdrill,4,6,7,13,1,1000\r\n"
    "2027-01-04,10:00:19,Room 4,Ben,factdrill,4,4,3,7,1,2900\r\n"
    "2027-01-05,09:00:00,Room 4,Ann,factpractice,3,3,4,7,1,2500\r\n"
    "2027-01-05,09:00:09,Room 4,Ann,factpractice,3,9,8,17,1,5200\r\n"
    "2027-01-05,09:00:15,Room 4,Ann,factpractice,3,6,7,12,0,1800\r\n"
    "2027-01-05,09:00:20,Room 4,Ann,factpractice,3,6,7\r\n"
    "2027-01-05,09:01:00,Room 5,Ann,factdrill,4,5,5,10,1,900\r\n";

TEST(FactGrid, FromAHandMadeAnswerFile) {
  const FactGrid ann = GridOf(FactsOfPupil(kRoom4, "Room 4", "Ann"));
  EXPECT_EQ(ann.At({3, 4}), FactStanding::kKnown);
  EXPECT_EQ(ann.At({4, 3}), FactStanding::kNotSeen);  // Ben's fact, not Ann's
  EXPECT_EQ(ann.At({9, 8}), FactStanding::kRightSlow);
  EXPECT_EQ(ann.At({6, 7}), FactStanding::kWrong);
  EXPECT_EQ(ann.At({5, 5}), FactStanding::kNotSeen);  // Room 5's Ann
  EXPECT_EQ(ann.Known(), 1);
  EXPECT_EQ(ann.Count(FactStanding::kNotSeen), kFacts - 3);
}

TEST(FactGrid, ThePupilsComeInTheOrderOfTheirFirstAnswer) {
  const std::vector<PupilFacts> pupils = FactsOfPupils(kRoom4);
  ASSERT_EQ(pupils.size(), 3u);
  EXPECT_EQ(pupils[0].greetName, "Ann");
  EXPECT_EQ(pupils[1].greetName, "Ben");
  EXPECT_EQ(pupils[2].recordName, "Room 5");
  EXPECT_EQ(GridOf(pupils[1].history).At({4, 3}), FactStanding::kKnown);
  EXPECT_EQ(pupils[0].history.Of({3, 4}).lastDay, DayNumber("2027-01-05"));
}

TEST(FactGrid, TheClassesWeakestFactsAreThoseFewestKnowMostTriedFirst) {
  const std::vector<PupilFacts> pupils = FactsOfPupils(kRoom4);
  const std::vector<FactGrid> grids = {GridOf(pupils[0].history), GridOf(pupils[1].history)};
  const std::vector<ClassFact> weakest = WeakestFacts(grids, 3);
  ASSERT_EQ(weakest.size(), 3u);
  // Known by none and tried by one: 6 + 7 and 9 + 8, in grid order; then the untried.
  EXPECT_EQ(weakest[0].fact, (Fact{6, 7}));
  EXPECT_EQ(weakest[1].fact, (Fact{9, 8}));
  EXPECT_EQ(weakest[0].knownBy, 0);
  EXPECT_EQ(weakest[0].triedBy, 1);
  EXPECT_EQ(weakest[2].triedBy, 0);
  const std::vector<ClassFact> all = WeakestFacts(grids, 100);
  ASSERT_EQ(all.size(), static_cast<size_t>(kFacts));
  EXPECT_EQ(all.back().knownBy, 1);  // 3 + 4 and 4 + 3 are known by one pupil each
}

struct DateCase {
  const char* name;
  std::string_view date;
  int day;
};
void PrintTo(const DateCase& c, std::ostream* out) { *out << c.name; }
class DayNumbers : public ::testing::TestWithParam<DateCase> {};

TEST_P(DayNumbers, CountDaysAsTheCalendarDoes) {
  EXPECT_EQ(DayNumber(GetParam().date), GetParam().day);
}

INSTANTIATE_TEST_SUITE_P(Table, DayNumbers,
                         ::testing::Values(DateCase{"FirstDay", "1970-01-01", 0},
                                           DateCase{"LeapDay", "2028-02-29", 21243},
                                           DateCase{"DayAfterLeapDay", "2028-03-01", 21244},
                                           DateCase{"NoLeapDayIn2027", "2027-02-29", -1},
                                           DateCase{"MonthThirteen", "2027-13-01", -1},
                                           DateCase{"AsTheClockWritesIt", "01-05-2027", -1},
                                           DateCase{"Letters", "2027-0a-01", -1}),
                         test_support::CaseName{});

}  // namespace
}  // namespace tutor::facts
