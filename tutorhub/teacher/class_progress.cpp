// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/class_progress.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <tuple>

namespace tutor::hub {

namespace {

// Turns raw score records and the history text into one row per pupil, then filters and labels
// those rows for display. BuildClassProgress decodes each record with ReadPupil, indexes the
// pupils by both names, and feeds each matching history entry to that pupil's HistoryTrack. The
// tracks then supply the last date and the trend, and the rows are sorted by name. Pupils, index
// and tracks share one numbering until that sort, so it has to come last. PupilsOfClass picks from
// the finished list, and the mark and word functions turn a slot or a trend into text.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  // std::tolower is undefined for negative values other than EOF, and a plain char above 127 can
  // be negative, hence the cast.
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// Sorts by first name, then second name, letter case aside; exact text breaks ties.
void SortByName(std::vector<PupilProgress>& pupils) {
  struct Keyed {
    std::string first, second;
    size_t index;
  };
  std::vector<Keyed> keys;
  keys.reserve(pupils.size());
  for (size_t i = 0; i < pupils.size(); ++i) {
    keys.push_back({Folded(pupils[i].greetName), Folded(pupils[i].recordName), i});
  }
  std::stable_sort(keys.begin(), keys.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second != b.second) return a.second < b.second;
    return std::tie(pupils[a.index].greetName, pupils[a.index].recordName) <
           std::tie(pupils[b.index].greetName, pupils[b.index].recordName);
  });
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) order[i] = keys[i].index;
  std::vector<Keyed>().swap(keys);
  // Moved into their places in the list itself, cycle by cycle: no second list of a million
  // pupils at once.
  std::vector<bool> placed(order.size(), false);
  for (size_t start = 0; start < order.size(); ++start) {
    if (placed[start]) continue;
    PupilProgress first = std::move(pupils[start]);
    size_t at = start;
    while (order[at] != start) {
      pupils[at] = std::move(pupils[order[at]]);
      placed[at] = true;
      at = order[at];
    }
    pupils[at] = std::move(first);
    placed[at] = true;
  }
}

// Percent right of a set; a set without problems says nothing about progress.
constexpr int kNoPercent = -1;
// No set of the mode yet.
constexpr int kNoSet = -2;

// Whole percent, rounded down: 2 right of 3 gives 200 / 3 = 66.
int PercentRight(int problems, int right) {
  return problems > 0 ? right * 100 / problems : kNoPercent;
}

// Both markers, kNoPercent and kNoSet, are negative, so one test covers a missing set and a set
// without problems.
Trend Compare(int before, int now) {
  if (before < 0 || now < 0) return Trend::kUnknown;
  return now > before ? Trend::kRising : now < before ? Trend::kFalling : Trend::kSteady;
}

// What one pass over the history keeps of a pupil: the latest set's date and percent, and
// each mode's latest percent, against which the next set of that mode is compared.
struct HistoryTrack {
  std::string lastDate;
  int latestPercent = kNoPercent;
  int percentBefore = kNoSet;  // of the set before the latest in the latest's mode
  std::array<int, score::kLessons * score::kModeSlots> lastPercent;
  HistoryTrack() { lastPercent.fill(kNoSet); }
};

// Entries must arrive oldest first: the last one seen counts as the latest, and dates are not
// compared.
void Track(HistoryTrack& track, const history::HistoryEntryView& entry) {
  track.lastDate.assign(entry.date);
  track.latestPercent = PercentRight(entry.problems, entry.right);
  const bool known = entry.lesson >= 1 && entry.lesson <= score::kLessons &&
                     entry.modeSlot >= 1 && entry.modeSlot <= score::kModeSlots;
  // An entry outside the lesson and mode ranges still sets the date but has no place in
  // lastPercent. Clearing percentBefore makes the trend unknown instead of comparing across modes.
  if (!known) {
    track.percentBefore = kNoSet;
    return;
  }
  int& last =
      track.lastPercent[static_cast<size_t>((entry.lesson - 1) * score::kModeSlots +
                                            entry.modeSlot - 1)];
  // The old value is saved before it is overwritten. After sets of 60 and then 80 percent in one
  // mode, percentBefore is 60 and last is 80, which Compare calls rising.
  track.percentBefore = last;
  last = track.latestPercent;
}

