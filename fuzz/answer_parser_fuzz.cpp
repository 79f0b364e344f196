// SPDX-License-Identifier: GPL-3.0-or-later
// Answer text of any bytes: the parser reads it in one pass whatever its quotes and gives only
// answers of facts 1 + 1 to 9 + 9 with answers and times in range, every one of which reads back
// the same from the line this program would write for it; the facts grid built from the same
// text counts each of the 81 facts once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "lessonlib/answer_log.h"
#include "lessonlib/fact_grid.h"

namespace {

using tutor::answers::AnswerRecord;

// Fields the writer guards with an apostrophe come back with it, so they cannot read back alike.
bool Guarded(const std::string& field) {
  return !field.empty() && std::strchr("=+-@\t\r'", field.front()) != nullptr;
}

bool Same(const AnswerRecord& a, const AnswerRecord& b) {
  return a.date == b.date && a.time == b.time && a.recordName == b.recordName &&
         a.greetName == b.greetName && a.lesson == b.lesson && a.mode == b.mode &&
         a.addend1 == b.addend1 && a.addend2 == b.addend2 && a.given == b.given &&
         a.judgement == b.judgement && a.milliseconds == b.milliseconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t answers = 0;
  for (const AnswerRecord& answer : tutor::answers::ParseAnswers(text)) {
    ++answers;
    FUZZ_CHECK(answer.addend1 >= 1 && answer.addend1 <= 9);
    FUZZ_CHECK(answer.addend2 >= 1 && answer.addend2 <= 9);
    FUZZ_CHECK(answer.given >= 0 && answer.given <= 99);
    FUZZ_CHECK(answer.milliseconds >= 0 && answer.milliseconds <= 999999);
    FUZZ_CHECK(answer.date.size() == 10 && answer.time.size() == 8);
    if (Guarded(answer.recordName) || Guarded(answer.greetName) || Guarded(answer.lesson)) {
      continue;
    }
    const auto again = tutor::answers::ParseAnswers(tutor::answers::AnswerLine(answer));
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
