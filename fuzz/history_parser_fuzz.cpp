// SPDX-License-Identifier: GPL-3.0-or-later
// History text of any bytes: the parser reads it in one pass whatever its quotes and gives only
// entries whose counts are whole numbers in range from lines within the one limit the writer
// keeps too, and every entry it gives that the writer would write reads back the same from the
// line written for it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "lessonlib/score_history.h"

namespace {

using tutor::history::HistoryEntry;

// Fields the writer guards with an apostrophe come back with it, so they cannot read back alike.
bool Guarded(const std::string& field) {
  return !field.empty() && std::strchr("=+-@\t\r'", field.front()) != nullptr;
}

bool Same(const HistoryEntry& a, const HistoryEntry& b) {
  return a.date == b.date && a.time == b.time && a.recordName == b.recordName &&
         a.greetName == b.greetName && a.lesson == b.lesson && a.modeSlot == b.modeSlot &&
         a.problems == b.problems && a.right == b.right;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const HistoryEntry& entry : tutor::history::ParseHistory(text)) {
    for (int count : {entry.lesson, entry.modeSlot, entry.problems, entry.right}) {
      FUZZ_CHECK(count >= 0 && count <= 999999);
    }
    const size_t fields =
        entry.date.size() + entry.time.size() + entry.recordName.size() + entry.greetName.size();
    FUZZ_CHECK(fields <= size);
    FUZZ_CHECK(fields <= tutor::history::kLongestLine);
    if (Guarded(entry.date) || Guarded(entry.time) || Guarded(entry.recordName) ||
        Guarded(entry.greetName)) {
      continue;
    }
    const std::string line = tutor::history::EntryLine(entry);
    // The writer refuses a line beyond the limit (AppendEntry), so it is never read back.
    if (line.size() > tutor::history::kLongestLine) continue;
    const auto again = tutor::history::ParseHistory(line);
    FUZZ_CHECK(again.size() == 1 && Same(again.front(), entry));
  }
  return 0;
}