// Finds a pupil by both names: one probe into a flat table for most history lines, where a
// node-based map costs a pointer chase and a copy of the key. Each place keeps a tag of the
// hash, so a probe reads a pupil's names only when they are likely to match.
class PupilIndex {
 public:
  explicit PupilIndex(const std::vector<PupilProgress>& pupils) {
    // A power of two lets Start and Next wrap with a mask, and twice the pupil count leaves free
    // places to end every probe. Ten pupils need 20 places, so 16 doubles to 32.
    size_t size = 16;
    while (size < 2 * pupils.size()) size *= 2;
    places_.assign(size, Place{});
    keys_.reserve(pupils.size());
    for (const PupilProgress& pupil : pupils) {
      // A key is added even for a pupil recorded twice, so that a position in keys_ is also the
      // position in pupils. The later duplicate gets no place in the table, so its date stays
      // empty and its trend unknown.
      keys_.push_back(pupil.recordName + '\0' + pupil.greetName);
      const uint64_t hash = Hash(pupil.recordName, pupil.greetName);
      for (size_t at = Start(hash);; at = Next(at)) {
        Place& place = places_[at];
        if (place.pupil == kEmpty) {
          place = {Tag(hash), static_cast<uint32_t>(keys_.size() - 1)};
          break;
        }
        // A pupil recorded twice (a name longer than its field) keeps the first record.
        if (place.tag == Tag(hash) && keys_[place.pupil] == keys_.back()) break;
      }
    }
  }

  // The pupil's place in the list, or nothing.
  std::optional<uint32_t> Find(std::string_view recordName, std::string_view greetName) const {
    const uint64_t hash = Hash(recordName, greetName);
    // Follows the same path as the constructor. Places are never freed, so reaching an empty one
    // proves the pupil is absent.
    for (size_t at = Start(hash);; at = Next(at)) {
      const Place& place = places_[at];
      if (place.pupil == kEmpty) return std::nullopt;
      if (place.tag == Tag(hash) && Holds(keys_[place.pupil], recordName, greetName)) {
        return place.pupil;
      }
    }
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  struct Place {
    uint32_t tag = 0;
    // Tag 0 can belong to a real hash, so an empty place is known by this field and not by its
    // tag.
    uint32_t pupil = kEmpty;
  };

  // FNV-1a over both names with a separator between them.
  static uint64_t Hash(std::string_view recordName, std::string_view greetName) {
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](unsigned char c) { hash = (hash ^ c) * 1099511628211ull; };
    for (char c : recordName) mix(static_cast<unsigned char>(c));
    // Without this step "AB" with "C" would hash the same as "A" with "BC".
    mix(0);
    for (char c : greetName) mix(static_cast<unsigned char>(c));
    return hash ^ (hash >> 31);
  }
  // Takes the high half while Start uses the low bits, so pupils that compete for one place still
  // tend to differ in tag.
  static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
  size_t Start(uint64_t hash) const { return static_cast<size_t>(hash) & (places_.size() - 1); }
  size_t Next(size_t at) const { return (at + 1) & (places_.size() - 1); }
  static bool Holds(std::string_view key, std::string_view recordName, std::string_view greetName) {
    // Compares without building a joined key. The length test comes first, so the last substr
    // cannot start past the end of the key, which would throw.
    return key.size() == recordName.size() + 1 + greetName.size() &&
           key.substr(0, recordName.size()) == recordName &&
           key.substr(recordName.size() + 1) == greetName;
  }

  std::vector<Place> places_;
  std::vector<std::string> keys_;  // both names, as the history writes them, apart by a zero
};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

