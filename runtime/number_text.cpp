// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/number_text.h"

#include <cmath>
#include <cstdio>

#include "runtime/control.h"

namespace tutor {

namespace {

// Whole values up to this size print digit for digit; larger ones in exponent form.
constexpr double kLargestPlainWhole = 1e15;

// Takes a value without its sign; the callers add that. 1234567 stays "1234567", 2.5 gives "2.5"
// and 1e15 gives "1e+15". Infinity equals its own floor but fails the size test, so it takes the
// second branch.
std::string Digits(double magnitude) {
  char buffer[64];
  if (magnitude == std::floor(magnitude) && magnitude < kLargestPlainWhole) {
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
  } else {
    // Seven significant digits: what a single-precision number holds.
    std::snprintf(buffer, sizeof buffer, "%.7g", magnitude);
  }
  return buffer;
}

std::string WithThousandsCommas(const std::string& digits) {
  std::string grouped;
  const size_t count = digits.size();
  for (size_t i = 0; i < count; ++i) {
    // A comma goes in wherever a multiple of three digits remains: "1234567" gets one with six
    // left and one with three left, giving "1,234,567". The test for i > 0 keeps "123" from
    // starting with a comma.
    if (i > 0 && (count - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

struct HashFormat {
  int width = 0;  // every character of the format is one column
  bool commas = false;
  bool plusSign = false;
};

HashFormat ParseHashFormat(std::string_view format) {
  HashFormat parsed;
  int hashes = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '#') {
      ++hashes;
    } else if (c == ',') {
      parsed.commas = true;
    } else if (c == '+' && i == 0) {
      // A plus sign counts only as the first character; anywhere else it is refused as unknown.
      parsed.plusSign = true;
    } else {
      throw ServiceFault("print using: format \"" + std::string(format) +
                         "\" holds an unknown character '" + std::string(1, c) + "'");
    }
  }
  if (hashes == 0) {
    throw ServiceFault("print using: format \"" + std::string(format) + "\" has no # place");
  }
  // Signs and commas count as well as the # places, so "+#,###" is 6 wide.
  parsed.width = static_cast<int>(format.size());
  return parsed;
}

}  // namespace

std::string NumberText(double value) {
  if (std::isnan(value)) return " NaN";
  if (value == 0) value = 0;  // no "-0"
  const std::string digits = Digits(std::fabs(value));
  // The blank holds the place of the sign, so 5 and -5 both take two characters.
  return (value < 0 ? "-" : " ") + digits;
}

std::string PrintedNumber(double value) { return NumberText(value) + " "; }

// Reads as far as the text looks like a plain decimal number and ignores the rest: " -12.5abc"
// gives -12.5, "1e3" gives 1, and a text without leading digits, such as "abc", gives 0.
double TextValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  double sign = 1;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      value += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  return sign * value;
}

std::string FormatHashes(std::string_view format, double value) {
  const HashFormat parsed = ParseHashFormat(format);
  if (std::isnan(value)) value = 0;
  // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  double rounded = std::round(value);
  if (rounded == 0) rounded = 0;  // no "-0"
  std::string digits = Digits(std::fabs(rounded));
  // Very large values come from Digits in exponent form, where grouping by threes would make no
  // sense, so only pure digits get commas.
  if (parsed.commas && digits.find_first_not_of("0123456789") == std::string::npos) {
    digits = WithThousandsCommas(digits);
  }
  std::string sign;
  if (rounded < 0) {
    sign = "-";
  } else if (parsed.plusSign) {
    sign = "+";
  }
  const std::string number = sign + digits;
  const int length = static_cast<int>(number.size());
  // A number too wide for the format is printed whole behind a "%" instead of being cut: 123 in
  // "##" gives "%123".
  if (length > parsed.width) return "%" + number;
  return std::string(static_cast<size_t>(parsed.width - length), ' ') + number;
}

}  // namespace tutor
