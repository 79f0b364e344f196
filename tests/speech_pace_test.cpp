// SPDX-License-Identifier: GPL-3.0-or-later
// Reading aloud in step with the screen: the pauses wait for the voice, within a bound, so that
// each count and each message is heard with its picture and every answer shown is said; the
// last words finish before a program ends; with speech off nothing waits for anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "colsum/colsum.h"
#include "runtime/control.h"
#include "tests/factdrill_rig.h"
#include "tests/lesson_probe.h"
#include "tests/speech_rig.h"

namespace tutor {
namespace {

using test_support::FactValues;
using test_support::HeadlessRig;
using test_support::LessonProbe;
using test_support::RunHost;
using test_support::Said;
using test_support::SaidStarting;
using test_support::Speaking;

// How long after its picture a text may start: the goal for the window's voice.
constexpr double kLongestLag = 0.3;

// A voice that is never done, as a sound device that does not drain.
class StuckVoice : public Voice {
 public:
  explicit StuckVoice(bool on) : on_(on) {}
  void Say(const std::string&) override { ++said; }
  void Stop() override {}
  bool On() const override { return on_; }
  bool Speaking() const override { return true; }
  int said = 0;

 private:
  bool on_;
};

// The texts said from the first that begins so, without times.
std::vector<std::string> SaidFrom(const HeadlessRig& rig, const std::string& first) {
  std::vector<std::string> lines = Said(rig);
  const auto start = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind("say " + first, 0) == 0;
  });
  EXPECT_NE(start, lines.end()) << "never said: " << first;
  return {start, lines.end()};
}

TEST(SpeechPace, ColsumDemonstrationSaysEachMessageWithItsColumnAndEveryAnswer) {
  HeadlessRig rig(Speaking());
  // Five digits, three addends, one problem: 98,765 + 87,654 + 76,543 = 262,962.
  rig.runtime.random().GiveNextValues({0.98765, 0.87654, 0.76543});
  RunHost(rig, "colsum", "5311{enter}");
  const std::vector<std::string> expected = {
      "say ninety-eight thousand seven hundred sixty-five plus eighty-seven thousand six "
      "hundred fifty-four plus seventy-six thousand five hundred forty-three",
      "say Add the ones column.",
      "say five plus four plus three equals twelve",
      "say Carry the one.",
      "say Add the tens column.",
      "say six plus five plus four plus one equals sixteen",
      "say Carry the one.",
      "say Add the hundreds column.",
      "say seven plus six plus five plus one equals nineteen",
      "say Carry the one.",
      "say Put in the comma.",
      "say Add the thousands column.",
      "say eight plus seven plus six plus one equals twenty-two",
      "say Carry the two.",
      "say Add the ten-thousands column.",
      "say nine plus eight plus seven plus two equals twenty-six",
      "say Carry the two.",
      "say Add the hundred-thousands column.",
      "say two",  // the carry brought down into the answer's extra place
      "say That's the answer!",
      "say The answer is two hundred sixty-two thousand nine hundred sixty-two.",
      "say Press the space bar to go on.",
  };
  EXPECT_EQ(SaidFrom(rig, "ninety-eight"), expected);

  // Every message and every column's sum starts as it appears, and is heard to its end. The
  // whole answer and the continue prompt come with the closing message, after it.
  for (const SpeechEvent& event : rig.capture->speech) {
    if (event.kind != SpeechEvent::Kind::kSaid || event.text.rfind("Press", 0) == 0 ||
        event.text.rfind("The answer", 0) == 0) {
      continue;
    }
    EXPECT_LE(event.start - event.time, kLongestLag) << event.text;
  }
  const std::vector<std::string> walkThrough = SaidFrom(rig, "ninety-eight");
  EXPECT_EQ(std::count(walkThrough.begin(), walkThrough.end(), "stop"), 0)
      << "nothing of the walk-through is cut off";
}

TEST(SpeechPace, FactdrillExamplesSayTheDigitGivenAwayAfterASecondMiss) {
  HeadlessRig rig(Speaking());
  rig.runtime.random().GiveNextValues(FactValues(3, 4));
  RunHost(rig, "factdrill", "23{enter}99");
  const std::vector<std::string> expected = {
      "say Add!", "stop", "say Try again!", "stop", "say It is seven.",
      "say Press the space bar to go on."};
  std::vector<std::string> said = SaidFrom(rig, "Add!");
  said.resize(std::min(said.size(), expected.size()));
  EXPECT_EQ(said, expected);
}

