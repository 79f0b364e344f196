// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/settings/settings.h"

#include <algorithm>
#include <charconv>

namespace tutor {
namespace {

// Turns the text of a settings file into a Settings object, or throws SettingsError at the first
// fault. ParseSettings cuts the text into lines and gives each one a LineReader, which knows the
// file name and line number and so can prefix every message with them. A line's name must be in
// the spec table and new to the file before its value is unquoted and then checked against its
// kind. Settings keep their line numbers so that Origin can point back at them later.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsControl(char c) {
  // Without the cast, a signed char would make UTF-8 bytes negative, and they would count as below
  // 0x20.
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

class LineReader {
 public:
  LineReader(std::string_view file, int line) : where_(std::string(file) + ":" + std::to_string(line)) {}

  [[noreturn]] void Fail(const std::string& why) const { throw SettingsError(where_ + ": " + why); }

  // The value after the =, its quotes and comment taken off.
  std::string Value(std::string_view rest) const {
    rest = Trimmed(rest);
    // With no #, find gives npos and substr keeps the whole rest. A quote further into an unquoted
    // value is an ordinary character.
    if (rest.empty() || rest.front() != '"') return std::string(Trimmed(rest.substr(0, rest.find('#'))));
    const size_t closing = rest.find('"', 1);
    if (closing == std::string_view::npos) Fail("the closing \" is missing");
    const std::string_view after = Trimmed(rest.substr(closing + 1));
    if (!after.empty() && after.front() != '#') {
      Fail("text after the closing \" (a comment starts with #)");
    }
    return std::string(rest.substr(1, closing - 1));
  }

  void Check(const SettingSpec& setting, const std::string& value) const {
    const std::string name(setting.name);
    // Also refuses a quoted empty value, and keeps value.front() below valid.
    if (value.empty()) Fail(name + " has no value (put # before the line to keep the default)");
    switch (setting.kind) {
      case SettingKind::kAbsolutePath:
        if (value.front() != '/') Fail(name + " wants an absolute path, starting with /");
        break;
      case SettingKind::kOnOff:
        if (value != "on" && value != "off") Fail(name + " wants on or off");
        break;
      case SettingKind::kWholeNumber: {
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars stops at the first non-digit, so "80x" parses as 80 and only the end check
        // refuses it. Overflow comes back as an error. The '-' test catches "-0", which would
        // otherwise pass as 0.
        if (error != std::errc() || end != value.data() + value.size() || value.front() == '-' ||
            number < setting.minimum || number > setting.maximum) {
          Fail(name + " wants a whole number from " + std::to_string(setting.minimum) + " to " +
               std::to_string(setting.maximum));
        }
        break;
      }
      case SettingKind::kText:
        break;
    }
  }

 private:
  std::string where_;
};

}  // namespace

const Setting* Settings::Find(std::string_view name) const {
  const auto found = std::find_if(settings_.begin(), settings_.end(),
                                  [&](const Setting& setting) { return setting.name == name; });
  // Points into settings_, so it is good only while this Settings object lives and is not assigned
  // to.
  return found == settings_.end() ? nullptr : &*found;
}

std::string Settings::Origin(const Setting& setting) const {
  return file_ + ":" + std::to_string(setting.line);
}

Settings ParseSettings(std::string_view text, std::string_view file,
                       std::span<const SettingSpec> specs) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Settings settings;
  std::vector<Setting> found;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; the min keeps the removal within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Must come before the control character check, which would refuse the CR.
    if (line.ends_with('\r')) line.remove_suffix(1);

    const LineReader reader(file, number);
    if (std::any_of(line.begin(), line.end(), IsControl)) reader.Fail("a control character");
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first =, so a value may hold more of them, as "v=19" in a teacher-code does.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) reader.Fail("expected NAME = VALUE");
    const std::string name(Trimmed(line.substr(0, equals)));
    const auto setting = std::find_if(specs.begin(), specs.end(),
                                      [&](const SettingSpec& known) { return known.name == name; });
    if (setting == specs.end()) reader.Fail("unknown setting \"" + name + "\"");
    for (const Setting& earlier : found) {
      if (earlier.name == name) {
        reader.Fail(name + " is set twice, on lines " + std::to_string(earlier.line) + " and " +
                    std::to_string(number));
      }
    }
    std::string value = reader.Value(line.substr(equals + 1));
    reader.Check(*setting, value);
    found.push_back({name, std::move(value), number});
  }
  return Settings(std::string(file), std::move(found));
}

}  // namespace tutor
