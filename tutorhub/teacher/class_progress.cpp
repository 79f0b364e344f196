// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/class_progress.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <tuple>
#include <unordered_map>

namespace tutor::hub {

namespace {

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Folded(std::string_view text) {
  std::string folded(text);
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
  std::vector<PupilProgress> sorted;
  sorted.reserve(pupils.size());
  for (const Keyed& key : keys) sorted.push_back(std::move(pupils[key.index]));
  pupils = std::move(sorted);
}

std::string PupilKey(std::string_view recordName, std::string_view greetName) {
  std::string key(recordName);
  key += '\0';
  key += greetName;
  return key;
}

// Percent right of a set; sets without problems say nothing about progress.
int PercentRight(const history::HistoryEntry& entry) {
  return entry.problems > 0 ? entry.right * 100 / entry.problems : -1;
}

Trend TrendOf(const std::vector<history::HistoryEntry>& sets) {
  if (sets.empty()) return Trend::kUnknown;
  const history::HistoryEntry& last = sets.back();
  for (auto earlier = sets.rbegin() + 1; earlier != sets.rend(); ++earlier) {
    if (earlier->lesson != last.lesson || earlier->modeSlot != last.modeSlot) continue;
    const int before = PercentRight(*earlier), now = PercentRight(last);
    if (before < 0 || now < 0) return Trend::kUnknown;
    return now > before ? Trend::kRising : now < before ? Trend::kFalling : Trend::kSteady;
  }
  return Trend::kUnknown;
}

}  // namespace

SlotResult ReadSlot(std::string_view fourCharacters) {
  SlotResult slot;
  slot.problems = score::DecodeCount(fourCharacters.substr(0, 2));
  slot.right = score::DecodeCount(fourCharacters.substr(2, 2));
  slot.status = score::StatusOf(slot.problems, slot.right);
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
  std::unordered_map<std::string, size_t> byKey;
  for (const std::string& bytes : records) {
    std::optional<PupilProgress> pupil = ReadPupil(bytes);
    if (!pupil) continue;
    // A pupil recorded twice (a name longer than its field) keeps the first record's history.
    byKey.emplace(PupilKey(pupil->recordName, pupil->greetName), pupils.size());
    pupils.push_back(std::move(*pupil));
  }
  // Entries stay where the parse put them; each pupil keeps the places of its latest ones.
  std::vector<history::HistoryEntry> entries = history::ParseHistory(historyText);
  std::vector<std::vector<uint32_t>> latest(pupils.size());
  std::string key;
  for (size_t i = 0; i < entries.size(); ++i) {
    key.assign(entries[i].recordName).push_back('\0');
    key += entries[i].greetName;
    const auto found = byKey.find(key);
    if (found == byKey.end()) continue;
    std::vector<uint32_t>& places = latest[found->second];
    places.push_back(static_cast<uint32_t>(i));
    // A few more than shown, so the trend can look back past other modes.
    if (places.size() > 4 * kRecentSets)
      places.erase(places.begin(), places.end() - 2 * kRecentSets);
  }
  for (size_t p = 0; p < pupils.size(); ++p) {
    std::vector<history::HistoryEntry> sets;
    sets.reserve(latest[p].size());
    for (uint32_t place : latest[p]) sets.push_back(std::move(entries[place]));
    pupils[p].trend = TrendOf(sets);
    if (sets.size() > kRecentSets) sets.erase(sets.begin(), sets.end() - kRecentSets);
    pupils[p].recent = std::move(sets);
  }
  SortByName(pupils);
  return pupils;
}

char StandingMark(const SlotResult& slot) {
  if (slot.reading == SlotReading::kDamaged) return '?';
  switch (slot.status) {
    case score::SlotStatus::kMastered:
      return 'M';
    case score::SlotStatus::kTried:
      return 'T';
    case score::SlotStatus::kNotTried:
      break;
  }
  return '-';
}

std::string_view StandingWord(const SlotResult& slot) {
  if (slot.reading == SlotReading::kDamaged) return "damaged";
  switch (slot.status) {
    case score::SlotStatus::kMastered:
      return "mastered";
    case score::SlotStatus::kTried:
      return "tried";
    case score::SlotStatus::kNotTried:
      break;
  }
  return "not tried";
}

std::string_view TrendWord(Trend trend) {
  switch (trend) {
    case Trend::kRising:
      return "rising";
    case Trend::kSteady:
      return "steady";
    case Trend::kFalling:
      return "falling";
    case Trend::kUnknown:
      break;
  }
  return "";
}

}  // namespace tutor::hub
