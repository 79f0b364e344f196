// SPDX-License-Identifier: GPL-3.0-or-later
// The browser site's settings file: reading aloud and the teacher code from it, and a file that
// cannot be read keeping the teacher's view shut and saying why.
#include "host/site_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/test_support.h"

namespace tutor {
namespace {

constexpr const char* kHash = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNo";

struct SiteCase {
  const char* name;
  std::optional<std::string> file;
  SpeechState speech;
  int wordsPerMinute;
  std::optional<std::string> teacherCode;  // the value the teacher's view is given
  const char* trouble;                     // the start of what the page says; "" for nothing
};
void PrintTo(const SiteCase& c, std::ostream* out) { *out << c.name; }

class SiteSettingsTest : public ::testing::TestWithParam<SiteCase> {};

TEST_P(SiteSettingsTest, ReadsWhatTheSchoolSet) {
  const SiteCase& c = GetParam();
  const SiteSettings site = ReadSiteSettings(c.file);
  EXPECT_EQ(site.speech.state, c.speech);
  EXPECT_EQ(site.speech.wordsPerMinute, c.wordsPerMinute);
  EXPECT_EQ(site.teacherCode ? std::optional<std::string>(site.teacherCode->value) : std::nullopt,
            c.teacherCode);
  EXPECT_EQ(site.trouble.substr(0, std::string(c.trouble).size()), c.trouble);
  EXPECT_EQ(site.trouble.empty(), std::string(c.trouble).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SiteSettingsTest,
    ::testing::Values(
        SiteCase{"NoFile", std::nullopt, SpeechState::kOn, 140, std::nullopt, ""},
        SiteCase{"EmptyFile", "", SpeechState::kOn, 140, std::nullopt, ""},
        SiteCase{"SpeechOffAndSlower", "# tablets\nspeech = off\nspeech-rate = 110\n",
                 SpeechState::kOff, 110, std::nullopt, ""},
        SiteCase{"TeacherCode", std::string("teacher-code = ") + kHash + "\n", SpeechState::kOn,
                 140, kHash, ""},
        // The desktop's voice names mean nothing to a browser, and its folder is not the site's.
        SiteCase{"DesktopLinesIgnored", "speech-voice = en-gb+f2\ndata-folder = /srv/4b\n",
                 SpeechState::kOn, 140, std::nullopt, ""},
        SiteCase{"UnreadableFileShutsTheView", "teacher-code\n", SpeechState::kOn, 140,
                 "unreadable", "The site's settings cannot be read (tutorhub.conf:1: "},
        SiteCase{"TooLongShutsTheView", std::string(64 * 1024 + 1, '#'), SpeechState::kOn, 140,
                 "unreadable",
                 "The site's settings cannot be read (tutorhub.conf is longer than 65536 bytes)"},
        SiteCase{"BadSpeechValueShutsTheViewToo",
                 std::string("teacher-code = ") + kHash + "\nspeech = loud\n", SpeechState::kOn,
                 140, "unreadable", "The site's settings cannot be read (tutorhub.conf:2: "}),
    test_support::CaseName());

TEST(SiteSettingsTest, TheCodeSaysWhereItStands) {
  const SiteSettings site = ReadSiteSettings(std::string("\n\nteacher-code = ") + kHash + "\n");
  ASSERT_TRUE(site.teacherCode);
  EXPECT_EQ(site.teacherCode->origin, "tutorhub.conf:3");
}

}  // namespace
}  // namespace tutor
