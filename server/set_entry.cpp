// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/set_entry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "lessonlib/score_record.h"

namespace tutor::server {

namespace {

using Json = nlohmann::json;

// True for empty text as well, so callers fix the length first. The cast matters because isdigit
// is undefined for a negative char.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Expects digits already checked by AllDigits, and few of them: the longest given here is a year's
// four, far from overflowing. "2024" goes 2, 20, 202, 2024.
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// A name as the record stores it: printable ASCII, at most the field's width, no blank at its
// end (the record would drop it, and the set would then name no pupil the record knows).
bool IsStoredName(std::string_view name, int width) {
  if (name.empty() || name.size() > static_cast<size_t>(width) || name.back() == ' ') return false;
  // Bytes outside ASCII fail whether char is signed or not: they are either negative, below 0x20,
  // or above 0x7e. So the width in bytes is also the width in characters.
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// A missing field and one of another type both give nullopt, so the caller has one refusal for the
// two.
std::optional<std::string> TextField(const Json& body, const char* name) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// Takes JSON integers only: 3.0 or "3" is refused. The range is tested in 64 bits before the value
// is narrowed to int. An unsigned number too large for int64_t turns negative there and falls
// below the lowest, which is 0 or 1 for these fields.
std::optional<int> WholeField(const Json& body, const char* name, int lowest, int highest) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<int64_t>();
  if (value < lowest || value > highest) return std::nullopt;
  return static_cast<int>(value);
}

SetParse Refuse(std::string why) { return {std::nullopt, std::move(why), false}; }

}  // namespace

bool IsSetId(std::string_view id) {
  if (id.size() < 8 || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
  });
}

// The length and the hyphens are checked first, so the pieces at 0, 5 and 8 are sure to exist.
bool IsIsoDate(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  if (!AllDigits(date.substr(0, 4)) || !AllDigits(date.substr(5, 2)) ||
      !AllDigits(date.substr(8, 2))) {
    return false;
  }
  // Building the date checks nothing; ok() does, with the month's length and leap years.
  // "2024-02-29" passes, "2023-02-29" and "2024-13-01" do not.
  const std::chrono::year_month_day day{std::chrono::year{Number(date.substr(0, 4))},
                                        std::chrono::month{static_cast<unsigned>(
                                            Number(date.substr(5, 2)))},
                                        std::chrono::day{static_cast<unsigned>(
                                            Number(date.substr(8, 2)))}};
  return day.ok();
}

// Hours run from 00 to 23, so "24:00:00" is refused, and so is a leap second such as "23:59:60".
bool IsTimeOfDay(std::string_view time) {
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
  if (!AllDigits(time.substr(0, 2)) || !AllDigits(time.substr(3, 2)) ||
      !AllDigits(time.substr(6, 2))) {
    return false;
  }
  return Number(time.substr(0, 2)) < 24 && Number(time.substr(3, 2)) < 60 &&
         Number(time.substr(6, 2)) < 60;
}

// Checks run from the cheapest and most general to the single fields, and the first that fails
// gives the reply's sentence. The set is returned only when all have passed, so a caller never
// gets one half filled.
SetParse ParseSetEntry(std::string_view body) {
  // Tested before parsing, so an oversized body costs no parse. Only this refusal sets tooLarge.
  if (body.size() > kMostSetBytes) return {std::nullopt, "A set is at most 2048 bytes.", true};
  // A malformed body gives a discarded value here instead of an exception.
  const Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Refuse("The set is not a JSON object.");
  static constexpr const char* kFields[] = {"id",       "recordName", "greetName", "lesson",
                                            "modeSlot", "problems",   "right",     "date",
                                            "time"};
  // A field outside the list refuses the whole set, so a new field has to be added to kFields here
  // before any device sends it.
  for (const auto& item : json.items()) {
    if (std::find_if(std::begin(kFields), std::end(kFields), [&](const char* name) {
          return item.key() == name;
        }) == std::end(kFields)) {
      // The key comes from the request, so only its first 32 bytes go back in the reply.
      return Refuse("The set has a field this server does not know: " +
                    item.key().substr(0, 32) + ".");
    }
  }
  SetEntry set;
  const auto id = TextField(json, "id");
  if (!id || !IsSetId(*id)) return Refuse("The set's id must be 8 to 64 letters, digits, - or _.");
  set.id = *id;
  const auto recordName = TextField(json, "recordName");
  const auto greetName = TextField(json, "greetName");
  if (!recordName || !IsStoredName(*recordName, score::kRecordNameWidth) || !greetName ||
      !IsStoredName(*greetName, score::kGreetNameWidth)) {
    return Refuse("The names must be as the score record holds them: at most 15 and 7 "
                  "printable characters, no blank at the end.");
  }
  set.pupil = {*recordName, *greetName};
  const auto lesson = WholeField(json, "lesson", 1, score::kLessons);
  const auto modeSlot = WholeField(json, "modeSlot", 1, score::kModeSlots);
  if (!lesson || !modeSlot) return Refuse("The set's lesson must be 1 to 4, its mode 1 or 2.");
  const auto problems = WholeField(json, "problems", 1, kMostProblems);
  if (!problems) return Refuse("A set holds 1 to 20 problems.");
  // The upper bound is the set's own number of problems, so that must be checked first: with 5
  // problems, 6 right is refused though it is under kMostProblems.
  const auto right = WholeField(json, "right", 0, *problems);
  if (!right) return Refuse("A set's right answers are 0 to its problems.");
  set.lesson = *lesson;
  set.modeSlot = *modeSlot;
  set.problems = *problems;
  set.right = *right;
  const auto date = TextField(json, "date");
  const auto time = TextField(json, "time");
  if (!date || !IsIsoDate(*date) || !time || !IsTimeOfDay(*time)) {
    return Refuse("The set's date must be YYYY-MM-DD and its time HH:MM:SS.");
  }
  set.date = *date;
  set.time = *time;
  return {std::move(set), "", false};
}

}  // namespace tutor::server
