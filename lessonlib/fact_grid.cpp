// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/fact_grid.h"

#include <algorithm>
#include <unordered_map>

#include "lessonlib/answer_log.h"

namespace tutor::facts {

// Moves the previous try into beforeLast, which Standing needs, then extends or ends the quick
// run. Quick right answers on days 5, 5 and 7 leave quickRun at 3 and quickRunDays at 2; a slow or
// wrong one after them sets both to 0.
void FactRecord::Add(Try attempt, int day) {
  ++tries;
  beforeLast = last;
  last = attempt;
  lastDay = day;
  if (attempt.Quick()) {
    ++quickRun;
    // Compares with the preceding quick answer's day only, so tries must arrive in day order for a
    // day to count once. The -1 of an empty run matches no day from 0 up, so a run's first answer
    // counts its day.
    if (day != lastQuickDay) ++quickRunDays;
    lastQuickDay = day;
  } else {
    quickRun = 0;
    quickRunDays = 0;
    lastQuickDay = -1;
  }
}

FactStanding FactRecord::Standing() const {
  if (tries == 0) return FactStanding::kNotSeen;
  if (!last.right) return FactStanding::kWrong;
  // One quick right answer is not enough: a fact tried once stands at kRightSlow, however fast it
  // was.
  if (tries >= 2 && last.Quick() && beforeLast.Quick()) return FactStanding::kKnown;
  return FactStanding::kRightSlow;
}

int FactGrid::Count(FactStanding standing) const {
  return static_cast<int>(std::count(cells.begin(), cells.end(), standing));
}

FactGrid GridOf(const FactHistory& history) {
  FactGrid grid;
  for (size_t i = 0; i < grid.cells.size(); ++i) grid.cells[i] = history.facts[i].Standing();
  return grid;
}

int DayNumber(std::string_view isoDate) {
  if (isoDate.size() != 10 || isoDate[4] != '-' || isoDate[7] != '-') return -1;
  int parts[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8};
  const size_t lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (size_t i = 0; i < lengths[p]; ++i) {
      const char c = isoDate[starts[p] + i];
      if (c < '0' || c > '9') return -1;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  const int year = parts[0], month = parts[1], day = parts[2];
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month is tested before it indexes kDays; the short circuit keeps month 0 or 13 out of the
  // table.
  if (year < 1970 || month < 1 || month > 12 || day < 1 ||
      day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) {
    return -1;
  }
  // Days from the civil calendar, counting years from March so that the leap day comes last.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yearOfEra = y - era * 400;
  // March counts as month 0 and January as 10. For 1970-01-01, y is 1969, era 4, yearOfEra 369 and
  // dayOfYear 306, so dayOfEra is 135080 and the result 584388 + 135080 - 719468 = 0.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

namespace {

// Answers come day by day: the day of the last date read is kept for the next answer.
struct DayCache {
  std::string date;
  int day = 0;
  int Of(std::string_view isoDate) {
    if (isoDate != date) {
      date.assign(isoDate);
      // A date that cannot be read becomes day 0, which keeps it apart from the -1 that marks no
      // quick run.
      day = std::max(DayNumber(isoDate), 0);
    }
    return day;
  }
};

void AddAnswer(FactHistory& history, const answers::AnswerView& answer, DayCache& days) {
  const int day = days.Of(answer.date);
  history.Add({answer.firstAddend, answer.secondAddend},
              {answer.mark == score::AnswerMark::kRight, answer.milliseconds},
              day);
}

}  // namespace

std::vector<PupilFacts> FactsOfPupils(std::string_view answersText) {
  std::vector<PupilFacts> pupils;
  std::unordered_map<std::string, size_t> found;
  std::string key;  // reused, so that finding a pupil allocates nothing
  DayCache days;
  answers::ForEachAnswer(answersText, [&](const answers::AnswerView& answer) {
    key.assign(answer.recordName);
    key += '\n';  // in no name: names are typed on one line
    key += answer.greetName;
    auto place = found.find(key);
    if (place == found.end()) {
      // The map holds positions, not pointers, because pupils may move its elements as it grows.
      place = found.emplace(key, pupils.size()).first;
      pupils.push_back({std::string(answer.recordName), std::string(answer.greetName), {}});
    }
    AddAnswer(pupils[place->second].history, answer, days);
  });
  return pupils;
}

FactHistory FactsOfPupil(std::string_view answersText, std::string_view recordName,
                         std::string_view greetName) {
  FactHistory history;
  DayCache days;
  answers::ForEachAnswer(answersText, [&](const answers::AnswerView& answer) {
    if (answer.recordName == recordName && answer.greetName == greetName) {
      AddAnswer(history, answer, days);
    }
  });
  return history;
}

std::vector<ClassFact> WeakestFacts(const std::vector<FactGrid>& grids, size_t most) {
  std::vector<ClassFact> facts;
  // Facts nobody has tried are listed too, with both counts 0, so they sort among the least known.
  for (int i = 0; i < kFacts; ++i) {
    ClassFact fact{FactAt(i), 0, 0};
    for (const FactGrid& grid : grids) {
      const FactStanding standing = grid.cells[static_cast<size_t>(i)];
      if (standing == FactStanding::kKnown) ++fact.knownBy;
      if (standing != FactStanding::kNotSeen) ++fact.triedBy;
    }
    facts.push_back(fact);
  }
  // The sort must be stable: facts equal in both counts keep the grid order in which they were
  // added. Of two facts known by 2 pupils, one tried by 9 comes before one tried by 4.
  std::stable_sort(facts.begin(), facts.end(), [](const ClassFact& a, const ClassFact& b) {
    if (a.knownBy != b.knownBy) return a.knownBy < b.knownBy;
    return a.triedBy > b.triedBy;
  });
  if (facts.size() > most) facts.resize(most);
  return facts;
}

}  // namespace tutor::facts
