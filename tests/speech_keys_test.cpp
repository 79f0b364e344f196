// SPDX-License-Identifier: GPL-3.0-or-later
// Hearing the question again: F8, a key the program ignores, and speech turned back on; and the
// grown-ups' screens, which say only what the pupil is to do.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/keys/key_table.h"
#include "tests/speech_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;
using test_support::RunHost;
using test_support::Said;
using test_support::Speaking;

struct AgainCase {
  const char* name;
  const char* program;
  const char* keys;
  std::vector<std::string> said;  // from the question on
};
void PrintTo(const AgainCase& c, std::ostream* out) { *out << c.name; }

class QuestionAgain : public ::testing::TestWithParam<AgainCase> {};

TEST_P(QuestionAgain, IsSaidOnceForEachKeyAndNeverAsAnAnswer) {
  const AgainCase& c = GetParam();
  HeadlessRig rig(Speaking());
  RunHost(rig, c.program, c.keys);
  const std::vector<std::string> lines = Said(rig);
  const auto first = std::find(lines.begin(), lines.end(), c.said.front());
  ASSERT_NE(first, lines.end()) << "never said: " << c.said.front();
  EXPECT_EQ(std::vector<std::string>(first, lines.end()), c.said);
}

const std::string kDigits = "say How many digits? two to five";
const std::string kAddends = "say How many addends? two to three";
// The question at the first wait has the lesson's title with it.
const std::string kTitle = "say Column Addition.";

INSTANTIATE_TEST_SUITE_P(
    Said, QuestionAgain,
    ::testing::Values(
        AgainCase{"F8RepeatsAndTheNextKeyAnswers", "colsum", "{f8}3",
                  {kDigits, "stop", kTitle, kDigits, "stop", kAddends}},
        AgainCase{"AnIgnoredDigitBringsTheQuestionBack", "colsum", "73",
                  {kDigits, "stop", kTitle, kDigits, "stop", kAddends}},
        AgainCase{"EachIgnoredKeyOnce", "colsum", "7x3",
                  {kDigits, "stop", kTitle, kDigits, "stop", kTitle, kDigits, "stop", kAddends}},
        AgainCase{"AnIgnoredKeyAtTheMenu", "factdrill", "9",
                  {"say Your choice? one to four", "stop", "say Addition Facts.",
                   "say Which option do you want:", "say one. Demonstration",
                   "say two. Examples with help", "say three. Do it yourself",
                   "say four. Speed Drill", "say Your choice? one to four"}},
        AgainCase{"AnEchoedDigitIsNoIgnoredKey", "factdrill", "412",
                  {"say How many problems? three to twenty", "stop"}},
        AgainCase{"F8AfterATypedDigitSaysTheLastQuestion", "factdrill", "41{f8}",
                  {"say How many problems? three to twenty", "stop",
                   "say How many problems? three to twenty"}}),
    test_support::CaseName());

TEST(QuestionAgainTest, WithSpeechOffF8IsTheProgramsKeyAsBefore) {
  const auto screenAfter = [](const char* keys) {
    HeadlessRig rig;
    RunHost(rig, "colsum", keys);
    EXPECT_TRUE(rig.capture->speech.empty());
    return rig.ScreenText();
  };
  EXPECT_EQ(screenAfter("{f8}3"), screenAfter("3"));
}

// A voice that F9, typed into the script, turns on and off, as the window's switch does.
class SwitchedVoice : public Voice {
 public:
  explicit SwitchedVoice(Backend& backend) : inner_(std::move(backend.voice)) {}
  void Say(const std::string& text) override { inner_->Say(text); }
  void Stop() override { inner_->Stop(); }
  bool On() const override { return on; }
  bool Speaking() const override { return inner_->Speaking(); }
  bool on = false;

 private:
  std::unique_ptr<Voice> inner_;
};

class SwitchingKeys : public KeySource {
 public:
  SwitchingKeys(Backend& backend, SwitchedVoice& voice)
      : inner_(std::move(backend.keys)), voice_(voice) {}
  std::string PollKey() override {
    std::string key = inner_->PollKey();
    if (key != *SpecialKeyText("F9")) return key;
    voice_.on = !voice_.on;
    if (!voice_.on) voice_.Stop();
    return "";
  }

 private:
  std::unique_ptr<KeySource> inner_;
  SwitchedVoice& voice_;
};

TEST(QuestionAgainTest, SpeechTurnedOnSaysTheQuestionAsItStandsNotWhatWasShownWhileOff) {
  HeadlessRig rig(Speaking());
  auto voice = std::make_unique<SwitchedVoice>(rig.backend);
  rig.backend.keys = std::make_unique<SwitchingKeys>(rig.backend, *voice);
  rig.backend.voice = std::move(voice);
  // Off from the start: the option menu goes by unheard; on at the count's question.
  RunHost(rig, "factdrill", "4{f9}");
  EXPECT_EQ(Said(rig), (std::vector<std::string>{"say How many problems? three to twenty"}));
}

TEST(GrownUpsScreen, AFolderWarningSaysOnlyWhatThePupilIsToDo) {
  HeadlessRig rig(Speaking());
  // A file where the printouts' folder belongs: the menu warns before any pupil starts.
  std::ofstream(rig.folder.path() / "printouts") << "not a folder";
  RunHost(rig, "tutorhub", "");
  const std::vector<std::string> said = Said(rig);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "say Tell your teacher. Press a key.");
  for (const std::string& line : said) {
    EXPECT_EQ(line.find("printouts"), std::string::npos) << line;
    EXPECT_EQ(line.find("root"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tutor
