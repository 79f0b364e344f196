// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's lines: what each gives, and the faults, each named by file and line; and
// the example settings file and the man page, which must name every setting there is.
#include "runtime/settings/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "tests/file_text.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

// One setting of each kind, so that the table covers every check.
constexpr SettingSpec kSpecs[] = {
    {"data-folder", SettingKind::kAbsolutePath, ""},
    {"sound", SettingKind::kOnOff, "on"},
    {"rate", SettingKind::kWholeNumber, "140", 80, 400},
    {"voice", SettingKind::kText, "en"},
};

// When value is empty the line is never looked at, so those cases give 0.
struct LineCase {
  const char* name;
  std::string text;
  const char* setting;          // the setting looked up
  std::optional<std::string> value;  // nothing: the file does not set it
  int line;                     // where the value stands
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class SettingsLine : public ::testing::TestWithParam<LineCase> {};

// Checks the value together with its origin, since a right value with a wrong line number would
// send a reader of a later message to the wrong place.
TEST_P(SettingsLine, GivesItsValue) {
  const LineCase& c = GetParam();
  // ParseSettings is given the text itself; the path is just the label that Origin puts before the
  // line number, so no such file is needed.
  const Settings settings = ParseSettings(c.text, "/etc/t.conf", kSpecs);
  const Setting* setting = settings.Find(c.setting);
  // A setting the file leaves out is a null pointer from Find, not an empty value, and the test
  // must return before the pointer is used.
  if (!c.value) {
    EXPECT_EQ(setting, nullptr);
    return;
  }
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->value, *c.value);
  EXPECT_EQ(settings.Origin(*setting), "/etc/t.conf:" + std::to_string(c.line));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLine,
    ::testing::Values(
        LineCase{"Plain", "data-folder = /srv/class\n", "data-folder", "/srv/class", 1},
        LineCase{"CommentAfterTheValue", "data-folder = /x   # room 12\n", "data-folder", "/x", 1},
        LineCase{"HashRightAfterTheValue", "data-folder = /x#12\n", "data-folder", "/x", 1},
        LineCase{"BlanksInsideKept", "data-folder =  /srv/class 4b  \n", "data-folder",
                 "/srv/class 4b", 1},
        LineCase{"QuotedWithBlanksAndHash", "data-folder = \"/srv/room #12/ 4b \" # lab\n",
                 "data-folder", "/srv/room #12/ 4b ", 1},
        LineCase{"QuotedAsItStands", R"(voice = "C:\x=' #" #")", "voice", R"(C:\x=' #)", 1},
        LineCase{"ByteOrderMarkIgnored", "\xEF\xBB\xBF" "data-folder = /srv/class\n",
                 "data-folder", "/srv/class", 1},
        LineCase{"WindowsLineEnds", "# lab 2\r\n\r\ndata-folder = /srv/class\r\n", "data-folder",
                 "/srv/class", 3},
        LineCase{"NoLastLineEnd", "\n\tsound\t=\toff", "sound", "off", 2},
        LineCase{"CommentedOutLine", "# data-folder = /srv/class\n   #rate = 90\n", "data-folder",
                 std::nullopt, 0},
        LineCase{"EmptyFile", "", "data-folder", std::nullopt, 0},
        LineCase{"NumberAtItsBound", "rate = 400\n", "rate", "400", 1},
        LineCase{"TextWithEquals", "voice = en=gb\n", "voice", "en=gb", 1}),
    test_support::CaseName());

// The message is compared from end to end, so a change of wording in the parser has to be made
// here too.
struct FaultCase {
  const char* name;
  std::string text;
  std::string message;  // the whole message
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class SettingsFault : public ::testing::TestWithParam<FaultCase> {};

// Uses try and catch because the text of the error matters as well as its type. An exception of
// another type is not caught here, and GoogleTest reports it as a failure.
TEST_P(SettingsFault, NamesFileLineAndWhy) {
  const FaultCase& c = GetParam();
  try {
    ParseSettings(c.text, "/etc/t.conf", kSpecs);
    // Reached only when ParseSettings returns without throwing.
    ADD_FAILURE() << "the file was taken";
  } catch (const SettingsError& error) {
    EXPECT_EQ(std::string(error.what()), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsFault,
    ::testing::Values(
        FaultCase{"UnknownSetting", "# lab\ndata_folder = /srv\n",
                  "/etc/t.conf:2: unknown setting \"data_folder\""},
        FaultCase{"ByteOrderMarkOnlyAtTheStart", "sound = on\n\xEF\xBB\xBF" "rate = 90\n",
                  "/etc/t.conf:2: unknown setting \"\xEF\xBB\xBF" "rate\""},
        FaultCase{"RelativePath", "data-folder = class4b\n",
                  "/etc/t.conf:1: data-folder wants an absolute path, starting with /"},
        FaultCase{"RelativePathQuoted", "data-folder = \" /srv\"\n",
                  "/etc/t.conf:1: data-folder wants an absolute path, starting with /"},
        FaultCase{"EmptyValue", "\n\ndata-folder =\n",
                  "/etc/t.conf:3: data-folder has no value (put # before the line to keep the "
                  "default)"},
        FaultCase{"OnlyAComment", "sound = # off\n",
                  "/etc/t.conf:1: sound has no value (put # before the line to keep the "
                  "default)"},
        FaultCase{"EmptyQuotes", "voice = \"\"\n",
                  "/etc/t.conf:1: voice has no value (put # before the line to keep the "
                  "default)"},
        FaultCase{"NoEquals", "/srv/class\n", "/etc/t.conf:1: expected NAME = VALUE"},
        FaultCase{"SetTwice", "sound = on\nrate = 90\nsound = off\n",
                  "/etc/t.conf:3: sound is set twice, on lines 1 and 3"},
        FaultCase{"QuoteLeftOpen", "data-folder = \"/srv/class\n",
                  "/etc/t.conf:1: the closing \" is missing"},
        FaultCase{"TextAfterTheQuote", "data-folder = \"/srv\"/class\n",
                  "/etc/t.conf:1: text after the closing \" (a comment starts with #)"},
        FaultCase{"NotOnOrOff", "sound = yes\n", "/etc/t.conf:1: sound wants on or off"},
        FaultCase{"NumberTooBig", "rate = 401\n",
                  "/etc/t.conf:1: rate wants a whole number from 80 to 400"},
        FaultCase{"NumberWithUnit", "rate = 90wpm\n",
                  "/etc/t.conf:1: rate wants a whole number from 80 to 400"},
        FaultCase{"NegativeNumber", "rate = -90\n",
                  "/etc/t.conf:1: rate wants a whole number from 80 to 400"},
        FaultCase{"ControlCharacter", std::string("voice = en\0gb\n", 14),
                  "/etc/t.conf:1: a control character"}),
    test_support::CaseName());

// TUTOR_SOURCE_DIR must be a string literal supplied by the build; path is given relative to it,
// without a leading slash.
std::string SourceFile(const char* path) {
  return test_support::ReadWholeFile(std::string(TUTOR_SOURCE_DIR) + "/" + path);
}

// The example settings file sets nothing, shows every setting commented out with its default,
// and the man page has an entry for each.
TEST(SettingsDocuments, ExampleAndManPageShowEverySetting) {
  const std::string example = SourceFile("etc/tutorhub.conf");
  const std::string manPage = SourceFile("man/tutorhub.conf.5");
  // An empty text stops the test here, with one clear failure instead of one for each setting in
  // the loop.
  ASSERT_FALSE(example.empty());
  ASSERT_FALSE(manPage.empty());
  // This also proves that the example parses at all: a faulty line would throw SettingsError and
  // fail the test.
  const Settings parsed = ParseSettings(example, "tutorhub.conf");
  // Walks the program's own table, so a setting added there fails this test until both documents
  // show it.
  for (const SettingSpec& setting : kSettingSpecs) {
    const std::string name(setting.name);
    EXPECT_EQ(parsed.Find(name), nullptr) << name << " is set in the example";
    // The line ends on both sides demand a whole line, with name, spacing and default exact. For a
    // setting rate shown as 140 that is "# rate = 140".
    const std::string commentedOut = "\n# " + name + " = " + std::string(setting.shownValue) + "\n";
    // The line end put before the example lets its very first line match too.
    EXPECT_NE(("\n" + example).find(commentedOut), std::string::npos) << name << " in the example";
    std::string manName;
    // The man page source writes a hyphen as \-, so data-folder is looked for as data\-folder.
    for (char c : name) manName += c == '-' ? std::string("\\-") : std::string(1, c);
    // The closing line end keeps a short name from matching the start of a longer one, as speech
    // would in speech-rate.
    EXPECT_NE(manPage.find(".B " + manName + "\n"), std::string::npos) << name << " in the man page";
  }
}

}  // namespace
}  // namespace tutor
