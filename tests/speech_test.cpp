// SPDX-License-Identifier: GPL-3.0-or-later
// Read aloud: what the programs say, as the headless transcript has it, and that saying it
// changes nothing the pupil sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "runtime/voice/heard_rows.h"
#include "tests/factdrill_rig.h"
#include "tests/headless_rig.h"
#include "tests/speech_rig.h"

namespace tutor {
namespace {

using test_support::FactValues;
using test_support::HeadlessRig;
using test_support::RunHost;
using test_support::Said;
using test_support::Speaking;

// Runs lessons on a headless rig with the voice on and compares the captured speech events with
// the transcript a listening pupil should get. The keys are queued before a program starts, so a
// transcript ends where they ran out. Random values are queued as well, which fixes the problems
// drawn and the praise chosen. Further tests drive the runtime's speech calls or HeardRows
// directly, to pin down times, order and which rows count as new.
TEST(ReadAloud, TutorhubReadsItsNameScreensAndMenuAndNeverTheTypedName) {
  HeadlessRig rig(Speaking());
  // The first Enter ends the name and the second leaves the class empty, so the menu greets Ann
  // without a class.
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
      "say five. Practise my facts",
      "say six. Someone else's turn",
      "say seven. Stop for today",
      "say Press a number one to seven:",
  };
  // The whole transcript is compared, so one extra text, such as a typed letter read back, fails
  // the test.
  EXPECT_EQ(Said(rig), expected);
}

// The transcript from the first line that says first on, without times.
std::vector<std::string> SaidFrom(const HeadlessRig& rig, const std::string& first) {
  std::vector<std::string> lines = Said(rig);
  // The search wants the full line, not its beginning. When nothing matches, the check below fails
  // without ending the test and the returned list is empty, so the caller's comparison fails too.
  const auto start = std::find(lines.begin(), lines.end(), "say " + first);
  EXPECT_NE(start, lines.end()) << "never said: " << first;
  return {start, lines.end()};
}

// Flattens the parts in order, because the queued random values are handed out one after another.
// A single praise value can so stand between the values of two problems.
std::vector<double> Joined(std::vector<std::vector<double>> parts) {
  std::vector<double> values;
  for (const auto& part : parts) values.insert(values.end(), part.begin(), part.end());
  return values;
}

TEST(ReadAloud, FactdrillDemonstrationSaysEachCountWithItsPictureAndTheSum) {
  HeadlessRig rig(Speaking());
  // The first pair makes 7 + 5, so the voice must count one to seven and then one to five before
  // it says the sum.
  rig.runtime.random().GiveNextValues(Joined({FactValues(7, 5), FactValues(2, 2)}));
  RunHost(rig, "factdrill", "11{enter}");
  const std::vector<std::string> expected = {
      "say Count!",     "say seven plus five", "say one",   "say two",   "say three",
      "say four",       "say five",            "say six",   "say seven", "say one",
      "say two",        "say three",           "say four",  "say five",
      "say seven plus five is twelve", "say Press the space bar to go on."};
  EXPECT_EQ(SaidFrom(rig, "Count!"), expected);

  // Each count starts as its picture's step cue sounds, and is over before the next picture:
  // the pictures wait for the voice.
  std::vector<const SpeechEvent*> counts;
  for (const SpeechEvent& event : rig.capture->speech) {
    // A count is a text of one word, so a blank rules out the sums and the prompts. "Count!" is
    // one word as well and has to be left out by name.
    if (event.kind == SpeechEvent::Kind::kSaid && event.text.find(' ') == std::string::npos &&
        event.text != "Count!") {
      // The pointers lead into the capture's own list. They hold because the program has ended and
      // nothing more is added to it.
      counts.push_back(&event);
    }
  }
  std::vector<double> cueTimes;
  for (const SoundEvent& sound : rig.capture->sounds) {
    // The cue is known by its exact music string; if the lesson's cue changes, this has to change
    // with it, or no times are found.
    if (sound.music == "mb l35 n45n40") cueTimes.push_back(sound.time);
  }
  // Seven counts and five counts make 12. Both sizes are settled before the loop, which uses one
  // index for both lists and would otherwise read past the shorter one.
  ASSERT_EQ(counts.size(), 12u);
  ASSERT_EQ(cueTimes.size(), 12u);
  for (size_t i = 0; i < counts.size(); ++i) {
    // The count may start up to 0.3 seconds before or after its cue.
    EXPECT_NEAR(counts[i]->start, cueTimes[i], 0.3) << "count " << i + 1 << " lags its picture";
    if (i > 0) {
      // The first picture has no count before it, so this begins with the second: its cue may not
      // sound until the count "one" has ended.
      EXPECT_GE(cueTimes[i], counts[i - 1]->end) << "picture " << i + 1 << " came early";
    }
  }
  EXPECT_GE(cueTimes[1] - cueTimes[0], 0.8) << "still about one picture a second";
}

TEST(ReadAloud, FactdrillPraisesCorrectsAndReadsTheResultsSentence) {
  HeadlessRig rig(Speaking());
  // The lesson is started directly, without the name screen, so the pupil's name is put into the
  // shared block that the run receives. The results sentence reads it from there.
  rig.block.SharedName1[1] = "Ann";
  // 7 + 5 answered 12, then 3 + 4 answered 8, then 9 + 9 answered 18; the praise choice between.
  rig.runtime.random().GiveNextValues(
      Joined({FactValues(7, 5), {0.6}, FactValues(3, 4), FactValues(9, 9), {0.1}, FactValues(1, 1)}));
  // Choice 3 with 3 problems, then each answer with a space to go on. Two right of three is 66.7
  // percent, which is said as sixty-seven.
  RunHost(rig, "factdrill", "33{enter}12 8 18 ");
  const std::vector<std::string> expected = {
      "say seven plus five",
      "say Add!",
      "stop",
      "say score one",  // the new score and the praise, as they appear
      "say Very good!",
      "say Press the space bar to go on.",
      "stop",
      "say three plus four",
      "say Add!",
      "stop",
      "say Not quite!",
      "say The answer is seven.",
      "say Press the space bar to go on.",
      "stop",
      "say nine plus nine",
      "say Add!",
      "stop",
      "say score two",
      "say Great!",
      "say Press the space bar to go on.",
      "stop",
      "say You got two right in three problems, Ann. That's sixty-seven percent.",
      "say What do you want to do?",
      "say one. Do this lesson again",
      "say two. Go back to the menu",
      "say three. Let another pupil work",
      "say four. Stop for today",
      "say Your choice? one to four",
  };
  // The comparison starts at the first problem, so the menu and prompts before it are not pinned
  // down here.
  EXPECT_EQ(SaidFrom(rig, "seven plus five"), expected);
}

TEST(ReadAloud, ColsumAnswersOnlySaysTheQuestionAndTheProblemInWords) {
  HeadlessRig rig(Speaking());
  // Three digits, two addends: 345 + 261.
  rig.runtime.random().GiveNextValues({0.345, 0.261});
  // The keys stand for three digits, two addends, option 4 and three problems. No answer follows,
  // so the transcript ends with the first problem and its hint.
  RunHost(rig, "colsum", "3243{enter}");
  const std::vector<std::string> expected = {
      "say Column Addition.",  // the title picture
      "say How many digits? two to five",
      "stop",
      "say How many addends? two to three",
      "stop",
      "say Which option do you want:",
      "say one. Demonstration",
      "say two. Examples with help",
      "say three. Step-by-Step Problems",
      "say four. Answers only",
      "say Your choice? one to four",
      "stop",
      "say How many problems? three to twenty",
      "stop",
      "say score zero",
      "say three hundred forty-five plus two hundred sixty-one",
      "say press the Escape key to start again.",
  };
  EXPECT_EQ(Said(rig), expected);
}

TEST(ReadAloud, AKeyStopsTheSpeechAtOnceAndTheEchoedKeyIsNotReadAgain) {
  HeadlessRig rig(Speaking());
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
  // Just one text may follow the stop. If the row with the echoed "2" were read again, there would
  // be a second.
  EXPECT_EQ(std::next(stop, 2), speech.end());
}

// A voice that notes how many pictures had been shown when each text was handed to it.
class PresentsAtEachSay : public Voice {
 public:
  // Keeps a reference, not a copy, so that each Say sees the count of pictures as it is at that
  // moment. The capture must outlive the voice.
  explicit PresentsAtEachSay(const HeadlessCapture& capture) : capture_(capture) {}
  void Say(const std::string&) override { seen.push_back(capture_.presents); }
  void Stop() override {}
  bool On() const override { return true; }
  // Reports that no speech is under way, so a caller that asks has nothing to wait for.
  bool Speaking() const override { return false; }
  std::vector<int64_t> seen;

