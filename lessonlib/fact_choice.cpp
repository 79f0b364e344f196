// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/fact_choice.h"

#include <algorithm>

namespace tutor::facts {

namespace {

// Builds a practice set by sorting the facts into four lists by standing, ordering them, and
// filling a limited number of places from one list after another. The teaching order settles which
// new facts come first. One generator runs through the shuffles in turn, so changing their order
// changes what a seed gives.
enum class TeachingGroup { kAddingOneOrTwo, kDouble, kMakingTen, kTheRest };

TeachingGroup GroupOf(Fact fact) {
  // The order of the tests decides facts that fit two groups: 2+2 counts as adding two, not as a
  // double, and 5+5 as a double, not as making ten.
  if (std::min(fact.addend1, fact.addend2) <= 2) return TeachingGroup::kAddingOneOrTwo;
  if (fact.addend1 == fact.addend2) return TeachingGroup::kDouble;
  if (fact.addend1 + fact.addend2 == 10) return TeachingGroup::kMakingTen;
  return TeachingGroup::kTheRest;
}

// Inside a group: the smaller facts first, and the bigger number first, which is where a child
// counts on from.
bool TaughtBefore(Fact a, Fact b) {
  if (GroupOf(a) != GroupOf(b)) return GroupOf(a) < GroupOf(b);
  const int smallerA = std::min(a.addend1, a.addend2), smallerB = std::min(b.addend1, b.addend2);
  if (smallerA != smallerB) return smallerA < smallerB;
  const int sumA = a.addend1 + a.addend2, sumB = b.addend1 + b.addend2;
  if (sumA != sumB) return sumA < sumB;
  // Only a pair and its swap get this far: 5+3 comes before 3+5. No two different facts tie, so
  // std::sort can give only one order.
  return a.addend1 > b.addend1;
}

// A small generator of our own, so that a seed gives the same set on every machine.
class SplitMix {
 public:
  explicit SplitMix(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  size_t Below(size_t bound) { return static_cast<size_t>(Next() % bound); }

 private:
  uint64_t state_;
};

struct Candidate {
  Fact fact;
  int rank = 0;  // smaller comes first within its kind
};

void Shuffle(std::vector<Candidate>& candidates, SplitMix& dice) {
  for (size_t i = candidates.size(); i > 1; --i) std::swap(candidates[i - 1], candidates[dice.Below(i)]);
}

// Shuffled first, so that the seed decides between facts of the same rank.
void Order(std::vector<Candidate>& candidates, SplitMix& dice) {
  Shuffle(candidates, dice);
  // The sort must be stable, or the shuffled order of equal ranks would be lost.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
}

void Take(std::vector<Fact>& set, std::vector<Candidate>& from, size_t count) {
  const size_t taken = std::min(count, from.size());
  for (size_t i = 0; i < taken; ++i) set.push_back(from[i].fact);
  from.erase(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(taken));
}

}  // namespace

const std::array<Fact, kFacts>& TeachingOrder() {
  static const std::array<Fact, kFacts> order = [] {
    std::array<Fact, kFacts> facts{};
    for (int i = 0; i < kFacts; ++i) facts[static_cast<size_t>(i)] = FactAt(i);
    std::sort(facts.begin(), facts.end(), TaughtBefore);
    return facts;
  }();
  return order;
}

int SpellDays(const FactRecord& record) {
  // Runs below 1 count as 1 and runs above 4 as 4: a run of 0 gives 1 day, 3 gives 7, and 9 gives
  // 14.
  const int days = std::clamp(record.quickRunDays, 1, static_cast<int>(kSpellDays.size()));
  return kSpellDays[static_cast<size_t>(days - 1)];
}

bool IsDue(const FactRecord& record, int today) {
  return today - record.lastDay >= SpellDays(record);
}

std::vector<Fact> ChooseFacts(const FactHistory& history, int today, uint64_t seed) {
  SplitMix dice(seed);
  std::vector<Candidate> inTheMaking, fresh, due, resting;
  for (const Fact fact : TeachingOrder()) {
    const FactRecord& record = history.Of(fact);
    switch (record.Standing()) {
      case FactStanding::kWrong:
        inTheMaking.push_back({fact, 0});
        break;
      case FactStanding::kRightSlow:
        inTheMaking.push_back({fact, 1});
        break;
      case FactStanding::kNotSeen:
        fresh.push_back({fact, static_cast<int>(fresh.size())});  // in teaching order
        break;
      case FactStanding::kKnown: {
        // Overdue facts first, the longest overdue before the others.
        const int overdue = today - record.lastDay - SpellDays(record);
        (IsDue(record, today) ? due : resting).push_back({fact, -overdue});
        break;
      }
    }
  }
  Order(inTheMaking, dice);
  Order(due, dice);
  // The rank here is the days left: a lastDay 4 days back with a spell of 7 gives rank 3, behind a
  // fact with one day left.
  Order(resting, dice);

  const size_t making = inTheMaking.size();
  const size_t newCount =
      making >= static_cast<size_t>(kMostFactsInTheMaking)
          ? 0
          : std::min<size_t>(kMostNewFacts, static_cast<size_t>(kMostFactsInTheMaking) - making);
  const size_t reviewPlaces = std::min<size_t>(kReviewPlaces, due.size());
  const size_t size = kSetSize;

  std::vector<Fact> set;
  // Places for new and due facts are held back first. With 7 in the making, 20 fresh and 5 due, 2
  // places are held for new facts and 3 for review, so up to 10 may go here. All 7 do, then 2
  // fresh, 5 due and 1 resting make 15.
  Take(set, inTheMaking, size - std::min(size, std::min(newCount, fresh.size()) + reviewPlaces));
  Take(set, fresh, std::min(newCount, size - set.size()));
  Take(set, due, size - set.size());
  Take(set, inTheMaking, size - set.size());
  Take(set, resting, size - set.size());

  // A short set goes round its facts again, never one fact twice running.
  const size_t distinct = set.size();
  // A pupil with no answers yet gets 3 new facts, repeated in the same order until the set holds
  // 10.
  for (size_t i = 0; distinct > 0 && set.size() < static_cast<size_t>(kLeastSetSize); ++i) {
    set.push_back(set[i % distinct]);
  }
  return set;
}

}  // namespace tutor::facts
