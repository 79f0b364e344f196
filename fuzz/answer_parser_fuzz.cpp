// SPDX-License-Identifier: GPL-3.0-or-later
// Answer text of any bytes: the parser reads it in one pass whatever its quotes and gives only
// answers of facts 1 + 1 to 9 + 9 with answers and times in range, every one of which reads back
// the same from the line this program would write for it (when its names are as a score record
// keeps them); the facts grid built from the same text counts every answer once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "lessonlib/csv_lines.h"
#include "lessonlib/answer_log.h"
#include "lessonlib/fact_grid.h"
#include "lessonlib/score_record.h"

namespace {

using tutor::score::AnswerRecord;

// Fields the writer guards with an apostrophe come back with it, so they cannot read back alike.
bool Guarded(const std::string& field) {
  return !field.empty() && std::strchr("=+-@\t\r'", field.front()) != nullptr;
}

bool Same(const AnswerRecord& a, const AnswerRecord& b) {
  return a.date == b.date && a.time == b.time && a.pupil.recordName == b.pupil.recordName &&
         a.pupil.greetName == b.pupil.greetName && a.lesson == b.lesson && a.mode == b.mode &&
         a.firstAddend == b.firstAddend && a.secondAddend == b.secondAddend &&
         a.answer == b.answer && a.mark == b.mark && a.milliseconds == b.milliseconds;
}

// A name the writer keeps whole: no longer than its field, no blanks at its end.
bool KeptWhole(const std::string& name, int width) {
  return tutor::score::StoredKey(name, width) == name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t answers = 0;
  for (const AnswerRecord& answer : tutor::answers::ParseAnswers(text)) {
    ++answers;
    FUZZ_CHECK(answer.firstAddend >= 1 && answer.firstAddend <= 9);
    FUZZ_CHECK(answer.secondAddend >= 1 && answer.secondAddend <= 9);
    FUZZ_CHECK(!answer.answer.empty() && answer.answer.size() <= 2);
    FUZZ_CHECK(answer.milliseconds >= 0 && answer.milliseconds <= 999999);
    FUZZ_CHECK(answer.date.size() == 10 && answer.time.size() == 8);
    if (Guarded(answer.pupil.recordName) || Guarded(answer.pupil.greetName) ||
        Guarded(answer.lesson) ||
        !KeptWhole(answer.pupil.recordName, tutor::score::kRecordNameWidth) ||
        !KeptWhole(answer.pupil.greetName, tutor::score::kGreetNameWidth)) {
      continue;
    }
    // Written again, a line within the readers' limit reads back the same; a longer one (a
    // lesson name of hundreds of quotes, doubled when written) reads as damaged, never as
    // another answer.
    const std::string line = tutor::answers::AnswerLine(answer);
    const auto again = tutor::answers::ParseAnswers(line);
    if (line.size() > tutor::csv::kLongestLine) {
      FUZZ_CHECK(again.empty());
      continue;
    }
    FUZZ_CHECK(again.size() == 1 && Same(again.front(), answer));
  }
  size_t tries = 0;
  for (const auto& pupil : tutor::facts::FactsOfPupils(text)) {
    const tutor::facts::FactGrid grid = tutor::facts::GridOf(pupil.history);
    int cells = 0;
    for (auto standing : {tutor::facts::FactStanding::kNotSeen, tutor::facts::FactStanding::kWrong,
                          tutor::facts::FactStanding::kRightSlow,
                          tutor::facts::FactStanding::kKnown}) {
      cells += grid.Count(standing);
    }
    FUZZ_CHECK(cells == tutor::facts::kFacts);
    for (const auto& record : pupil.history.facts) tries += static_cast<size_t>(record.tries);
  }
  FUZZ_CHECK(tries == answers);
  return 0;
}
