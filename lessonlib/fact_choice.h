// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which facts a pupil practises next: a pure choice from the pupil's answers, today's date and a
// seed, so that the same answers on the same day with the same seed give the same set.
//
// Facts tried but not yet known come first (wrong at their last try before right but slow);
// while few facts are in the making, up to three new ones join them in a teaching order
// (adding 1 and 2, the doubles, making ten, the rest); known facts come back once their spell
// is over, a spell growing with the days a fact has stayed known (1, 3, 7, then 14 days), so
// that they stay known. A set that is still short takes known facts whose spell is nearly over,
// then goes round its facts again.
#include <array>
#include <cstdint>
#include <vector>

#include "lessonlib/fact_grid.h"

namespace tutor::facts {

inline constexpr int kSetSize = 15;
inline constexpr int kLeastSetSize = 10;
inline constexpr int kMostNewFacts = 3;
// New facts wait while this many tried facts are not yet known.
inline constexpr int kMostFactsInTheMaking = 9;
// A set keeps this many places for known facts that are due, when it has them.
inline constexpr int kReviewPlaces = 3;
inline constexpr std::array<int, 4> kSpellDays = {1, 3, 7, 14};

// The 81 facts in the order they are taught.
const std::array<Fact, kFacts>& TeachingOrder();

// The days a known fact rests before it comes back.
int SpellDays(const FactRecord& record);
// True when a known fact's spell is over on that day.
bool IsDue(const FactRecord& record, int today);

// The set: at least kLeastSetSize facts and at most kSetSize, never the same fact twice running
// when it holds more than one fact.
std::vector<Fact> ChooseFacts(const FactHistory& history, int today, uint64_t seed);

}  // namespace tutor::facts