TEST(SpeechPace, TheSpeedDrillSaysAddAtEveryProblemAndEachProblemAfterTheLastWords) {
  HeadlessRig rig(Speaking());
  std::vector<double> values;
  for (const auto& [first, second] : {std::pair{2, 3}, {4, 4}, {1, 1}, {1, 2}}) {
    const std::vector<double> fact = FactValues(first, second);
    values.insert(values.end(), fact.begin(), fact.end());
  }
  rig.runtime.random().GiveNextValues(values);
  RunHost(rig, "factdrill", "43{enter}585");
  EXPECT_EQ(SaidStarting(rig, "Add!").size(), 3u) << "once for each of the three problems";
  const std::vector<const SpeechEvent*> second = SaidStarting(rig, "four plus four");
  const std::vector<const SpeechEvent*> praise = SaidStarting(rig, "score one");
  ASSERT_EQ(second.size(), 1u);
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_GE(second[0]->time, praise[0]->end) << "the next problem waited for the score";
}

TEST(SpeechPace, APauseWaitsForTheWordsOnlyWhileSpeechIsOnAndNeverLongerThanItsBound) {
  const struct {
    const char* name;
    bool on;
    double ends;  // when the pause ends, counted from its start on a whole second
  } cases[] = {
      {"SpeechOnAndAVoiceThatNeverEnds", true, 1.0 + 3.0},
      {"SpeechOffAndAVoiceThatNeverEnds", false, 1.0},
  };
  for (const auto& c : cases) {
    HeadlessRig rig;
    rig.backend.voice = std::make_unique<StuckVoice>(c.on);
    LessonProbe lesson(rig, kColsumVariant);
    lesson.Start();
    rig.capture->clock = 36000.0;
    lesson.DelaySeconds = 1.0;
    lesson.Pause();
    EXPECT_NEAR(rig.capture->clock, 36000.0 + c.ends, 0.05) << c.name;
  }
}

TEST(SpeechPace, WithSpeechOffAVoiceThatNeverEndsChangesNoTimeOfAWholeLesson) {
  const auto sounds = [](std::unique_ptr<Voice> voice) {
    HeadlessRig rig;
    rig.backend.voice = std::move(voice);
    rig.runtime.random().GiveNextValues(FactValues(7, 5));
    RunHost(rig, "factdrill", "11{enter} 4");
    std::vector<std::string> lines;
    for (const SoundEvent& sound : rig.capture->sounds) {
      lines.push_back(std::to_string(sound.time) + " " + sound.music);
    }
    return lines;
  };
  const std::vector<std::string> withoutVoice = sounds(nullptr);
  ASSERT_GT(withoutVoice.size(), 12u);
  EXPECT_EQ(sounds(std::make_unique<StuckVoice>(false)), withoutVoice);
}

TEST(SpeechPace, TheLastWordsFinishBeforeTheProgramEnds) {
  HeadlessRig rig(Speaking());
  RunHost(rig, "tutorhub", "Ann{enter}{enter}7y");
  const std::vector<const SpeechEvent*> goodbye = SaidStarting(rig, "Goodbye!");
  ASSERT_EQ(goodbye.size(), 1u);
  EXPECT_LE(goodbye[0]->end, rig.capture->clock) << "heard to the end";
  EXPECT_EQ(Said(rig).back(), "say Goodbye! See you next time.") << "not stopped";
}

TEST(SpeechPace, AVoiceThatNeverEndsHoldsTheEndOrAHandOverAboutThreeSecondsOnly) {
  for (const bool handOver : {false, true}) {
    HeadlessRig rig;
    rig.backend.voice = std::make_unique<StuckVoice>(true);
    const double before = rig.capture->clock;
    try {
      if (handOver) rig.runtime.StartProgram("tutorhub");
      rig.runtime.EndProgram();
    } catch (const ProgramSwitch&) {
    } catch (const ProgramEnd&) {
    }
    EXPECT_NEAR(rig.capture->clock - before, Runtime::kLastWordsSeconds, 0.05) << handOver;
  }
}

}  // namespace
}  // namespace tutor
