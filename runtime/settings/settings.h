// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file (/etc/tutorhub.conf): lines of NAME = VALUE, read as text and checked here,
// apart from how the file is opened.
//
//   # the class folder on the school's file server
//   data-folder = /srv/class/4b     # room 12
//   data-folder = "/srv/class/room #12"
//
// Blank lines and lines starting with # are skipped; an unquoted value ends at the first # and
// loses its outer blanks; a value in double quotes keeps its blanks and # signs, and everything
// else up to the next double quote, as it stands. A byte-order mark before the first line and CR
// line ends are ignored. Every fault is a SettingsError whose message starts with FILE:LINE.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tutor {

// What a setting's value must be.
enum class SettingKind {
  kAbsolutePath,  // starts with /: every user starts in a different folder
  kOnOff,         // on or off
  kWholeNumber,   // digits only, from minimum to maximum
  kText,          // anything on one line
};

struct SettingSpec {
  std::string_view name;
  SettingKind kind;
  // The value the example settings file shows, commented out: the default, or an example for
  // a setting whose default is to be unset.
  std::string_view shownValue;
  int minimum = 0;                // for kWholeNumber
  int maximum = 0;
};

// Every setting the programs know; adding one is a line here, a commented-out line in
// etc/tutorhub.conf and an entry in man/tutorhub.conf.5 (a test holds all three together).
inline constexpr SettingSpec kSettingSpecs[] = {
    {"data-folder", SettingKind::kAbsolutePath, "/srv/class/4b"},
    {"speech", SettingKind::kOnOff, "on"},
    {"speech-rate", SettingKind::kWholeNumber, "140", 80, 450},
    {"speech-voice", SettingKind::kText, "en-us+f3"},
    {"teacher-code", SettingKind::kText, "$argon2id$v=19$m=262144,t=3,p=1$..."},
    // The class server the lessons record through instead of a shared folder (TUTORHUB_SERVER
    // for one run): the class's address on it.
    {"server", SettingKind::kText, "http://10.0.0.5:8080/4b/"},
    // The class server's (tutorhub-server): what it keeps, where it listens, what it serves.
    {"server-folder", SettingKind::kAbsolutePath, "/srv/tutorhub/4b"},
    {"server-classes", SettingKind::kAbsolutePath, "/srv/tutorhub"},
    {"server-listen", SettingKind::kText, "0.0.0.0:8080"},
    {"server-site", SettingKind::kAbsolutePath, "/usr/share/tutorhub/site"},
    {"server-tls-certificate", SettingKind::kAbsolutePath, "/etc/tutorhub/server.crt"},
    {"server-tls-key", SettingKind::kAbsolutePath, "/etc/tutorhub/server.key"},
    {"server-teacher-code-file", SettingKind::kAbsolutePath, "/etc/tutorhub/teacher-code"},
};

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Setting {
  std::string name;
  std::string value;
  int line = 0;
};

class Settings {
 public:
  Settings() = default;
  Settings(std::string file, std::vector<Setting> settings)
      : file_(std::move(file)), settings_(std::move(settings)) {}

  // The setting's line, or nullptr when the file does not set it.
  const Setting* Find(std::string_view name) const;
  // "FILE:LINE" of a setting that is set, for messages.
  std::string Origin(const Setting& setting) const;
  const std::string& File() const { return file_; }

 private:
  std::string file_;
  std::vector<Setting> settings_;
};

// Reads the text of the settings file named `file` (the name is for the messages) against the
// known settings. Throws SettingsError: a line without =, an unknown or repeated setting (the
// message names both lines), an
// empty or unfit value, a quote left open, a control character.
Settings ParseSettings(std::string_view text, std::string_view file,
                       std::span<const SettingSpec> specs = kSettingSpecs);

}  // namespace tutor
