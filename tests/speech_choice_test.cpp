// SPDX-License-Identifier: GPL-3.0-or-later
// How a run speaks: the settings file's speech settings, then TUTOR_SPEECH for one run.
#include "host/speech_choice.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace tutor {
namespace {

using Value = SpeechInputs::Value;

// The inputs are listed in the order on or off, rate, voice, then the variable. The first three
// carry the place they were set; the variable is bare text.
struct ChoiceCase {
  const char* name;
  SpeechInputs inputs;
  SpeechState state;
  int wordsPerMinute;
  const char* voice;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class SpeechChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// All three results are checked in every case, so an input that changed a setting it has no say in
// would show.
TEST_P(SpeechChoiceTest, SettingsThenTheVariable) {
  const ChoiceCase& c = GetParam();
  const SpeechSettings settings = ChooseSpeech(c.inputs);
  EXPECT_EQ(settings.state, c.state);
  EXPECT_EQ(settings.wordsPerMinute, c.wordsPerMinute);
  EXPECT_EQ(settings.voice, c.voice);
}

const Value kOff{"off", "/etc/tutorhub.conf:4"};

// The variable outranks the file in both directions, but an empty one leaves the file's "off"
// standing. RateAndVoice shows that 110 and en-gb+f2 replace the defaults while speech stays on.
INSTANTIATE_TEST_SUITE_P(
    Choices, SpeechChoiceTest,
    ::testing::Values(
        ChoiceCase{"OnByDefault", {}, SpeechState::kOn, 140, "en-us+f3"},
        ChoiceCase{"OffInTheSettings", {kOff, {}, {}, {}}, SpeechState::kOff, 140, "en-us+f3"},
        ChoiceCase{"VariableTurnsItOnForOneRun", {kOff, {}, {}, "on"}, SpeechState::kOn, 140,
                   "en-us+f3"},
        ChoiceCase{"VariableTurnsItOff", {{}, {}, {}, "off"}, SpeechState::kOff, 140, "en-us+f3"},
        ChoiceCase{"EmptyVariableCountsAsUnset", {kOff, {}, {}, ""}, SpeechState::kOff, 140,
                   "en-us+f3"},
        ChoiceCase{"RateAndVoice",
                   {{}, Value{"110", "conf:5"}, Value{"en-gb+f2", "conf:6"}, {}},
                   SpeechState::kOn, 110, "en-gb+f2"}),
    test_support::CaseName());

// A value from the file is blamed on its file and line, the variable on its own name. 79 is one
// below the lowest rate, and eng+f3 shows that beginning with "en" does not make a voice English.
TEST(SpeechChoiceTest, BadValuesNameTheirSettingAndSayWhy) {
  const struct {
    SpeechInputs inputs;
    const char* message;
  } cases[] = {
      {{{}, {}, {}, "yes"}, "TUTOR_SPEECH: wants on or off, not \"yes\""},
      {{Value{"loud", "conf:4"}, {}, {}, {}}, "conf:4: wants on or off, not \"loud\""},
      {{{}, Value{"79", "conf:5"}, {}, {}}, "conf:5: speech-rate wants words a minute, 80 to 450"},
      {{{}, Value{"fast", "conf:5"}, {}, {}}, "conf:5: speech-rate wants words a minute"},
      {{{}, {}, Value{"en us; rm", "conf:6"}, {}}, "conf:6: speech-voice wants a voice name"},
      {{{}, {}, Value{"fr", "conf:6"}, {}}, "conf:6: speech-voice \"fr\" is not an English voice"},
      {{{}, {}, Value{"eng+f3", "conf:6"}, {}}, "conf:6: speech-voice \"eng+f3\" is not an English"},
  };
  for (const auto& c : cases) {
    try {
      ChooseSpeech(c.inputs);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const SpeechSettingError& error) {
      // rfind with position 0 can match only at the start, so a case may give just the beginning
      // of its message.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace tutor
