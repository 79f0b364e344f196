// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/score_merge.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"

namespace tutor::score {

namespace {

// Merges imported score files and histories into the ones here, in memory, leaving the inputs
// unchanged. MergeScoreFiles pairs records by their name bytes, appends pupils it does not find,
// and asks TakesImported slot by slot whether the imported result replaces the one held. That
// answer rests on ResultDates, which must be filled from the histories through Add before the
// merge. MergeHistories joins the lines of two histories and sorts them by moment. The LooksLike
// functions judge by content whether bytes have the form of a score file or a history.
constexpr size_t kRecord = kRecordLength;
constexpr size_t kSlot = 4;

std::string_view RecordAt(std::string_view file, size_t index) {
  return file.substr(index * kRecord, kRecord);
}

std::string_view Names(std::string_view record) { return record.substr(0, kDigitsOffset); }

// A slot no lesson has written a set into: zeros, blanks or the zero bytes of a torn record.
bool NeverTried(std::string_view slot) {
  // The length 3 is given because the set of characters contains a zero byte, at which a plain
  // literal would end.
  return slot.find_first_not_of(std::string_view("0 \0", 3)) == std::string_view::npos;
}

// The first two characters are the count of problems. "0005" is therefore not untried, yet holds
// no set.
bool HoldsASet(std::string_view slot) { return DecodeCount(slot.substr(0, 2)) > 0; }

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // With no line feed left, the rest of the text is the last line, so a file without a final
    // line end loses nothing. The views point into the caller's text, which must outlive them.
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The date and the time: the line up to its second comma.
std::string_view Moment(std::string_view line) {
  const size_t first = line.find(',');
  if (first == std::string_view::npos) return line;
  // Without a second comma the whole line is returned, so a damaged line still has something to
  // sort by.
  return line.substr(0, line.find(',', first + 1));
}

bool ReadsAsEntry(std::string_view line) {
  bool entry = false;
  history::ForEachEntry(line, [&](const history::HistoryEntryView&) { entry = true; });
  return entry;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  return text;
}

std::string_view HeaderOf(std::string_view text) {
  text = WithoutByteOrderMark(text);
  // Cut at the first line feed before splitting, so a long history is not split just to see its
  // header. A blank first line gives an empty header, which matches nothing.
  const std::vector<std::string_view> lines = Lines(text.substr(0, text.find('\n')));
  return lines.empty() ? std::string_view() : lines.front();
}

std::string HistoryHeader() {
  const std::string header = history::HeaderLine();
  return header.substr(0, header.find('\r'));
}

}  // namespace

bool LooksLikeScoreFile(std::string_view bytes) {
  if (bytes.size() < kRecord) return false;
  // Whole records are checked and a torn end is ignored: of 120 bytes, two records of 54 are read
  // and 12 bytes are not.
  for (size_t i = 0; i < bytes.size() / kRecord; ++i) {
    const std::string_view record = RecordAt(bytes, i);
    for (size_t at = 0; at < kRecord; ++at) {
      const auto c = static_cast<unsigned char>(record[at]);
      const bool fits = at < static_cast<size_t>(kDigitsOffset)
                            ? c >= 32 && c < 127
                            : c == ' ' || (c >= '0' && c <= '9');
      if (!fits) return false;
    }
  }
  return true;
}

bool LooksLikeHistory(std::string_view text) { return HeaderOf(text) == HistoryHeader(); }

bool LooksLikeHistoryWithSemicolons(std::string_view text) {
  std::string header = HistoryHeader();
  std::replace(header.begin(), header.end(), ',', ';');
  return HeaderOf(text) == header;
}

namespace {

constexpr size_t kSlots = kDigitsLength / kSlot;

// The digits are part of the key, so a date is found only for exactly the result the slot holds.
// Both callers count the offset from the start of the record; offsets four apart give different
// characters, which keeps the slots apart.
std::string DateKey(std::string_view nameFields, size_t slotOffset, std::string_view slot) {
  std::string key(nameFields);
  key += static_cast<char>('0' + slotOffset / kSlot);
  key += slot;
  return key;
}

// Whether the slot's result gives way to the imported one.
bool TakesImported(std::string_view held, std::string_view theirs, const ResultDates& heldDates,
                   const ResultDates& theirDates, std::string_view names, size_t offset) {
  // An untried slot needs no dates, but takes nothing from an import that holds no set either.
  if (NeverTried(held)) return HoldsASet(theirs);
  // A damaged slot, and a result no line dates, are never dated: they stay.
  const std::optional<std::string_view> heldEnded = heldDates.Of(names, offset, held);
  const std::optional<std::string_view> theirsEnded = theirDates.Of(names, offset, theirs);
  // Strictly later: on equal moments the held result stays.
  return heldEnded && theirsEnded && *theirsEnded > *heldEnded;
}

// kNone marks a slot still as it was here, kAppended one that came with an added pupil; the other
// two have been counted.
enum class SlotChange : char { kNone, kFilled, kUpdated, kAppended };

}  // namespace

void ResultDates::Add(std::string_view history) {
  history::ForEachEntry(history, [&](const history::HistoryEntryView& entry) {
    if (entry.lesson < 1 || entry.lesson > kLessons || entry.modeSlot < 1 ||
        entry.modeSlot > kModeSlots) {
      return;
    }
    std::optional<std::string> ended = history::SetMoment(entry.date, entry.time);
    if (!ended) return;
    // The names are brought to the form of the record's fields, because Of is asked with the raw
    // name bytes of a record.
    const std::string names =
        FieldText(entry.recordName, kRecordNameWidth) + FieldText(entry.greetName, kGreetNameWidth);
    const size_t offset = kDigitsOffset + SlotOffset(entry.lesson, entry.modeSlot);
    std::string& newest =
        newest_[DateKey(names, offset, EncodeCount(entry.problems) + EncodeCount(entry.right))];
    // A new key starts as empty text, which is less than any moment, so the latest one wins
    // whatever the order of the lines or of the calls to Add.
    if (*ended > newest) newest = std::move(*ended);
  });
}

std::optional<std::string_view> ResultDates::Of(std::string_view nameFields, size_t slotOffset,
                                                std::string_view slot) const {
  const auto found = newest_.find(DateKey(nameFields, slotOffset, slot));
  if (found == newest_.end()) return std::nullopt;
  return found->second;
}

ScoreFileMerge MergeScoreFiles(std::string_view here, const std::vector<std::string_view>& imported,
                               const ResultHistories& histories) {
  ScoreFileMerge merge{std::string(here)};
  // Rounded up to whole records so that appended ones start on a boundary: 100 bytes become 108,
  // and NeverTried reads the added zero bytes as untried.
  merge.bytes.resize(((here.size() + kRecord - 1) / kRecord) * kRecord, '\0');
  // Where each slot's result came from: here, dated by the history here, or an import, dated by
  // every history; and whether this merge has counted it already.
  std::vector<SlotChange> changes(merge.bytes.size() / kRecord * kSlots, SlotChange::kNone);
  for (const std::string_view file : imported) {
    for (size_t i = 0; i < file.size() / kRecord; ++i) {
      const std::string_view record = RecordAt(file, i);
      // Records appended from an import count too, so a pupil twice in them is added once.
      const size_t records = merge.bytes.size() / kRecord;
      size_t match = records;
      // The first record with the same names takes the results; a later duplicate here is left as
      // it is.
      for (size_t j = 0; j < records; ++j) {
        if (Names(RecordAt(merge.bytes, j)) == Names(record)) {
          match = j;
          break;
        }
      }
      if (match == records) {
        merge.bytes.append(record);
        changes.resize(changes.size() + kSlots, SlotChange::kAppended);
        ++merge.pupilsAdded;
        continue;
      }
      for (size_t slot = 0; slot < kSlots; ++slot) {
        const size_t offset = kDigitsOffset + slot * kSlot;
        const size_t at = match * kRecord + offset;
        const std::string_view held = std::string_view(merge.bytes).substr(at, kSlot);
        const std::string_view theirs = record.substr(offset, kSlot);
        SlotChange& change = changes[match * kSlots + slot];
        // The same digits may have been scored at another time elsewhere. Dating an untouched slot
        // by the imported histories could make the result here seem newer than it is.
        const ResultDates& heldDates = change == SlotChange::kNone ? histories.here : histories.all;
        if (held == theirs ||
            !TakesImported(held, theirs, heldDates, histories.all, Names(record), offset)) {
          continue;
        }
        // Counted once however many imports change the slot: filled by one file and updated by the
        // next, it stays a filled slot.
        if (change == SlotChange::kNone || change == SlotChange::kAppended) {
          change = NeverTried(held) ? SlotChange::kFilled : SlotChange::kUpdated;
          ++(change == SlotChange::kFilled ? merge.slotsFilled : merge.resultsUpdated);
        }
        // This comes after the counting because held is a view of the bytes replaced here. Both
        // sides are four bytes long, so no other slot moves.
        merge.bytes.replace(at, kSlot, theirs);
      }
    }
  }
  return merge;
}

HistoryMerge MergeHistories(std::string_view here, std::string_view imported) {
  const std::string header = history::HeaderLine();
  std::vector<std::string_view> lines;
  // Every line here stays, even one that reads like another; an imported line comes in once.
  std::set<std::string_view> seen;
  HistoryMerge merge;
  for (const std::string_view line : Lines(here)) {
    // Dropped wherever it stands, since one header is written in front of the sorted lines.
    if (LooksLikeHistory(line)) continue;
    lines.push_back(line);
    seen.insert(line);
  }
  // Counted as an editor counts them, blank lines too, so that the teacher finds the line.
  int number = 0;
  // Lines is not used here because it drops blank lines, which would put the reported line number
  // off.
  for (std::string_view rest = WithoutByteOrderMark(imported); !rest.empty();) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || LooksLikeHistory(line)) continue;
    if (!ReadsAsEntry(line)) {
      if (merge.linesLeftOut++ == 0) merge.firstLeftOut = number;
      continue;
    }
    // Compared byte for byte without the line end, against the lines here and those already
    // imported.
    if (!seen.insert(line).second) continue;
    lines.push_back(line);
    ++merge.linesAdded;
  }
  // Stable, so lines of the same moment keep their order, those from here ahead of the imported
  // ones.
  std::stable_sort(lines.begin(), lines.end(),
                   [](std::string_view a, std::string_view b) { return Moment(a) < Moment(b); });
  merge.text = header;
  for (const std::string_view line : lines) merge.text.append(line).append("\r\n");
  return merge;
}

}  // namespace tutor::score
