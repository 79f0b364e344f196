// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/voice/spoken_text.h"

#include <array>
#include <cctype>
#include <optional>

#include "runtime/voice/ear_table.h"

namespace tutor {

namespace {

constexpr std::array<std::string_view, 20> kUnits = {
    "zero",    "one",     "two",       "three",    "four",    "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 10> kTens = {
    "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
struct Scale {
  int64_t size;
  std::string_view name;
};
constexpr std::array<Scale, 3> kScales = {
    {{1'000'000'000, "billion"}, {1'000'000, "million"}, {1'000, "thousand"}}};
constexpr int64_t kLargestSaid = 999'999'999'999;

bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

void AppendWord(std::string& words, std::string_view word) {
  if (!words.empty()) words += ' ';
  words += word;
}

// 1 to 999.
std::string BelowThousand(int number) {
  std::string words;
  if (number >= 100) {
    AppendWord(words, kUnits[static_cast<size_t>(number / 100)]);
    AppendWord(words, "hundred");
    number %= 100;
  }
  if (number >= 20) {
    std::string tens(kTens[static_cast<size_t>(number / 10)]);
    if (number % 10 != 0) tens += "-" + std::string(kUnits[static_cast<size_t>(number % 10)]);
    AppendWord(words, tens);
  } else if (number > 0) {
    AppendWord(words, kUnits[static_cast<size_t>(number)]);
  }
  return words;
}

// Whether a table row matches at position, whole words only where it begins or ends with one.
bool MatchesAt(std::string_view text, size_t position, std::string_view written) {
  if (text.substr(position, written.size()) != written) return false;
  if (IsLetterOrDigit(written.front()) && position > 0 && IsLetterOrDigit(text[position - 1])) {
    return false;
  }
  const size_t end = position + written.size();
  return !(IsLetterOrDigit(written.back()) && end < text.size() && IsLetterOrDigit(text[end]));
}

std::string ApplyRewrites(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const ear::Rewrite* found = nullptr;
    for (const ear::Rewrite& rewrite : ear::kRewrites) {
      if (MatchesAt(text, i, rewrite.written)) {
        found = &rewrite;
        break;
      }
    }
    if (found) {
      out += found->said;
      i += found->written.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// A number at position: digits, in groups of three after thousands commas where the text has
// them ("1,234"; "1, 2" is two numbers). Sets end past it; nothing when none starts there or it
// is too large to say.
std::optional<int64_t> NumberAt(std::string_view text, size_t position, size_t& end) {
  size_t i = position;
  int64_t value = 0;
  int digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    if (++digits > 12) return std::nullopt;
    value = value * 10 + (text[i++] - '0');
  }
  if (digits == 0) return std::nullopt;
  // Thousands groups only after a first group of at most three digits.
  while (digits <= 3 && i + 3 < text.size() && text[i] == ',' && IsDigit(text[i + 1]) &&
         IsDigit(text[i + 2]) && IsDigit(text[i + 3]) &&
         (i + 4 >= text.size() || !IsDigit(text[i + 4]))) {
    value = value * 1000 + (text[i + 1] - '0') * 100 + (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
    i += 4;
    if (value > kLargestSaid) return std::nullopt;
  }
  end = i;
  return value;
}

// "(2-5)" at position, as its two numbers.
bool RangeAt(std::string_view text, size_t position, int64_t& low, int64_t& high, size_t& end) {
  if (text[position] != '(') return false;
  size_t after = 0;
  const std::optional<int64_t> first = NumberAt(text, position + 1, after);
  if (!first || after >= text.size() || text[after] != '-') return false;
  size_t last = 0;
  const std::optional<int64_t> second = NumberAt(text, after + 1, last);
  if (!second || last >= text.size() || text[last] != ')') return false;
  low = *first;
  high = *second;
  end = last + 1;
  return true;
}

// A word of three or more capitals, read as a word rather than spelled. Two capitals stay as
// they are, spelled: a name's initials ("AJ") are no word.
size_t CapitalWordLength(std::string_view text, size_t position) {
  constexpr size_t kShortestCapitalWord = 3;
  if (position > 0 && IsLetterOrDigit(text[position - 1])) return 0;
  size_t i = position;
  while (i < text.size() && IsCapital(text[i])) ++i;
  if (i - position < kShortestCapitalWord || (i < text.size() && IsLetterOrDigit(text[i]))) {
    return 0;
  }
  return i - position;
}

std::string ApplyRules(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    int64_t low = 0, high = 0;
    size_t end = 0;
    if (RangeAt(text, i, low, high, end)) {
      out += NumberInWords(low) + " to " + NumberInWords(high);
      i = end;
      continue;
    }
    const bool startsWord = i == 0 || !IsLetterOrDigit(text[i - 1]);
    if (startsWord && IsDigit(text[i])) {
      if (const std::optional<int64_t> number = NumberAt(text, i, end)) {
        out += NumberInWords(*number);
        i = end;
        continue;
      }
    }
    if (const size_t length = CapitalWordLength(text, i)) {
      for (size_t k = 0; k < length; ++k) out += static_cast<char>(text[i + k] - 'A' + 'a');
      i += length;
      continue;
    }
    out += ear::kUnsaid.find(text[i]) == std::string_view::npos ? text[i] : ' ';
    ++i;
  }
  return out;
}

std::string EvenBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string NumberInWords(int64_t number) {
  if (number > kLargestSaid || number < -kLargestSaid) return std::to_string(number);
  if (number < 0) return "minus " + NumberInWords(-number);
  if (number == 0) return std::string(kUnits[0]);
  std::string words;
  for (const Scale& scale : kScales) {
    if (number >= scale.size) {
      AppendWord(words, BelowThousand(static_cast<int>(number / scale.size)));
      AppendWord(words, scale.name);
      number %= scale.size;
    }
  }
  if (number > 0) AppendWord(words, BelowThousand(static_cast<int>(number)));
  return words;
}

std::string ForTheEar(std::string_view text) {
  return EvenBlanks(ApplyRules(ApplyRewrites(text)));
}

double SayingSeconds(std::string_view said, int wordsPerMinute) {
  // Fitted to espeak-ng's own durations at 140 words a minute (its pauses before and after a
  // text, and a word a tenth longer than the rate says): within half a second from "one" (0.9 s)
  // to a problem of three five-digit numbers (11.3 s).
  constexpr double kPauses = 0.45;
  constexpr double kSecondsPerWordAtRate = 66.0;
  int words = 0;
  bool inWord = false;
  for (char c : said) {
    const bool between = c == ' ' || c == '-';
    if (!between && !inWord) ++words;
    inWord = !between;
  }
  return kPauses + words * kSecondsPerWordAtRate / wordsPerMinute;
}

}  // namespace tutor
