// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of the 81 addition facts 1 + 1 to 9 + 9 a pupil knows, from the pupil's timed answers:
// a fact is known when its last two tries were both right within three seconds. Pure: the
// caller reads answers.csv once.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tutor::facts {

inline constexpr int kLargestAddend = 9;
inline constexpr int kFacts = kLargestAddend * kLargestAddend;
// Right within this time is from memory; a pupil who counts takes longer.
inline constexpr int kQuickMilliseconds = 3000;

struct Fact {
  int addend1 = 0;
  int addend2 = 0;
  bool operator==(const Fact&) const = default;
};

// 0 to 80, first addend by second: 1 + 1 is 0, 1 + 2 is 1, 2 + 1 is 9.
constexpr int FactIndex(Fact fact) {
  return (fact.addend1 - 1) * kLargestAddend + (fact.addend2 - 1);
}
constexpr Fact FactAt(int index) {
  return {index / kLargestAddend + 1, index % kLargestAddend + 1};
}

enum class FactStanding { kNotSeen, kWrong, kRightSlow, kKnown };

struct Try {
  bool right = false;
  int milliseconds = 0;
  bool Quick() const { return right && milliseconds <= kQuickMilliseconds; }
};

// What the answers say of one fact.
struct FactRecord {
  int tries = 0;
  Try last;
  Try beforeLast;
  int lastDay = 0;  // DayNumber of the last try
  // The quick right answers that end its tries, and on how many days they came: the spells
  // between reviews of a known fact grow with the days it has stayed known.
  int quickRun = 0;
  int quickRunDays = 0;
  int lastQuickDay = -1;

  void Add(Try attempt, int day);
  FactStanding Standing() const;
};

// One pupil's facts, answer by answer in the order they were given.
struct FactHistory {
  std::array<FactRecord, kFacts> facts{};
  void Add(Fact fact, Try attempt, int day) {
    facts[static_cast<size_t>(FactIndex(fact))].Add(attempt, day);
  }
  const FactRecord& Of(Fact fact) const { return facts[static_cast<size_t>(FactIndex(fact))]; }
};

struct FactGrid {
  std::array<FactStanding, kFacts> cells{};
  FactStanding At(Fact fact) const { return cells[static_cast<size_t>(FactIndex(fact))]; }
  int Count(FactStanding standing) const;
  int Known() const { return Count(FactStanding::kKnown); }
};
FactGrid GridOf(const FactHistory& history);

// Days since 1970-01-01 of a date written YYYY-MM-DD; -1 for anything else or a day the
// calendar does not have.
int DayNumber(std::string_view isoDate);

// A pupil of answers.csv and the facts the pupil's answers show.
struct PupilFacts {
  std::string recordName;
  std::string greetName;
  FactHistory history;
};
// Every pupil who answered, in the order of each one's first answer; one pass over the text.
std::vector<PupilFacts> FactsOfPupils(std::string_view answersText);
// One pupil's facts alone.
FactHistory FactsOfPupil(std::string_view answersText, std::string_view recordName,
                         std::string_view greetName);

// A fact of the class, and how many of the pupils know it and have tried it.
struct ClassFact {
  Fact fact;
  int knownBy = 0;
  int triedBy = 0;
};
// The facts the fewest of the pupils know, at most `most` of them: fewest knowing first, then
// the most tried (a fact many tried and few know is hard), then in grid order.
std::vector<ClassFact> WeakestFacts(const std::vector<FactGrid>& grids, size_t most);

}  // namespace tutor::facts
