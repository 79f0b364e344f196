// SPDX-License-Identifier: GPL-3.0-or-later
// Read aloud: what the programs say, as the headless transcript has it, and that saying it
// changes nothing the pupil sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "runtime/heard_rows.h"
#include "tests/headless_rig.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;

// The transcript without its times: "say ..." and "stop" lines.
std::vector<std::string> Said(const HeadlessRig& rig) {
  std::vector<std::string> lines;
  for (const SpeechEvent& event : rig.capture->speech) {
    lines.push_back(event.kind == SpeechEvent::Kind::kSaid ? "say " + event.text : "stop");
  }
  return lines;
}

RunResult RunHost(HeadlessRig& rig, const char* program, std::string_view keys) {
  rig.Type(keys);
  Host host(rig.runtime);
  return host.Run(program, rig.block);
}

TEST(ReadAloud, TutorhubReadsItsNameScreensAndMenuAndNeverTheTypedName) {
  HeadlessRig rig;
  RunHost(rig, "tutorhub", "Ann{enter}{enter}");
  const std::vector<std::string> expected = {
      "say adding lessons",
      "say Let's learn to add!",
      "say Type your name",
      "say Name:",
      "say Then press Enter.",
      "say Backspace rubs out a letter.",
      "stop",  // the first letter; the name typed is not read back letter by letter
      "say Now type your class, or your last name",
      "say So we know which Ann you are.",
      "say Class:",
      "say No class? Just press Enter.",
      "stop",
      "say Hello, Ann! Pick a lesson:",
      "say one. Big sums",
      "say two. Count and add",
      "say three. Print number facts",
      "say four. Print big sums",
      "say five. Someone else's turn",
      "say six. Stop for today",
      "say Press a number one to six:",
  };
  EXPECT_EQ(Said(rig), expected);
}

TEST(ReadAloud, AKeyStopsTheSpeechAtOnceAndTheEchoedKeyIsNotReadAgain) {
  HeadlessRig rig;
  RunHost(rig, "factdrill", "2");
  const std::vector<SpeechEvent>& speech = rig.capture->speech;
  ASSERT_GE(speech.size(), 3u);
  // The menu, then the stop at the key's time, then only the new prompt: the row where the
  // choice "2" now stands is not read out again.
  const auto stop = std::find_if(speech.begin(), speech.end(), [](const SpeechEvent& event) {
    return event.kind == SpeechEvent::Kind::kStopped;
  });
  ASSERT_NE(stop, speech.end());
  EXPECT_EQ(std::prev(stop)->text, "Your choice? one to four");
  ASSERT_NE(std::next(stop), speech.end());
  EXPECT_EQ(std::next(stop)->text, "How many problems? three to twenty");
  EXPECT_EQ(std::next(stop, 2), speech.end());
}

TEST(ReadAloud, StopIsWrittenOnlyWhileSomethingIsBeingSaid) {
  HeadlessOptions options;
  HeadlessRig rig(options);
  rig.runtime.Say("Count!");
  rig.capture->clock += 0.1;
  rig.runtime.StopSpeech();
  rig.capture->clock += 10;
  rig.runtime.Say("Add!");
  rig.capture->clock += 10;
  rig.runtime.StopSpeech();  // "Add!" was over long ago
  EXPECT_EQ(SpeechLines(rig.capture->speech),
            "36000.00 say Count!\n36000.10 stop\n36010.10 say Add!\n");
}

TEST(ReadAloud, SpeechOffSaysNothing) {
  HeadlessOptions options;
  options.speech.state = SpeechState::kOff;
  HeadlessRig rig(options);
  RunHost(rig, "tutorhub", "Ann{enter}{enter}2");
  EXPECT_TRUE(rig.capture->speech.empty());
}

TextRows Blank() {
  TextRows rows;
  rows.fill(std::string(kTextColumns, ' '));
  return rows;
}

void Put(TextRows& rows, int row, int column, std::string_view text) {
  rows[static_cast<size_t>(row - 1)].replace(static_cast<size_t>(column - 1), text.size(), text);
}

TEST(HeardRows, OnlyRowsWithNewWordsAreReadAgain) {
  HeardRows heard;
  TextRows rows = Blank();
  Put(rows, 20, 2, "Your choice? (1-4) ");
  Put(rows, 3, 5, "Hello");
  EXPECT_EQ(heard.TakeChanged(rows, ""), (std::vector<std::string>{"Hello", "Your choice? (1-4)"}));
  EXPECT_TRUE(heard.TakeChanged(rows, "").empty()) << "nothing changed";

  Put(rows, 20, 21, "2");
  EXPECT_TRUE(heard.TakeChanged(rows, "2").empty()) << "the echo of the typed key";
  Put(rows, 20, 21, "3");
  EXPECT_EQ(heard.TakeChanged(rows, "").size(), 1u) << "a change nobody typed";

  Put(rows, 3, 5, "     ");
  EXPECT_TRUE(heard.TakeChanged(rows, "").empty()) << "a row rubbed out says nothing";

  Put(rows, 9, 34, "Great!");
  heard.MarkHeard(rows, 9, 9);
  EXPECT_TRUE(heard.TakeChanged(rows, "").empty()) << "said already when it was shown";
}

}  // namespace
}  // namespace tutor
