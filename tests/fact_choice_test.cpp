// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of a practice set over a table of pupils' histories: facts not yet known first, at
// most three new facts in the teaching order, known facts back after their spell, the same set
// for the same answers, day and seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "lessonlib/fact_choice.h"
#include "tests/test_support.h"

namespace tutor::facts {
namespace {

// Builds pupils' answer histories by hand, has ChooseFacts pick a set from each, and checks which
// facts come in and in what order. A PupilCase pairs a function that fills the history with one
// that checks the set; between the two, the test body checks the rules common to all cases.
// Further tests cover how long a known fact rests, what the seed changes and the teaching order.
// Days are plain numbers, so subtracting from kToday sets the age of an answer.
constexpr int kToday = 20823;  // 2027-01-05
constexpr Try kQuick{true, 1500};
constexpr Try kSlow{true, 6000};
constexpr Try kWrong{false, 2000};

// Known: two quick right answers on the day.
void Know(FactHistory& history, Fact fact, int day) {
  history.Add(fact, kQuick, day);
  history.Add(fact, kQuick, day);
}

void KnowAllBut(FactHistory& history, std::vector<Fact> others, int day) {
  for (int i = 0; i < kFacts; ++i) {
    if (std::find(others.begin(), others.end(), FactAt(i)) == others.end()) {
      Know(history, FactAt(i), day);
    }
  }
}

// A fact that is absent gives set.size(), so comparing the result with the size tests for absence.
size_t PlaceOf(const std::vector<Fact>& set, Fact fact) {
  return static_cast<size_t>(std::find(set.begin(), set.end(), fact) - set.begin());
}

// A set can repeat a fact, so each new one is counted once. history must be the one the set was
// chosen from, since a fact counts as new while it has no tries there.
size_t NewFactsIn(const std::vector<Fact>& set, const FactHistory& history) {
  std::vector<Fact> fresh;
  for (const Fact fact : set) {
    if (history.Of(fact).tries == 0 && std::find(fresh.begin(), fresh.end(), fact) == fresh.end()) {
      fresh.push_back(fact);
    }
  }
  return fresh.size();
}

struct PupilCase {
  const char* name;
  std::function<void(FactHistory&)> answers;
  std::function<void(const std::vector<Fact>&, const FactHistory&)> expect;
};
void PrintTo(const PupilCase& c, std::ostream* out) { *out << c.name; }

const PupilCase kPupils[] = {
    {"NewPupilGetsThreeFactsOfAddingOneInTurn", [](FactHistory&) {},
     [](const std::vector<Fact>& set, const FactHistory& history) {
       EXPECT_EQ(NewFactsIn(set, history), 3u);
       ASSERT_EQ(set.size(), static_cast<size_t>(kLeastSetSize));
       EXPECT_EQ(set[0], (Fact{1, 1}));
       EXPECT_EQ(set[1], (Fact{2, 1}));
       EXPECT_EQ(set[2], (Fact{1, 2}));
       EXPECT_EQ(set[3], set[0]);  // round again
     }},
    {"KnowsAllButSevenPlusEightWrongGetsItEarly",
     [](FactHistory& history) {
       // One day of quick answers gives a spell of one day, so all the others are due again today,
       // and 7 + 8 must still come ahead of nearly all of them.
       KnowAllBut(history, {{7, 8}}, kToday - 1);
       history.Add({7, 8}, kWrong, kToday - 1);
     },
     [](const std::vector<Fact>& set, const FactHistory&) {
       EXPECT_LT(PlaceOf(set, {7, 8}), 5u);
     }},
    {"KnowsAllButSevenPlusEightNeverSeenGetsItEarly",
     [](FactHistory& history) { KnowAllBut(history, {{7, 8}}, kToday - 2); },
     [](const std::vector<Fact>& set, const FactHistory&) {
       EXPECT_LT(PlaceOf(set, {7, 8}), 5u);
     }},
    {"AFactKnownAMonthAgoComesBack",
     [](FactHistory& history) {
       // The others were known today and rest until tomorrow, while the one-day spell of 4 + 5
       // ended 29 days ago.
       KnowAllBut(history, {{4, 5}}, kToday);
       Know(history, {4, 5}, kToday - 30);
     },
     [](const std::vector<Fact>& set, const FactHistory&) {
       EXPECT_EQ(set.front(), (Fact{4, 5}));  // the only one due; the rest rest
     }},
    {"WrongComesBeforeSlow",
     [](FactHistory& history) {
       // The slow fact is added first, so the order of adding cannot be what puts the wrong one in
       // front.
       history.Add({3, 3}, kSlow, kToday - 1);
       history.Add({8, 6}, kWrong, kToday - 1);
     },
     [](const std::vector<Fact>& set, const FactHistory&) {
       EXPECT_EQ(set[0], (Fact{8, 6}));
       EXPECT_EQ(set[1], (Fact{3, 3}));
     }},
    {"ManyFactsInTheMakingTakeNoNewOnes",
     [](FactHistory& history) {
       for (int a = 3; a <= 9; ++a) {
         history.Add({a, 4}, kWrong, kToday - 1);
         history.Add({a, 5}, kSlow, kToday - 1);
       }
     },
     [](const std::vector<Fact>& set, const FactHistory& history) {
       EXPECT_EQ(NewFactsIn(set, history), 0u);
       EXPECT_EQ(set.size(), 14u);  // all fourteen in the making, none twice
       for (size_t i = 0; i < 7; ++i) EXPECT_EQ(history.Of(set[i]).last.right, false) << i;
     }},
    {"NewFactsFollowTheTeachingOrderPastWhatIsKnown",
     [](FactHistory& history) {
       // Adding 1 and 2 is known: the doubles come next.
       for (int i = 0; i < kFacts; ++i) {
         const Fact fact = FactAt(i);
         // These are the 32 facts at the start of the teaching order. Known today, they are not
         // due either, so the set begins with the 33rd, 3 + 3.
         if (std::min(fact.addend1, fact.addend2) <= 2) Know(history, fact, kToday);
       }
     },
     [](const std::vector<Fact>& set, const FactHistory&) {
       EXPECT_EQ(set[0], (Fact{3, 3}));
       EXPECT_EQ(set[1], (Fact{4, 4}));
       EXPECT_EQ(set[2], (Fact{5, 5}));
     }},
    {"AKnownFactStillInItsSpellStaysOutWhileOthersAreDue",
     [](FactHistory& history) {
       // Known on three days running: it rests seven days, and two have passed.
       for (int day = kToday - 4; day <= kToday - 2; ++day) history.Add({6, 3}, kQuick, day);
       history.Add({6, 3}, kQuick, kToday - 2);
       // With a spell of seven days 6 + 3 is due on kToday + 5. The others were known on a single
       // day 20 days ago, so they are long due and leave no need for a resting fact.
       KnowAllBut(history, {{6, 3}}, kToday - 20);
     },
     [](const std::vector<Fact>& set, const FactHistory&) {
       EXPECT_EQ(PlaceOf(set, {6, 3}), set.size());
     }},
};

class PracticeSet : public ::testing::TestWithParam<PupilCase> {};

TEST_P(PracticeSet, IsChosenFromThePupilsAnswers) {
  FactHistory history;
  GetParam().answers(history);
  const std::vector<Fact> set = ChooseFacts(history, kToday, 7);
  // These stop the test before expect runs, which reads places such as set[3] without checking the
  // size.
  ASSERT_GE(set.size(), static_cast<size_t>(kLeastSetSize));
  ASSERT_LE(set.size(), static_cast<size_t>(kSetSize));
  for (size_t i = 1; i < set.size(); ++i) EXPECT_NE(set[i], set[i - 1]) << "twice running at " << i;
  EXPECT_LE(NewFactsIn(set, history), static_cast<size_t>(kMostNewFacts));
  GetParam().expect(set, history);
  // The same answers, day and seed: the same set.
  EXPECT_EQ(ChooseFacts(history, kToday, 7), set);
}

INSTANTIATE_TEST_SUITE_P(Table, PracticeSet, ::testing::ValuesIn(kPupils),
                         test_support::CaseName{});

struct SpellCase {
  const char* name;
  int daysKnown;  // days with quick right answers in a row
  int spell;
};
void PrintTo(const SpellCase& c, std::ostream* out) { *out << c.name; }
class KnownFactSpell : public ::testing::TestWithParam<SpellCase> {};

TEST_P(KnownFactSpell, GrowsWithTheDaysAFactStaysKnown) {
  FactHistory history;
  const int lastDay = kToday - 40;
  // d counts down so that the days go in oldest first: 3 days known gives lastDay - 2, lastDay -
  // 1, lastDay.
  for (int d = GetParam().daysKnown - 1; d >= 0; --d) {
    history.Add({5, 7}, kQuick, lastDay - d);
    history.Add({5, 7}, kQuick, lastDay - d);
  }
  EXPECT_EQ(SpellDays(history.Of({5, 7})), GetParam().spell);
  // Due on the day its spell ends, not the day before.
  const int dueDay = lastDay + GetParam().spell;
  EXPECT_TRUE(IsDue(history.Of({5, 7}), dueDay));
  EXPECT_FALSE(IsDue(history.Of({5, 7}), dueDay - 1));
}

INSTANTIATE_TEST_SUITE_P(Table, KnownFactSpell,
                         ::testing::Values(SpellCase{"OneDay", 1, 1}, SpellCase{"TwoDays", 2, 3},
                                           SpellCase{"ThreeDays", 3, 7},
                                           SpellCase{"FourDays", 4, 14},
                                           SpellCase{"AMonthStaysAtTheLongest", 30, 14}),
                         test_support::CaseName{});

TEST(PracticeSet, TheSeedOrdersFactsOfTheSameStanding) {
  FactHistory history;
  for (int a = 1; a <= 8; ++a) history.Add({a, 9}, kWrong, kToday - 1);
  std::vector<std::vector<Fact>> sets;
  for (uint64_t seed = 0; seed < 6; ++seed) sets.push_back(ChooseFacts(history, kToday, seed));
  // std::unique drops only equal neighbours, so the sets are sorted first, by fact index. More
  // than one left means that some seed changed the set; the six need not all differ.
  std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](Fact x, Fact y) { return FactIndex(x) < FactIndex(y); });
  });
  EXPECT_GT(std::unique(sets.begin(), sets.end()) - sets.begin(), 1);
}

TEST(TeachingOrder, AddingOneAndTwoThenDoublesThenMakingTenThenTheRest) {
  const auto& order = TeachingOrder();
  EXPECT_EQ(order[0], (Fact{1, 1}));
  // 17 facts with a 1, then 15 more with a 2.
  EXPECT_EQ(order[31], (Fact{2, 9}));
  // The places add up: the facts with a 1 or a 2 take 0 to 31, the seven doubles from 3 + 3 take
  // 32 to 38, the four remaining sums of ten take 39 to 42, and the other 38 facts run to 80.
  EXPECT_EQ(order[32], (Fact{3, 3}));
  EXPECT_EQ(order[38], (Fact{9, 9}));
  EXPECT_EQ(order[39], (Fact{7, 3}));
  EXPECT_EQ(order[42], (Fact{4, 6}));
  EXPECT_EQ(order[80], (Fact{8, 9}));
  std::vector<int> seen;
  for (const Fact fact : order) seen.push_back(FactIndex(fact));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

}  // namespace
}  // namespace tutor::facts
