// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pupil's score record: 54 bytes, no separators. The record name (15 characters) and the
// greeting name (7), each left-aligned and blank-filled, then eight result slots of four digits:
// for lesson 1 to 4 and mode slot 1 to 2, two digits of problems done and two of problems right.
#include <cstdint>
#include <string>
#include <string_view>

namespace tutor::score {

constexpr int kRecordLength = 54;
constexpr int kRecordNameWidth = 15;
constexpr int kGreetNameWidth = 7;
constexpr int kDigitsOffset = kRecordNameWidth + kGreetNameWidth;
constexpr int kDigitsLength = 32;
constexpr int kLessons = 4;
constexpr int kModeSlots = 2;

// ScoreTable's fields.
constexpr int kProblemsField = 1;
constexpr int kRightField = 2;
constexpr int kStatusField = 5;

enum class SlotStatus : int16_t { kMastered = 1, kTried = 2, kNotTried = 3 };

// Not tried without problems; mastered from five problems on with at least 80 % right.
SlotStatus StatusOf(int problems, int right);

// Where lesson l, mode slot m begins inside the 32 digits.
constexpr int SlotOffset(int lesson, int modeSlot) { return 8 * (lesson - 1) + 4 * (modeSlot - 1); }

// Two characters: the last digit of floor(count / 10), then the last digit of count, so counts
// above 99 keep only their value modulo 100.
std::string EncodeCount(int count);
// The value of the digits at the start of the two characters (blanks before them skipped);
// 0 when there are none, so a damaged slot reads as a number from 0 to 99.
int DecodeCount(std::string_view twoCharacters);

// A name as its field holds it: cut to the width, filled up with blanks.
std::string FieldText(std::string_view name, int width);
// A field's text without its trailing blanks (leading blanks stay).
std::string_view TrimTrailingBlanks(std::string_view field);
// The key a name is found by: what its field keeps of it once the trailing blanks are gone.
std::string_view StoredKey(std::string_view name, int width);

struct ScoreRecord {
  std::string recordName;
  std::string greetName;
  std::string scoreDigits;  // 32 characters
};

// 54 bytes.
std::string EncodeRecord(const ScoreRecord& record);
// Reads the fields of a record's bytes; a short record reads as if padded with zero bytes.
ScoreRecord DecodeRecord(std::string_view bytes);
// True when the record's two name fields hold this pupil's names, as the fields store them.
bool RecordBelongsTo(std::string_view bytes, std::string_view recordName,
                     std::string_view greetName);

}  // namespace tutor::score