SlotResult ReadSlot(std::string_view fourCharacters) {
  SlotResult slot;
  slot.problems = score::DecodeCount(fourCharacters.substr(0, 2));
  // Problems come first, then right answers: "0504" splits into "05" and "04". The text needs at
  // least two characters, since substr throws when it starts past the end.
  slot.right = score::DecodeCount(fourCharacters.substr(2, 2));
  slot.status = score::StatusOf(slot.problems, slot.right);
  // AllDigits accepts empty text, so the length is tested as well. A damaged slot keeps its
  // decoded counts and status beside the flag.
  slot.reading = fourCharacters.size() == 4 && AllDigits(fourCharacters) ? SlotReading::kClean
                                                                         : SlotReading::kDamaged;
  return slot;
}

std::optional<PupilProgress> ReadPupil(std::string_view recordBytes) {
  if (recordBytes.size() < static_cast<size_t>(score::kRecordLength)) return std::nullopt;
  const score::ScoreRecord record = score::DecodeRecord(recordBytes);
  PupilProgress pupil;
  pupil.recordName = std::string(score::TrimTrailingBlanks(record.recordName));
  pupil.greetName = std::string(score::TrimTrailingBlanks(record.greetName));
  const std::string_view digits = record.scoreDigits;
  for (int lesson = 1; lesson <= score::kLessons; ++lesson) {
    for (int modeSlot = 1; modeSlot <= score::kModeSlots; ++modeSlot) {
      const auto offset = static_cast<size_t>(score::SlotOffset(lesson, modeSlot));
      // This index formula must stay the same as the one in PupilProgress::Slot, which reads the
      // array back.
      pupil.slots[static_cast<size_t>((lesson - 1) * score::kModeSlots + modeSlot - 1)] =
          ReadSlot(digits.substr(offset, 4));
    }
  }
  return pupil;
}

std::vector<PupilProgress> BuildClassProgress(const std::vector<std::string>& records,
                                              std::string_view historyText) {
  std::vector<PupilProgress> pupils;
  pupils.reserve(records.size());
  for (const std::string& bytes : records) {
    std::optional<PupilProgress> pupil = ReadPupil(bytes);
    if (pupil) pupils.push_back(std::move(*pupil));
  }
  {
    // Gone before the sort, which needs room of its own.
    const PupilIndex index(pupils);
    std::vector<HistoryTrack> tracks(pupils.size());
    history::ForEachEntry(historyText, [&](const history::HistoryEntryView& entry) {
      if (const auto found = index.Find(entry.recordName, entry.greetName)) {
        Track(tracks[*found], entry);
      }
    });
    for (size_t p = 0; p < pupils.size(); ++p) {
      pupils[p].lastSetDate = std::move(tracks[p].lastDate);
      pupils[p].trend = Compare(tracks[p].percentBefore, tracks[p].latestPercent);
    }
  }
  SortByName(pupils);
  return pupils;
}

std::vector<PupilProgress> PupilsOfClass(const std::vector<PupilProgress>& pupils,
                                         std::string_view classCode) {
  const std::string_view code = TrimmedBlanks(classCode);
  if (code.empty()) return pupils;
  std::vector<PupilProgress> chosen;
  for (const PupilProgress& pupil : pupils) {
    if (SameLetters(TrimmedBlanks(pupil.recordName), code)) chosen.push_back(pupil);
  }
  return chosen;
}

const StandingName& StandingOf(const SlotResult& slot) {
  static constexpr StandingName kMastered{'M', "mastered"};
  static constexpr StandingName kTried{'T', "tried"};
  static constexpr StandingName kNotTried{'-', "not tried"};
  static constexpr StandingName kDamaged{'?', "damaged"};
  if (slot.reading == SlotReading::kDamaged) return kDamaged;
  switch (slot.status) {
    case score::SlotStatus::kMastered:
      return kMastered;
    case score::SlotStatus::kTried:
      return kTried;
    case score::SlotStatus::kNotTried:
      break;
  }
  return kNotTried;
}

std::string_view TrendWord(Trend trend) {
  switch (trend) {
    case Trend::kRising:
      return "up";
    case Trend::kSteady:
      return "same";
    case Trend::kFalling:
      return "down";
    case Trend::kUnknown:
      break;
  }
  return "";
}

}  // namespace tutor::hub