 private:
  const HeadlessCapture& capture_;
};

TEST(ReadAloud, ThePromptIsShownBeforeItIsRead) {
  HeadlessRig rig(Speaking());
  auto voice = std::make_unique<PresentsAtEachSay>(*rig.capture);
  // Taken before the move, which leaves the pointer empty. The object itself stays where it is, so
  // the reference holds as long as the backend keeps the voice.
  const PresentsAtEachSay& heard = *voice;
  rig.backend.voice = std::move(voice);
  const int64_t before = rig.capture->presents;
  rig.runtime.PrintAt(3, 2, "Your choice? (1-4)");
  // The key is queued first, so that the wait below has one to return with.
  rig.Type("1");
  rig.runtime.WaitForKey();
  ASSERT_EQ(heard.seen.size(), 1u);
  // Strictly greater: at least one picture must have been shown between printing the prompt and
  // handing its text to the voice.
  EXPECT_GT(heard.seen.front(), before);
}

TEST(ReadAloud, ColsumStepByStepSetSaysTheProblemsTheirJudgementAndHowToGoOn) {
  HeadlessRig rig(Speaking());
  rig.block.SharedName1[1] = "Ann";
  // Two digits, two addends, three problems: 34 + 26 answered 60, 50 + 10 answered 99,
  // 20 + 50 answered 71; the praise choice after the first.
  rig.runtime.random().GiveNextValues({0.345, 0.261, 0.5, 0.5, 0.1, 0.2, 0.5});
  // After two digits, two addends, option 3 and three problems, the answers are typed from the
  // ones column: "06" is 60 and "17" is 71. A wrong ones digit, as in 71 for 70, still leads on to
  // the tens. One right of three is said as thirty-three percent.
  RunHost(rig, "colsum", "2233{enter}06 99 17 ");
  const std::vector<std::string> expected = {
      "say score zero",
      "say thirty-four plus twenty-six",
      "say Add the ones column.", "stop",
      "say Add the tens column.", "stop",
      "say Well done!",
      "say score one",
      "say Press the space bar to go on.", "stop",
      "say fifty plus ten",
      "say Add the ones column.", "stop",
      "say Add the tens column.", "stop",
      "say The correct answer is sixty.",
      "say Press the space bar to go on.", "stop",
      "say twenty plus fifty",
      "say Add the ones column.", "stop",
      "say Add the tens column.", "stop",
      "say The correct answer is seventy.",
      "say Press the space bar to go on.", "stop",
      "say You got one right in three problems, Ann. That's thirty-three percent.",
      "say What do you want to do?",
      "say one. Do this lesson again",
      "say two. Go back to the menu",
      "say three. Let another pupil work",
      "say four. Stop for today",
      "say Your choice? one to four",
  };
  EXPECT_EQ(SaidFrom(rig, "score zero"), expected);
}

TEST(ReadAloud, ATextWrappedOverRowsIsSaidWhole) {
  HeadlessRig rig(Speaking());
  RunHost(rig, "factsheet", "");
  const std::vector<std::string> said = Said(rig);
  EXPECT_NE(std::find(said.begin(), said.end(),
                      "say This program makes Worksheets for the Basic Addition Facts and Basic "
                      "Subtraction Facts."),
            said.end());
  // The second row on its own must not turn up, which would mean that the rows were read one by
  // one.
  EXPECT_EQ(std::find(said.begin(), said.end(), "say Subtraction Facts."), said.end());
}

TEST(ReadAloud, WhatEveryProblemOrMenuShowsAgainIsSaidOnceARun) {
  const struct {
    const char* name;
    const char* program;
    const char* keys;
    const char* text;
  } cases[] = {
      // Answers only: the restart hint stands under every problem.
      {"RestartHint", "colsum", "2243{enter}12{enter}34{enter}",
       "say press the Escape key to start again."},
      // Someone else's turn: the menu's screens come back for the next pupil.
      {"MenuHeading", "tutorhub", "Ann{enter}{enter}5Bo{enter}{enter}", "say adding lessons"},
  };
  for (const auto& c : cases) {
    // A new rig for each case, as the count is for one run and must not carry texts over from the
    // case before.
    HeadlessRig rig(Speaking());
    rig.runtime.random().GiveNextValues({0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
    RunHost(rig, c.program, c.keys);
    const std::vector<std::string> said = Said(rig);
    EXPECT_EQ(std::count(said.begin(), said.end(), c.text), 1) << c.name;
  }
}

TEST(ReadAloud, StopIsWrittenOnlyWhileSomethingIsBeingSaid) {
  HeadlessRig rig(Speaking());
  rig.runtime.Say("Count!");
  // The clock moves by hand: the stop at 36000.10 cuts "Count!" short after a tenth of a second.
  // "Add!" starts at 36010.10 and ends by itself at 36011.02, so the stop at 36020.10 leaves no
  // line.
  rig.capture->clock += 0.1;
  rig.runtime.StopSpeech();
  rig.capture->clock += 10;
  rig.runtime.Say("Add!");
  rig.capture->clock += 10;
  rig.runtime.StopSpeech();  // "Add!" was over long ago
  // Each text with when it starts and ends: "Count!" cut short by the stop.
  EXPECT_EQ(SpeechLines(rig.capture->speech),
            "36000.00-36000.10 say Count!\n36000.10 stop\n36010.10-36011.02 say Add!\n");
}

TEST(ReadAloud, SpeechOffSaysNothing) {
  HeadlessOptions options;
  options.speech.state = SpeechState::kOff;
  HeadlessRig rig(options);
  RunHost(rig, "tutorhub", "Ann{enter}{enter}2");
  // Not even a stop may be noted, although keys were pressed.
  EXPECT_TRUE(rig.capture->speech.empty());
}

// Each row has its full width in blanks, so that Put can write at a column without making the row
// longer.
TextRows Blank() {
  TextRows rows;
  rows.fill(std::string(kTextColumns, ' '));
  return rows;
}

// Row and column count from 1, as on the screen. As many characters are replaced as are written,
// so a text must fit between its column and the right edge, or the row grows.
void Put(TextRows& rows, int row, int column, std::string_view text) {
  rows[static_cast<size_t>(row - 1)].replace(static_cast<size_t>(column - 1), text.size(), text);
}

TEST(HeardRows, OnlyRowsWithNewWordsAreReadAgain) {
  HeardRows heard;
  TextRows rows = Blank();
  Put(rows, 20, 2, "Your choice? (1-4) ");
  Put(rows, 3, 5, "Hello");
  // The texts come from top to bottom, not in the order they were put there, and without the
  // blanks at their ends. Taking them also marks them as heard.
  EXPECT_EQ(heard.TakeChanged(rows, ""), (std::vector<std::string>{"Hello", "Your choice? (1-4)"}));
  EXPECT_TRUE(heard.TakeChanged(rows, "").empty()) << "nothing changed";

  // The prompt with its blank fills columns 2 to 20, so the typed digit stands in column 21.
  Put(rows, 20, 21, "2");
  EXPECT_TRUE(heard.TakeChanged(rows, "2").empty()) << "the echo of the typed key";
  Put(rows, 20, 21, "3");
  EXPECT_EQ(heard.TakeChanged(rows, "").size(), 1u) << "a change nobody typed";

  Put(rows, 3, 5, "     ");
  EXPECT_TRUE(heard.TakeChanged(rows, "").empty()) << "a row rubbed out says nothing";

  Put(rows, 9, 34, "Great!");
  // Marks row 9 alone, as both ends of the range belong to it.
  heard.MarkHeard(rows, 9, 9);
  EXPECT_TRUE(heard.TakeChanged(rows, "").empty()) << "said already when it was shown";

  // The sentence runs over the empty row 13 and is joined with one blank. The question after the
  // full stop begins a new text, and the two menu rows stay apart though no empty row parts them.
  Put(rows, 12, 2, "You got 2 right in 3 problems,");
  Put(rows, 14, 2, "Ann.  That's 67%.");
  Put(rows, 16, 2, "What do you want to do?");
  Put(rows, 18, 5, "1. Do this lesson again");
  Put(rows, 19, 5, "2. Go back to the menu");
  EXPECT_EQ(heard.TakeChanged(rows, ""),
            (std::vector<std::string>{"You got 2 right in 3 problems, Ann.  That's 67%.",
                                      "What do you want to do?", "1. Do this lesson again",
                                      "2. Go back to the menu"}))
      << "a wrapped sentence is one text; menu lines stay apart";
}

}  // namespace
}  // namespace tutor
