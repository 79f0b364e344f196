// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/score_record.h"

#include <algorithm>

namespace tutor::score {

namespace {

// Below this count even a perfect set stays kTried.
constexpr int kMasteredFrom = 5;

// The field of a record, however short the bytes are.
std::string_view Field(std::string_view bytes, int offset, int width) {
  // substr throws when the offset lies past the end, so a short record yields an empty field here;
  // a field cut off midway comes back shorter than its width.
  if (bytes.size() <= static_cast<size_t>(offset)) return {};
  return bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(width));
}

// Cuts first and fills second, so the result has exactly width characters.
std::string Padded(std::string_view text, size_t width, char fill) {
  std::string padded(text.substr(0, width));
  padded.resize(width, fill);
  return padded;
}

// C++ division rounds toward zero; a negative value with a remainder needs one less: -5 / 10 gives
// 0, the floor is -1.
int FloorDiv(int value, int divisor) {
  const int quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

SlotStatus StatusOf(int problems, int right) {
  if (problems == 0) return SlotStatus::kNotTried;
  if (problems < kMasteredFrom) return SlotStatus::kTried;
  // The 80 % test in whole numbers: 4 of 5 passes (20 >= 20), 4 of 6 does not (20 < 24).
  return right * 5 >= problems * 4 ? SlotStatus::kMastered : SlotStatus::kTried;
}

std::string EncodeCount(int count) {
  // For 123 the floor is 12, so the characters are '2' and '3'. Taking the last character also
  // drops any minus sign.
  return {std::to_string(FloorDiv(count, 10)).back(), std::to_string(count).back()};
}

int DecodeCount(std::string_view twoCharacters) {
  size_t i = 0;
  while (i < twoCharacters.size() && twoCharacters[i] == ' ') ++i;
  int value = 0;
  // Stops at the first character that is no digit: "7 " gives 7, "x7" gives 0.
  for (; i < twoCharacters.size() && twoCharacters[i] >= '0' && twoCharacters[i] <= '9'; ++i) {
    value = value * 10 + (twoCharacters[i] - '0');
  }
  return value;
}

std::string FieldText(std::string_view name, int width) {
  return Padded(name, static_cast<size_t>(width), ' ');
}

std::string_view TrimTrailingBlanks(std::string_view field) {
  const size_t last = field.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : field.substr(0, last + 1);
}

std::string_view StoredKey(std::string_view name, int width) {
  // Cutting comes before trimming, because the cut itself can leave a blank at the end: "Joanna
  // Lee" at width 7 becomes "Joanna ", then "Joanna".
  return TrimTrailingBlanks(name.substr(0, std::min(name.size(), static_cast<size_t>(width))));
}

std::string EncodeRecord(const ScoreRecord& record) {
  return FieldText(record.recordName, kRecordNameWidth) +
         FieldText(record.greetName, kGreetNameWidth) +
         Padded(record.scoreDigits, kDigitsLength, '0');
}

ScoreRecord DecodeRecord(std::string_view bytes) {
  // Missing bytes become zero bytes, not blanks, so TrimTrailingBlanks does not remove them.
  return {Padded(Field(bytes, 0, kRecordNameWidth), kRecordNameWidth, '\0'),
          Padded(Field(bytes, kRecordNameWidth, kGreetNameWidth), kGreetNameWidth, '\0'),
          Padded(Field(bytes, kDigitsOffset, kDigitsLength), kDigitsLength, '\0')};
}

bool RecordBelongsTo(std::string_view bytes, std::string_view recordName,
                     std::string_view greetName) {
  // Both sides are cut and trimmed alike, so a name too long for its field still finds its record.
  // Upper and lower case count as different.
  return TrimTrailingBlanks(Field(bytes, 0, kRecordNameWidth)) ==
             StoredKey(recordName, kRecordNameWidth) &&
         TrimTrailingBlanks(Field(bytes, kRecordNameWidth, kGreetNameWidth)) ==
             StoredKey(greetName, kGreetNameWidth);
}

}  // namespace tutor::score
